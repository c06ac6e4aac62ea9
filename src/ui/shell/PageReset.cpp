#include "ui/shell/PageReset.h"

#include "ui/widgets/RichTextBox.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/RecoveryKeeper.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/story/StoryEditor.h"

#include <QAction>
#include <QMdiArea>
#include <QStringList>

namespace velmora {

namespace {

// The property windows that belong to the page being replaced. They are
// found by name, so a window closes here whether or not it was ever built.
// The text panel is only hidden: it stays loaded for the next page.
void putAwayPropertyWindows(MainWindow &mdi)
{
    if (TextBoxPanel *panel = mdi.loadedChildWindow<TextBoxPanel>())
        panel->hide();
    static const QStringList names = {
        QStringLiteral("FrmLink"),     QStringLiteral("FrmTitle"),     QStringLiteral("FrmColour"),
        QStringLiteral("FrmImagePos"), QStringLiteral("FrmBoxDelete"), QStringLiteral("FrmImageDelete"),
    };
    for (QMdiSubWindow *window : mdi.workspace()->subWindowList())
        if (names.contains(window->objectName()))
            window->close();
}

void parkCanvasBoxes(CanvasWindow &canvas)
{
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot) {
        CanvasImage *box = canvas.boxImage(slot);
        if (isImageSlot(slot))
            box->setPicture(QPixmap());
        box->setHeight(90);
        box->setWidth(90);
        box->setLeft(ParkedLeft);
        canvas.corner(slot)->setLeft(ParkedLeft);
    }
    canvas.setPageColour(QColor(255, 255, 255));
}

// The story editor, open or not, starts the next page empty.
void emptyStoryEditor(MainWindow &mdi)
{
    if (QAction *story = mdi.menuItem(QStringLiteral("Story")))
        story->setEnabled(true);
    if (StoryEditor *editor = mdi.loadedChildWindow<StoryEditor>())
        editor->setStoryText(QString());
}

} // namespace

void resetForNewPage(MainWindow &mdi)
{
    putAwayPropertyWindows(mdi);
    // With no box selected, nothing the reset moves below writes back into
    // the document.
    mdi.session().TextImageIdent = 0;
    mdi.pinCanvas();
    mdi.updateCaption();
    applyResetValues(mdi.doc());
    applyResetValues(mdi.session());
    parkCanvasBoxes(mdi.canvas());
    if (TextBoxPanel *panel = mdi.loadedChildWindow<TextBoxPanel>())
        panel->reset(PanelReset::NewPage);
    emptyStoryEditor(mdi);
    // New and Open leave no unsaved change behind.
    mdi.recovery().pageClean();
}

} // namespace velmora
