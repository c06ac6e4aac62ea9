// What the mouse does on the canvas's boxes: select, open the panel, ask to
// delete, open the story editor.

#include "app/frmMDI.h"
#include "canvas/FrmBoxDelete.h"
#include "canvas/FrmCanvas.h"
#include "model/PageDocument.h"
#include "panels/FrmPosition.h"

namespace velmora {

void FrmCanvas::textBoxReleased(int n, int button)
{
    if (button != 1 && button != 2)
        return;
    PageDocument &d = m_mdi.doc();
    FrmPosition &panel = m_mdi.textPanel();
    panel.PaintActive = true;
    d.TextImageIdent = qint16(n);
    if (button == 2) {
        panel.setContentCaption(d.StoryTemp[n]);
        MarkTextSelection(n);
        panel.PaintForm();
        m_mdi.boxDelete().open();
        return;
    }
    panel.showInFront();
    m_mdi.PosFirstLoad();
    panel.setContentCaption(d.StoryTemp[n]);
    MarkTextSelection(n);
    panel.PaintForm();
}

void FrmCanvas::imageBoxReleased(int n, int button)
{
    if (button != 1 && button != 2)
        return;
    // The image panel and the image delete window come with the image boxes;
    // until then an image box can only be marked as selected.
    m_mdi.doc().TextImageIdent = qint16(n);
    if (FrmPosition *panel = m_mdi.textPanelIfLoaded())
        panel->hide();
    MarkImageSelection(n);
}

void FrmCanvas::OpenStoryEditorFor(int n)
{
    // The story editor opens here on the box's story; it comes with the editor window.
    m_mdi.doc().TextImageIdent = qint16(n);
    MarkTextSelection(n);
}

} // namespace velmora
