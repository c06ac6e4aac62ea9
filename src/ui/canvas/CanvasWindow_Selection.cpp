// What the mouse does on the canvas's boxes: select, open the panel, ask to
// delete, open the story editor.

#include "ui/shell/MainWindow.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/canvas/CanvasWindow.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/story/StoryEditor.h"

namespace velmora {

namespace {

void hideImagePanel(WindowContext &ctx)
{
    if (ImageBoxPanel *panel = ctx.loadedChildWindow<ImageBoxPanel>())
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

void CanvasWindow::textBoxReleased(int n, int button)
{
    if (button != 1 && button != 2)
        return;
    // The release that ends a double click: the first click has selected the
    // box already, and the story editor stays in front of the text panel.
    if (endsDoubleClick(boxImage(n)) | endsDoubleClick(corner(n)))
        return;
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    TextBoxPanel &panel = m_ctx.childWindow<TextBoxPanel>();
    panel.fillingFromDocument = true;
    session.TextImageIdent = qint16(n);
    if (button == 2) {
        hideImagePanel(m_ctx);
        panel.setContentCaption(d.StoryTemp[n]);
        markTextSelection(n);
        panel.showSelectedBox();
        m_ctx.childWindow<DeleteTextBoxPrompt>().open();
        return;
    }
    panel.showInFront();
    hideImagePanel(m_ctx);
    m_ctx.prepareTextBoxPanel();
    panel.setContentCaption(d.StoryTemp[n]);
    markTextSelection(n);
    panel.showSelectedBox();
}

void CanvasWindow::imageBoxReleased(int n, int button)
{
    if (button != 1 && button != 2)
        return;
    TextBoxPanel &textBoxPanel = m_ctx.childWindow<TextBoxPanel>();
    textBoxPanel.fillingFromDocument = true;
    m_ctx.session().TextImageIdent = qint16(n);
    ImageBoxPanel &imagePanel = m_ctx.childWindow<ImageBoxPanel>();
    if (button == 1)
        imagePanel.showInFront();
    textBoxPanel.hide();
    markImageSelection(n);
    imagePanel.showSelectedBox();
    if (button == 2)
        m_ctx.childWindow<DeleteImageBoxPrompt>().open();
}

void CanvasWindow::openStoryEditorFor(int n)
{
    m_ctx.session().TextImageIdent = qint16(n);
    hideImagePanel(m_ctx);
    markTextSelection(n);
    m_ctx.childWindow<StoryEditor>().openOnStory(m_ctx.doc().StoryTemp[n]);
    boxImage(n)->setProperty(OpenedEditor, true);
    corner(n)->setProperty(OpenedEditor, true);
}

} // namespace velmora
