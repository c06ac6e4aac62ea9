// Adding an image box: the lowest free image slot goes on the page at its own
// default place, in use and selected, and the image panel is filled from it.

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
#include "ui/panels/ImageLinkField.h"
#include "core/rules/ImageBoxRules.h"

namespace velmora {

void MainWindow::addImageBox()
{
    unloadChildWindow<GlobalMoveWindow>();
    pinCanvas();
    ImageBoxPanel *panel = loadedChildWindow<ImageBoxPanel>();
    // A hyperlink still being typed for the selected exact-size box is kept.
    const int selected = m_session.TextImageIdent;
    if (panel) {
        const QString typedLink = panel->takeLink();
        if (isImageSlot(selected) && m_doc.web[selected - 12])
            m_doc.link[selected - 12] = typedLink;
    }

    CanvasWindow &c = canvas();
    int n = FirstImageSlot;
    while (n <= LastImageSlot && c.isOnPage(n))
        ++n;
    if (n > LastImageSlot) {
        closePreview();
        m_services.messageBox(this, QStringLiteral("You have already added the maximum number of images (12)"),
                              QStringLiteral("Image Limit Reached"), MsgIcon::Warning);
    } else {
        const int place = defaultImageCanvasPosition(n);
        c.boxImage(n)->setLeft(place);
        c.boxImage(n)->setTop(place);
        changes().apply(PageChange::presence(n), [n](PageDocument &d) {
            d.ImageBoxActive[n] = true;
            d.Zorder[n] = QStringLiteral("2");
        });
        m_session.TextImageIdent = qint16(n);
        c.markImageSelection(n);
        childWindow<ImageBoxPanel>().showSelectedBox();
    }
    if (TextBoxPanel *text = loadedChildWindow<TextBoxPanel>())
        text->hide();
}

} // namespace velmora
