// What the mouse does on the canvas's boxes: select, open the panel, ask to
// delete, open the story editor.

#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/shell/WindowContext.h"
#include "core/document/PageDocument.h"
#include "ui/story/StoryEditor.h"

namespace velmora {

namespace {

const char *const OpenedEditor = "openedStoryEditor";

// True when the control's last double click opened the story editor; clears the mark.
bool endsDoubleClick(QObject *control)
{
    const bool marked = control->property(OpenedEditor).toBool();
    control->setProperty(OpenedEditor, QVariant());
    return marked;
}

} // namespace

void CanvasWindow::textBoxReleased(int n, Qt::MouseButton button)
{
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // The release that ends a double click: the first click has selected the
    // box already, and the story editor stays in front of the text panel.
    if (endsDoubleClick(boxImage(n)) | endsDoubleClick(corner(n)))
        return;
    if (button == Qt::RightButton) {
        m_ctx.selectBox(n, BoxSelection::RightClick);
        m_ctx.childWindow<DeleteTextBoxPrompt>().open();
        return;
    }
    m_ctx.selectBox(n, BoxSelection::Click);
}

void CanvasWindow::imageBoxReleased(int n, Qt::MouseButton button)
{
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    m_ctx.selectBox(n, button == Qt::LeftButton ? BoxSelection::Click : BoxSelection::RightClick);
    if (button == Qt::RightButton)
        m_ctx.childWindow<DeleteImageBoxPrompt>().open();
}

void CanvasWindow::openStoryEditorFor(int n)
{
    m_ctx.selectBox(n, BoxSelection::StoryEditor);
    m_ctx.childWindow<StoryEditor>().openOnStory(m_ctx.doc().StoryTemp[n]);
    boxImage(n)->setProperty(OpenedEditor, true);
    corner(n)->setProperty(OpenedEditor, true);
}

} // namespace velmora
