/*
 * Runs the guides panel, where two scroll bars place the upright right guide and the level bottom
 * guide on the canvas. Each bar's slot moves its line, shows the distance in whole millimetres and
 * web pixels, and saves the value in the page document. The constructor reads those values back
 * when the panel is built. Hiding parks both lines at ParkedLeft, clears GuidesVisible and closes
 * the panel.
 */
#include "panels/FormGuides.h"

#include "app/Controls.h"
#include "app/HScrollBar.h"
#include "app/frmMDI.h"
#include "canvas/CanvasImage.h"
#include "canvas/FrmCanvas.h"
#include "model/PageDocument.h"
#include "model/Units.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {

namespace {

QPushButton *button(const char *name, const QString &caption, QWidget *parent, QRect geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

} // namespace

// Builds the fixed-size panel and wires the bars to the guide slots, then restores the saved
// positions and draws both guides.
FormGuides::FormGuides(frmMDI &mdi) : MdiChild(mdi, QStringLiteral("FormGuides"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Guides"));
    setFixedSizeTwips(5400, 2340);
    QWidget *c = content();
    LabelRight = makeLabel("LabelRight", QStringLiteral("Distance from left "), c, twipsRect(120, 120, 2400, 240));
    HRight = makeScrollBar("HRight", c, twipsRect(120, 400, 3200, 255), 1, 470, 30);
    LabelRightmm = makeLabel("LabelRightmm", QStringLiteral("0 mm"), c, twipsRect(3450, 420, 800, 255));
    LabelRightPx = makeLabel("LabelRightPx", QStringLiteral("0 pixels"), c, twipsRect(4300, 420, 1050, 255));
    LabelBottom = makeLabel("LabelBottom", QStringLiteral("Distance from top"), c, twipsRect(120, 840, 2400, 240));
    HBottom = makeScrollBar("HBottom", c, twipsRect(120, 1120, 3200, 255), 1, 666, 40);
    LabelBottommm = makeLabel("LabelBottommm", QStringLiteral("0 mm"), c, twipsRect(3450, 1140, 800, 255));
    LabelBottomPx = makeLabel("LabelBottomPx", QStringLiteral("0 pixels"), c, twipsRect(4300, 1140, 1050, 255));
    CmdHide = button("CmdHide", QStringLiteral("&Hide Guides"), c, twipsRect(120, 1800, 1500, 375));
    CmdClose = button("CmdClose", QStringLiteral("&Close"), c, twipsRect(3800, 1800, 1400, 375));
    // Enter presses Close.
    CmdClose->setDefault(true);

    // Change and scroll alike: the guide follows the thumb.
    connect(HRight, &QScrollBar::valueChanged, this, &FormGuides::rightGuide);
    connect(HRight, &QScrollBar::sliderMoved, this, &FormGuides::rightGuide);
    connect(HBottom, &QScrollBar::valueChanged, this, &FormGuides::bottomGuide);
    connect(HBottom, &QScrollBar::sliderMoved, this, &FormGuides::bottomGuide);
    connect(CmdHide, &QPushButton::clicked, this, &FormGuides::hideGuides);
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    disableMenuItemWhileLoaded(QStringLiteral("Guides"));
    moveTwips(600, 700);
    PageDocument &d = m_mdi.doc();
    // setValue clamps the saved value to the bar's range. When that changes the value,
    // valueChanged already calls the slot.
    HRight->setValue(d.HRightVal);
    HBottom->setValue(d.HBottomVal);
    m_mdi.PinCanvas();
    // The bottom line runs from the left edge to its present right end at the saved height, and
    // the right line stands upright at the saved distance.
    CanvasLine *bottom = m_mdi.canvas().LineBottom();
    bottom->setX(0, bottom->X2());
    bottom->setY(HBottom->value(), HBottom->value());
    m_mdi.canvas().LineRight()->setX(HRight->value(), HRight->value());
    d.GuidesVisible = true;
    // These are called directly because setValue emits nothing when the bar already holds that
    // value, which would leave the labels at 0 mm.
    rightGuide(HRight->value());
    bottomGuide(HBottom->value());
}

void FormGuides::rightGuide(int v)
{
    m_mdi.PinCanvas();
    m_mdi.canvas().LineRight()->setX(v, v);
    LabelRightmm->setText(mmLabel(CanvasToWholeMm(v)));
    LabelRightPx->setText(pixelLabel(CanvasToWebPx(v)));
    // Stored in the document as qint16 so that a later opening restores this position.
    m_mdi.doc().HRightVal = qint16(v);
}

void FormGuides::bottomGuide(int v)
{
    m_mdi.PinCanvas();
    m_mdi.canvas().LineBottom()->setY(v, v);
    LabelBottommm->setText(mmLabel(CanvasToWholeMm(v)));
    LabelBottomPx->setText(pixelLabel(CanvasToWebPx(v)));
    m_mdi.doc().HBottomVal = qint16(v);
}

void FormGuides::hideGuides()
{
    m_mdi.PinCanvas();
    // Both lines move their X to ParkedLeft, while the saved distances stay in the document.
    m_mdi.canvas().LineRight()->setX(ParkedLeft, ParkedLeft);
    m_mdi.canvas().LineBottom()->setX(ParkedLeft, ParkedLeft);
    m_mdi.doc().GuidesVisible = false;
    close();
}

void frmMDI::GuidesCommand() { childWindow<FormGuides>().showInFront(); }

} // namespace velmora
