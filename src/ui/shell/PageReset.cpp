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
void closePropertyWindows(MainWindow &mdi)
{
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

} // namespace

void resetForNewPage(MainWindow &mdi)
{
    PageDocument &d = mdi.doc();
    EditSession &session = mdi.session();
    // 1.
    if (TextBoxPanel *panel = mdi.loadedChildWindow<TextBoxPanel>())
        panel->hide();
    closePropertyWindows(mdi);
    // 2 to 4.
    session.TextImageIdent = 0;
    mdi.pinCanvas();
    mdi.updateCaption();
    // 5.
    applyResetValues(d);
    applyResetValues(session);
    // 6.
    parkCanvasBoxes(mdi.canvas());
    // 7.
    if (TextBoxPanel *panel = mdi.loadedChildWindow<TextBoxPanel>())
        panel->reset();
    // 8.
    if (QAction *story = mdi.menuItem(QStringLiteral("Story")))
        story->setEnabled(true);
    if (StoryEditor *editor = mdi.loadedChildWindow<StoryEditor>())
        editor->RichTextBox1->setText(QString());
    // New and Open leave no unsaved change behind.
    mdi.recovery().pageClean();
}

} // namespace velmora
