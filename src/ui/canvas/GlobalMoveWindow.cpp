/*
 * Shifts every box of a chosen kind by one offset. Two scroll bars hold the top and left offsets
 * in half millimetres; offsetChanged turns their slider positions into millimetres and showOffsets
 * writes the labels. Apply passes the document, the slots on the page, the scope and the offsets
 * to planGlobalMove. If it returns no plan, rejectMove reports this and zeroes the offsets;
 * otherwise moveBoxes writes each planned box to the document and the canvas, text boxes first and
 * then image boxes.
 */
#include "ui/canvas/GlobalMoveWindow.h"

#include "ui/widgets/Controls.h"
#include "ui/widgets/HScrollBar.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/WindowContext.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {

namespace {

QLabel *boldCaption(const char *name, const QString &text, QWidget *parent, QRect geometry)
{
    auto *label = makeControl<QLabel>(name, parent, geometry, text);
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setPointSizeF(8.25);
    f.setBold(true);
    label->setFont(f);
    return label;
}

QScrollBar *offsetBar(const char *name, QWidget *parent, QRect geometry)
{
    auto *bar = makeControl<HScrollBar>(name, parent, geometry);
    bar->setRange(-200, 200); // half millimetres
    // With the range in half millimetres, the bar spans -100 to +100 mm, and a page step of 18
    // moves 9 mm.
    bar->setPageStep(18);
    bar->setValue(0);
    return bar;
}

SlotsOnPage slotsOnPage(CanvasWindow &canvas)
{
    SlotsOnPage onPage{};
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot)
        onPage[slot] = canvas.isOnPage(slot);
    return onPage;
}

bool anyOnPage(const SlotsOnPage &onPage, int first, int last)
{
    for (int slot = first; slot <= last; ++slot)
        if (onPage[slot])
            return true;
    return false;
}

} // namespace

GlobalMoveWindow::GlobalMoveWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmGlobal"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Global Move "));
    QWidget *c = content();
    LabelTop = boldCaption("LabelTop", QStringLiteral("Top"), c, twipsRect(120, 120, 1500, 255));
    HScrollTop = offsetBar("HScrollTop", c, twipsRect(120, 400, 3000, 255));
    lblTopmm = makeControl<QLabel>("lblTopmm", c, twipsRect(3240, 400, 1380, 255), QStringLiteral("0 mm"));
    LblPixelTop = makeControl<QLabel>("LblPixelTop", c, twipsRect(3240, 660, 1380, 255), QStringLiteral("0 pixels"));
    LblLeft = boldCaption("LblLeft", QStringLiteral("Left"), c, twipsRect(120, 960, 1500, 255));
    HScrollLeft = offsetBar("HScrollLeft", c, twipsRect(120, 1240, 3000, 255));
    LblLeftmm = makeControl<QLabel>("LblLeftmm", c, twipsRect(3240, 1240, 1380, 255), QStringLiteral("0 mm"));
    LblPixelLeft = makeControl<QLabel>("LblPixelLeft", c, twipsRect(3240, 1500, 1380, 255), QStringLiteral("0 pixels"));
    for (QScrollBar *bar : {HScrollTop, HScrollLeft}) {
        connect(bar, &QScrollBar::valueChanged, this, &GlobalMoveWindow::offsetChanged);
        // Both signals are wired, and offsetChanged reads sliderPosition, so the labels follow the
        // thumb while it is being dragged as well.
        connect(bar, &QScrollBar::sliderMoved, this, &GlobalMoveWindow::offsetChanged);
    }

    FrameScope = makeControl<QGroupBox>("FrameScope", c, twipsRect(120, 1860, 3000, 1260), QStringLiteral("Apply to"));
    OptionBoth = makeControl<QRadioButton>("OptionBoth", FrameScope, twipsRect(180, 300, 2700, 270), QStringLiteral("&Text and Images"));
    OptionText = makeControl<QRadioButton>("OptionText", FrameScope, twipsRect(180, 600, 2700, 270), QStringLiteral("T&ext Only"));
    OptionImage = makeControl<QRadioButton>("OptionImage", FrameScope, twipsRect(180, 900, 2700, 270), QStringLiteral("&Images Only"));
    auto *scope = new QButtonGroup(this);
    for (QRadioButton *o : {OptionBoth, OptionText, OptionImage})
        scope->addButton(o);

    CmdApply = makeControl<QPushButton>("CmdApply", c, twipsRect(3360, 2040, 1200, 375), QStringLiteral("&Apply"));
    CmdApply->setDefault(true);
    CmdCancel = makeControl<QPushButton>("CmdCancel", c, twipsRect(3360, 2580, 1200, 375), QStringLiteral("&Cancel"));
    connect(CmdApply, &QPushButton::clicked, this, [this] {
        // The window closes only after a move that went through; a refused move leaves it open
        // with the offsets back at zero.
        if (applyMove())
            close();
    });
    connect(CmdCancel, &QPushButton::clicked, this, &QWidget::close);
    setFixedSizeTwips(4740, 3300);
    disableMenuItemWhileLoaded(QStringLiteral("MGlobal"));

    // Load.
    moveTwips(1230, 900);
    OptionBoth->setChecked(true);
    const SlotsOnPage onPage = slotsOnPage(m_ctx.canvas());
    if (!anyOnPage(onPage, FirstTextSlot, LastTextSlot)) {
        OptionText->setEnabled(false);
        OptionBoth->setEnabled(false);
        OptionImage->setChecked(true);
    }
    // With no box of either kind on the page, both blocks run: all three options end disabled, and
    // Text Only is checked because this block comes last.
    if (!anyOnPage(onPage, FirstImageSlot, LastImageSlot)) {
        OptionImage->setEnabled(false);
        OptionBoth->setEnabled(false);
        OptionText->setChecked(true);
    }
}

bool GlobalMoveWindow::anyBoxOnPage(WindowContext &ctx)
{
    return anyOnPage(slotsOnPage(ctx.canvas()), FirstTextSlot, LastImageSlot);
}

void GlobalMoveWindow::offsetChanged()
{
    // Slider positions are half millimetres: a position of 37 gives 18.5 mm, and -200 gives -100
    // mm.
    m_topOffset = HScrollTop->sliderPosition() / 2.0;
    m_leftOffset = HScrollLeft->sliderPosition() / 2.0;
    showOffsets();
}

void GlobalMoveWindow::showOffsets()
{
    lblTopmm->setText(offsetMmLabel(m_topOffset));
    LblLeftmm->setText(offsetMmLabel(m_leftOffset));
    LblPixelTop->setText(offsetPixelLabel(m_topOffset));
    LblPixelLeft->setText(offsetPixelLabel(m_leftOffset));
}

bool GlobalMoveWindow::applyMove()
{
    // Cleared on each attempt, so rejected() reports only the latest Apply.
    m_rejected = false;
    // Text Only and Images Only are tested first; Text and Images is the result when neither of
    // them is checked.
    const MoveScope scope = OptionText->isChecked() ? MoveScope::TextOnly
                          : OptionImage->isChecked() ? MoveScope::ImagesOnly
                                                     : MoveScope::TextAndImages;
    // The on-page set is taken afresh from the canvas, so boxes parked since the window opened are
    // left out of the plan.
    const auto moves = planGlobalMove(m_ctx.doc(), slotsOnPage(m_ctx.canvas()), scope, m_topOffset, m_leftOffset);
    if (!moves) {
        rejectMove();
        return false;
    }
    // Each kind gets its own pass, text before images, so the box panel follows once for each kind
    // in scope.
    if (scope != MoveScope::ImagesOnly)
        moveBoxes(*moves, true);
    if (scope != MoveScope::TextOnly)
        moveBoxes(*moves, false);
    return true;
}

void GlobalMoveWindow::moveBoxes(const QList<MovedBox> &moves, bool textBoxes)
{
    CanvasWindow &canvas = m_ctx.canvas();
    for (const MovedBox &m : moves) {
        if (isTextSlot(m.slot) != textBoxes)
            continue;
        // The document gets the planned millimetre texts under this slot's change, and the canvas
        // place is then worked out from the same texts, so the two agree.
        m_ctx.changes().apply(PageChange::box(m.slot), [&m](PageDocument &d) {
            d.Topmm[m.slot] = m.topMm;
            d.Leftmm[m.slot] = m.leftMm;
        });
        CanvasImage *box = canvas.boxImage(m.slot);
        box->setTop(MmToCanvas(readNumber(m.topMm)));
        box->setLeft(MmToCanvas(readNumber(m.leftMm)));
        // The marker takes the box's Top and Left as read back after the move, so it sits exactly
        // on the box's corner.
        canvas.corner(m.slot)->setTop(box->Top());
        canvas.corner(m.slot)->setLeft(box->Left());
    }
    m_ctx.boxPanelFollowsMove(textBoxes ? BoxKind::Text : BoxKind::Image);
}

void GlobalMoveWindow::rejectMove()
{
    m_ctx.closePreview();
    m_ctx.services().messageBox(this,
                                QStringLiteral("You are attempting to move one or more objects outside the page area.\r\n"
                                               "This action has therefore been cancelled."),
                                QStringLiteral("Move out of Range"), MsgIcon::Critical);
    m_rejected = true;
    m_topOffset = 0;
    m_leftOffset = 0;
    // setValue(0) emits valueChanged when the bar was elsewhere, which runs offsetChanged and puts
    // the labels back to 0.
    HScrollLeft->setValue(0);
    HScrollTop->setValue(0);
}

void GlobalMoveWindow::unloadSteps()
{
    m_topOffset = 0;
    m_leftOffset = 0;
}

} // namespace velmora
