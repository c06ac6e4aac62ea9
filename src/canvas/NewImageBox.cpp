// Adding an image box: the lowest free image slot goes on the page at its own
// default place, in use and selected, and the image panel is filled from it.

#include "app/PlatformServices.h"
#include "app/frmMDI.h"
#include "canvas/CanvasImage.h"
#include "canvas/FrmCanvas.h"
#include "canvas/FrmGlobal.h"
#include "model/PageDocument.h"
#include "panels/FrmImagePos.h"
#include "panels/FrmPosition.h"
#include "panels/ImagePanelLink.h"
#include "panels/ImagePanelRules.h"

namespace velmora {

void frmMDI::NewImageBox()
{
    unloadChildWindow<FrmGlobal>();
    PinCanvas();
    FrmImagePos *panel = loadedChildWindow<FrmImagePos>();
    // A hyperlink still being typed for the selected exact-size box is kept.
    const int selected = m_doc.TextImageIdent;
    if (panel && isImageSlot(selected) && m_doc.web[selected - 12])
        m_doc.link[selected - 12] = panel->TextLink->text();
    if (panel)
        panel->TextLink->clear();

    FrmCanvas &c = canvas();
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
        m_doc.ImageBoxActive[n] = true;
        m_doc.TextImageIdent = qint16(n);
        c.MarkImageSelection(n);
        m_doc.Zorder[n] = QStringLiteral("2");
        childWindow<FrmImagePos>().PaintForm2();
    }
    if (FrmPosition *text = textPanelIfLoaded())
        text->hide();
}

} // namespace velmora
