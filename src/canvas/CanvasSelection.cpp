// What the mouse does on the canvas's boxes: select, open the panel, ask to
// delete, open the story editor.

#include "app/frmMDI.h"
#include "canvas/CanvasImage.h"
#include "canvas/FrmBoxDelete.h"
#include "canvas/FrmCanvas.h"
#include "canvas/FrmImageDelete.h"
#include "model/PageDocument.h"
#include "panels/FrmImagePos.h"
#include "panels/FrmPosition.h"
#include "story/FrmStory.h"

namespace velmora {

namespace {

void hideImagePanel(frmMDI &mdi)
{
    if (FrmImagePos *panel = mdi.loadedChildWindow<FrmImagePos>())
        panel->hide();
}

const char *const OpenedEditor = "openedStoryEditor";

// True when the control's last double click opened the story editor; clears the mark.
bool endsDoubleClick(QObject *control)
{
    const bool marked = control->property(OpenedEditor).toBool();
    control->setProperty(OpenedEditor, QVariant());
    return marked;
}

} // namespace

void FrmCanvas::textBoxReleased(int n, int button)
{
    if (button != 1 && button != 2)
        return;
    // The release that ends a double click: the first click has selected the
    // box already, and the story editor stays in front of the text panel.
    if (endsDoubleClick(boxImage(n)) | endsDoubleClick(corner(n)))
        return;
    PageDocument &d = m_mdi.doc();
    FrmPosition &panel = m_mdi.textPanel();
    panel.PaintActive = true;
    d.TextImageIdent = qint16(n);
    if (button == 2) {
        hideImagePanel(m_mdi);
        panel.setContentCaption(d.StoryTemp[n]);
        MarkTextSelection(n);
        panel.PaintForm();
        m_mdi.boxDelete().open();
        return;
    }
    panel.showInFront();
    hideImagePanel(m_mdi);
    m_mdi.PosFirstLoad();
    panel.setContentCaption(d.StoryTemp[n]);
    MarkTextSelection(n);
    panel.PaintForm();
}

void FrmCanvas::imageBoxReleased(int n, int button)
{
    if (button != 1 && button != 2)
        return;
    FrmPosition &textPanel = m_mdi.textPanel();
    textPanel.PaintActive = true;
    m_mdi.doc().TextImageIdent = qint16(n);
    FrmImagePos &imagePanel = m_mdi.childWindow<FrmImagePos>();
    if (button == 1)
        imagePanel.showInFront();
    textPanel.hide();
    MarkImageSelection(n);
    imagePanel.PaintForm2();
    if (button == 2)
        m_mdi.childWindow<FrmImageDelete>().open();
}

void FrmCanvas::OpenStoryEditorFor(int n)
{
    m_mdi.doc().TextImageIdent = qint16(n);
    hideImagePanel(m_mdi);
    MarkTextSelection(n);
    m_mdi.childWindow<FrmStory>().openOnStory(m_mdi.doc().StoryTemp[n]);
    boxImage(n)->setProperty(OpenedEditor, true);
    corner(n)->setProperty(OpenedEditor, true);
}

} // namespace velmora
