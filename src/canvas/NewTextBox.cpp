// Adding a text box: the lowest free text slot goes on the page near the top
// left corner, in use and selected.

#include "app/PlatformServices.h"
#include "app/frmMDI.h"
#include "canvas/CanvasImage.h"
#include "canvas/FrmCanvas.h"
#include "canvas/FrmGlobal.h"
#include "model/PageDocument.h"
#include "panels/FrmImagePos.h"
#include "panels/FrmPosition.h"

namespace velmora {

namespace {

// A diagonal row 10 pixels apart; the first box alone sits at 4.5.
double startPosition(int n) { return n == 1 ? 4.5 : 10 * n - 6; }

} // namespace

void frmMDI::NewTextBox()
{
    unloadChildWindow<FrmGlobal>();
    PinCanvas();
    FrmCanvas &c = canvas();
    int n = FirstTextSlot;
    while (n <= LastTextSlot && c.isOnPage(n))
        ++n;
    if (n > LastTextSlot) {
        closePreview();
        m_services.messageBox(this, QStringLiteral("You have already added the maximum number of text boxes (12)"),
                              QStringLiteral("Text Box Limit Reached"), MsgIcon::Warning);
        // The menu command hides the image panel after every add, also this one.
        if (FrmImagePos *imagePanel = loadedChildWindow<FrmImagePos>())
            imagePanel->hide();
        return;
    }
    if (n == 1)
        textPanel().hide();
    c.boxImage(n)->setLeft(startPosition(n));
    c.boxImage(n)->setTop(startPosition(n));
    m_doc.TextBoxActive[n] = true;
    m_doc.TextImageIdent = qint16(n);
    if (FrmImagePos *imagePanel = loadedChildWindow<FrmImagePos>())
        imagePanel->hide();
    textPanel().setContentCaption(m_doc.StoryTemp[n]);
    c.MarkTextSelection(n);
    m_doc.Zorder[n] = QStringLiteral("2");
    if (n == 1)
        m_doc.FontSize[1] = QStringLiteral("10");
    // Only the first five load the panel; the others keep their start place
    // until they are next selected.
    if (n <= 5)
        textPanel().PaintForm();
}

} // namespace velmora
