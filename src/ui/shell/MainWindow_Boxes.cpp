// Adding a text box: the lowest free text slot goes on the page near the top
// left corner, in use and selected. Moving every box at once.

#include "ui/shell/PlatformServices.h"
#include "ui/shell/MainWindow.h"
#include "core/document/PageChanges.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"

namespace velmora {

namespace {

// A diagonal row 10 pixels apart; the first box alone sits at 4.5.
double startPosition(int n) { return n == 1 ? 4.5 : 10 * n - 6; }

} // namespace

void MainWindow::addTextBox()
{
    unloadChildWindow<GlobalMoveWindow>();
    pinCanvas();
    CanvasWindow &c = canvas();
    int n = FirstTextSlot;
    while (n <= LastTextSlot && c.isOnPage(n))
        ++n;
    if (n > LastTextSlot) {
        closePreview();
        m_services.messageBox(this, QStringLiteral("You have already added the maximum number of text boxes (12)"),
                              QStringLiteral("Text Box Limit Reached"), MsgIcon::Warning);
        // The menu command hides the image panel after every add, also this one.
        if (ImageBoxPanel *imagePanel = loadedChildWindow<ImageBoxPanel>())
            imagePanel->hide();
        return;
    }
    if (n == 1)
        childWindow<TextBoxPanel>().hide();
    c.boxImage(n)->setLeft(startPosition(n));
    c.boxImage(n)->setTop(startPosition(n));
    changes().apply(PageChange::presence(n), [n](PageDocument &d) {
        d.TextBoxActive[n] = true;
        d.Zorder[n] = QStringLiteral("2");
        if (n == 1)
            d.FontSize[1] = QStringLiteral("10");
    });
    m_session.TextImageIdent = qint16(n);
    if (ImageBoxPanel *imagePanel = loadedChildWindow<ImageBoxPanel>())
        imagePanel->hide();
    childWindow<TextBoxPanel>().setContentCaption(m_doc.StoryTemp[n]);
    c.markTextSelection(n);
    // Only the first five load the panel; the others keep their start place
    // until they are next selected.
    if (n <= 5)
        childWindow<TextBoxPanel>().showSelectedBox();
}

void MainWindow::globalMoveCommand()
{
    if (!GlobalMoveWindow::anyBoxOnPage(*this)) {
        closePreview();
        m_services.messageBox(this, QStringLiteral("There are no objects to move."),
                              QStringLiteral("No Objects on Page "), MsgIcon::Information);
        return;
    }
    childWindow<GlobalMoveWindow>().showInFront();
}

} // namespace velmora
