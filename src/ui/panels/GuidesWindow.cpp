/*
 * Two scroll bars place a vertical and a horizontal guide on the canvas. Each move updates that
 * guide, its millimetre and pixel labels, and the value stored in the page document. On opening,
 * showGuides() puts the stored values on the bars and shows both guides. Hide Guides parks them on
 * the canvas, clears GuidesVisible and closes the window.
 */
#include "ui/panels/GuidesWindow.h"

#include "ui/widgets/Controls.h"
#include "ui/widgets/HScrollBar.h"
#include "ui/shell/WindowContext.h"
#include "ui/shell/CanvasView.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {

namespace {

// Builds a button with a fixed pixel geometry and an object name.
QPushButton *button(const char *name, const QString &caption, QWidget *parent, QRect geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

} // namespace

GuidesWindow::GuidesWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FormGuides"), Frame::FixedSingle)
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
    CmdClose->setDefault(true);

    // Change and scroll alike: the guide follows the thumb.
    connect(HRight, &QScrollBar::valueChanged, this, &GuidesWindow::rightGuide);
    connect(HRight, &QScrollBar::sliderMoved, this, &GuidesWindow::rightGuide);
    connect(HBottom, &QScrollBar::valueChanged, this, &GuidesWindow::bottomGuide);
    connect(HBottom, &QScrollBar::sliderMoved, this, &GuidesWindow::bottomGuide);
    connect(CmdHide, &QPushButton::clicked, this, &GuidesWindow::hideGuides);
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);

    // The Guides menu item stays disabled while this window is loaded, so the command cannot open
    // a second one.
    disableMenuItemWhileLoaded(QStringLiteral("Guides"));
    moveTwips(600, 700);
    showGuides();
}

void GuidesWindow::showGuides()
{
    PageDocument &d = m_ctx.doc();
    // setValue() emits valueChanged only when the value differs, so rightGuide() and bottomGuide()
    // are also called explicitly below to set the labels in every case.
    HRight->setValue(d.HRightVal);
    HBottom->setValue(d.HBottomVal);
    m_ctx.pinCanvas();
    // The canvas gets value() read back, so any clamping the bar does to its range is what the
    // guides show.
    m_ctx.canvasView().showGuides(HRight->value(), HBottom->value());
    // The page remembers that guides are visible.
    d.GuidesVisible = true;
    // This also stores the bar's value back into HRightVal, so a value the bar clamped is stored
    // as clamped.
    rightGuide(HRight->value());
    bottomGuide(HBottom->value());
}

void GuidesWindow::rightGuide(int v)
{
    m_ctx.pinCanvas();
    m_ctx.canvasView().setRightGuide(v);
    // The millimetre and pixel labels both come from the same canvas value through the unit
    // conversions.
    LabelRightmm->setText(mmLabel(CanvasToWholeMm(v)));
    LabelRightPx->setText(pixelLabel(CanvasToWebPx(v)));
    // Stored as qint16 in the document, so the guide is at the same place when the window opens
    // again.
    m_ctx.doc().HRightVal = qint16(v);
}

void GuidesWindow::bottomGuide(int v)
{
    m_ctx.pinCanvas();
    m_ctx.canvasView().setBottomGuide(v);
    LabelBottommm->setText(mmLabel(CanvasToWholeMm(v)));
    LabelBottomPx->setText(pixelLabel(CanvasToWebPx(v)));
    m_ctx.doc().HBottomVal = qint16(v);
}

void GuidesWindow::hideGuides()
{
    m_ctx.pinCanvas();
    // The guides are parked on the canvas instead of removed; GuidesVisible records that they are
    // hidden.
    m_ctx.canvasView().parkGuides();
    m_ctx.doc().GuidesVisible = false;
    close();
}

} // namespace velmora
