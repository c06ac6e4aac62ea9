/*
 * Mixes a colour with three sliders and writes it straight into the page document, for the target
 * in session.ColorIndex and the slot in session.TextImageIdent. load() fills the controls with
 * m_mixing off, so filling the sliders applies nothing. It then turns mixing on and applies once.
 * After that, each slider move runs updateMixer(), then applyMixerColour(), then
 * commitBoxColour(). For the page background, the colour goes through a page-settings change and
 * onto the canvas, and a check box switches to a background picture instead. unloadSteps() saves
 * the window position, applies the colour a last time when it still belongs to the shown slot, and
 * stores the picture path and choice.
 */
#include "ui/panels/ColourMixer.h"

#include "ui/widgets/Controls.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/WindowContext.h"
#include "ui/shell/CanvasView.h"
#include "core/document/PageChanges.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/widgets/ColourSliders.h"
#include "core/rules/ColourRules.h"
#include "ui/widgets/ColourSwatch.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace velmora {

namespace {

// Sizes in twips, as setFixedSizeTwips takes them.
constexpr int DesignWidth = 5775;
constexpr int DesignHeight = 5385;
// The outer height used for every target but the page background; the picture controls start at
// 3720 twips and are hidden then.
constexpr int SmallHeight = 4060; // hides the background picture controls

// The three stored colours of the user palette, slot k = 0..2.
std::array<qint16 *, 3> paletteColour(EditSession &session, int k)
{
    switch (k) {
    case 0: return {&session.ScratchRed1, &session.ScratchGreen1, &session.ScratchBlue1};
    case 1: return {&session.ScratchRed2, &session.ScratchGreen2, &session.ScratchBlue2};
    default: return {&session.ScratchRed3, &session.ScratchGreen3, &session.ScratchBlue3};
    }
}

// The three components a target edits for a slot; null when the target does
// not belong to that kind of slot.
std::optional<std::array<qint16 *, 3>> targetComponents(PageDocument &d, ColourTarget target, int slot)
{
    // A text slot counts only while its box is active, and an image slot only for its border. Any
    // other pairing, the page background included, gives nullopt, so nothing is written: a Font
    // target on an image slot, for instance.
    if (isTextSlot(slot) && d.TextBoxActive[slot]) {
        if (target == ColourTarget::Font)
            return std::array{&d.FontColorRed[slot], &d.FontColorGreen[slot], &d.FontColorBlue[slot]};
        if (target == ColourTarget::TextBoxBorder)
            return std::array{&d.BorderColorRed[slot], &d.BorderColorGreen[slot], &d.BorderColorBlue[slot]};
        if (target == ColourTarget::TextBoxBackground)
            return std::array{&d.BackColorRed[slot], &d.BackColorGreen[slot], &d.BackColorBlue[slot]};
    }
    if (isImageSlot(slot) && d.ImageBoxActive[slot] && target == ColourTarget::ImageBoxBorder)
        return std::array{&d.BorderColorRed[slot], &d.BorderColorGreen[slot], &d.BorderColorBlue[slot]};
    return std::nullopt;
}

} // namespace

ColourMixer::ColourMixer(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmColour"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Colour"));
    // Controls are built before load(), which reads and moves them.
    buildControls();
    setFixedSizeTwips(DesignWidth, DesignHeight);
    load();
}

void ColourMixer::buildControls()
{
    QWidget *c = content();
    PicColor = new ColourSwatch(QStringLiteral("PicColor"), c);
    PicColor->setGeometry(twipsRect(120, 120, 5415, 700));

    m_sliders = new ColourSliders(c, {960, 4500, 795},
                                  {{{"ShapeRed", "HSRed", "LabelRed"},
                                    {"ShapeGreen", "HSGreen", "LabelGreen"},
                                    {"Shape1", "HSBlue", "LabelBlue"}}});
    // Every slider move goes through updateMixer(), so the m_mixing guard covers it.
    connect(m_sliders, &ColourSliders::moved, this, &ColourMixer::updateMixer);

    LabelPalette = makeControl<QLabel>("LabelPalette", c, twipsRect(120, 2400, 2000, 255), QStringLiteral("User Palette"));
    for (int k = 0; k < 3; ++k) {
        // Groups sit at 120, 1980 and 3840 twips; in each, the store button is 660 and the
        // retrieve button 1080 to the right of the swatch.
        const int left = 120 + 1860 * k;
        ShapeScratch[k] = new ColourSwatch(QStringLiteral("ShapeScratch%1").arg(k + 1), c);
        ShapeScratch[k]->setGeometry(twipsRect(left, 2640, 600, 375));
        // Store: the mixed colour goes left into the palette; retrieve: up into the mixer.
        CmdScratchIn[k] = makeControl<QToolButton>("", c, twipsRect(left + 660, 2640, 375, 375));
        CmdScratchIn[k]->setObjectName(QStringLiteral("CmdScratchIn%1").arg(k + 1));
        CmdScratchIn[k]->setArrowType(Qt::LeftArrow);
        CmdScratchIn[k]->setToolTip(k == 0 ? QStringLiteral("Store mixed colour on user palette ")
                                           : QStringLiteral("Store mixed colour on user palette"));
        CmdScratchOut[k] = makeControl<QToolButton>("", c, twipsRect(left + 1080, 2640, 375, 375));
        CmdScratchOut[k]->setObjectName(k == 0 ? QStringLiteral("CmdScratchout1") : QStringLiteral("CmdScratchOut%1").arg(k + 1));
        CmdScratchOut[k]->setArrowType(Qt::UpArrow);
        CmdScratchOut[k]->setToolTip(QStringLiteral("Retrieve colour from user palette"));
        connect(CmdScratchIn[k], &QToolButton::clicked, this, [this, k] { storeOnPalette(k); });
        connect(CmdScratchOut[k], &QToolButton::clicked, this, [this, k] { retrieveFromPalette(k); });
    }

    CmdClose = makeControl<QPushButton>("CmdClose", c, twipsRect(2137, 3180, 1500, 375), QStringLiteral("&Close"));
    CmdClose->setDefault(true);
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);

    ChkBackImage = makeControl<QCheckBox>("ChkBackImage", c, twipsRect(120, 3720, 4000, 300), QStringLiteral("&Use Image as Background"));
    LblBackPath = makeControl<QLabel>("LblBackPath", c, twipsRect(120, 4155, 5415, 255),
                               QStringLiteral("Background image file name and path: "));
    TextBackPath = makeControl<QLineEdit>("TextBackPath", c, twipsRect(120, 4420, 5415, 315));
    connect(ChkBackImage, &QCheckBox::toggled, this, &ColourMixer::backImageClicked);
}

void ColourMixer::load()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    TextBackPath->setText(d.BackPath);
    for (int k = 0; k < 3; ++k) {
        const auto colour = paletteColour(session, k);
        ShapeScratch[k]->setColour(QColor(*colour[0], *colour[1], *colour[2]));
    }
    m_mixing = false;
    // The position saved by unloadSteps() the last time the mixer closed.
    moveTwips(session.ColorLeft, session.Colortop);

    const ColourTarget target = session.ColorIndex;
    // Picture mode needs both the page-background target and a picture already chosen.
    const bool imageMode = d.BackImage && target == ColourTarget::PageBackground;
    ChkBackImage->setChecked(imageMode);
    setImageMode(imageMode);

    if (target == ColourTarget::PageBackground) {
        // At 5000 twips the button sits below the path box, which ends at 4420 + 315 = 4735.
        CmdClose->move(CmdClose->x(), twipsToPixels(5000));
    } else {
        // The window's outer height, caption bar included, leaves the
        // background picture controls out of sight; hidden, their access key
        // stays free as well.
        const int frame = height() - content()->height();
        // The limits set by the earlier fixed size are released before the smaller size is set.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedSizeTwips(DesignWidth, SmallHeight - frame * TwipsPerPixel);
        for (QWidget *w : std::initializer_list<QWidget *>{ChkBackImage, LblBackPath, TextBackPath})
            w->hide();
    }

    // unloadSteps() compares the selected slot with this one before applying a last time.
    m_loadedSlot = session.TextImageIdent;
    const int n = session.TextImageIdent;
    if (isTextSlot(n)) {
        if (target == ColourTarget::Font)
            m_sliders->setColour(d.FontColorRed[n], d.FontColorGreen[n], d.FontColorBlue[n]);
        else if (target == ColourTarget::TextBoxBorder)
            m_sliders->setColour(d.BorderColorRed[n], d.BorderColorGreen[n], d.BorderColorBlue[n]);
        else if (target == ColourTarget::TextBoxBackground)
            m_sliders->setColour(d.BackColorRed[n], d.BackColorGreen[n], d.BackColorBlue[n]);
    } else if (isImageSlot(n)) {
        // An image slot loads its border colour, whatever the target.
        m_sliders->setColour(d.BorderColorRed[n], d.BorderColorGreen[n], d.BorderColorBlue[n]);
    }
    // Checked last, so the page background's colour replaces any box colour loaded above.
    if (target == ColourTarget::PageBackground) {
        m_sliders->setColour(d.BackgroundColorRed, d.BackgroundColorGreen, d.BackgroundColorBlue);
        setWindowTitle(QStringLiteral("Background"));
    }
    m_mixing = true;
    // Writes the loaded colour back unchanged and sets the title for box targets; the page
    // background keeps "Background".
    updateMixer();
}

void ColourMixer::updateMixer()
{
    if (!m_mixing)
        return;
    PicColor->setColour(m_sliders->colour());
    applyMixerColour();
}

void ColourMixer::applyMixerColour()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    const QColor colour = m_sliders->colour();
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    const ColourTarget target = session.ColorIndex;
    // The panels show the new colour when the change to their box is announced.
    switch (target) {
    case ColourTarget::Font:
        setWindowTitle(QStringLiteral("Font Colour"));
        break;
    case ColourTarget::TextBoxBorder:
    case ColourTarget::ImageBoxBorder:
        setWindowTitle(QStringLiteral("Border Colour"));
        break;
    case ColourTarget::TextBoxBackground:
        setWindowTitle(QStringLiteral("Background Colour"));
        break;
    case ColourTarget::PageBackground:
        // With a picture in use, the colour reaches neither the page settings nor the canvas.
        // Otherwise it is stored as components and as hex text.
        if (!d.BackImage) {
            m_ctx.changes().apply(PageChange::pageSettings(), [&](PageDocument &page) {
                page.BackgroundColorRed = qint16(r);
                page.BackgroundColorGreen = qint16(g);
                page.BackgroundColorBlue = qint16(b);
                page.BackgroundColor = hexColourText(r, g, b);
            });
            paintCanvas(colour);
        }
        break;
    default:
        break;
    }
    // The box components are written directly; commitBoxColour() below then brings the colour
    // texts into line.
    if (const auto components = targetComponents(d, target, session.TextImageIdent)) {
        *(*components)[0] = qint16(r);
        *(*components)[1] = qint16(g);
        *(*components)[2] = qint16(b);
    }
    // Runs for every target, the page background included.
    commitBoxColour();
}

void ColourMixer::commitBoxColour()
{
    EditSession &session = m_ctx.session();
    const int n = session.TextImageIdent;
    // Text slots need the text box panel and image slots the image box panel; any other slot
    // counts as loaded and goes through commitPanel().
    const bool panelLoaded = isTextSlot(n)    ? m_ctx.loadedChildWindow<TextBoxPanel>() != nullptr
                           : isImageSlot(n) ? m_ctx.loadedChildWindow<ImageBoxPanel>() != nullptr
                                            : true;
    if (panelLoaded) {
        m_ctx.commitPanel();
        return;
    }
    // Without the box's panel there are no panel values to write: only the
    // box's colour texts follow their components.
    m_ctx.changes().apply(PageChange::box(n), [n](PageDocument &d) {
        if (isTextSlot(n) && d.TextBoxActive[n]) {
            d.FontColor[n] = rgbText(d.FontColorRed[n], d.FontColorGreen[n], d.FontColorBlue[n]);
            // A background text of "transparent" is kept, so the box stays transparent while its
            // components still change.
            if (d.BackColor[n] != QStringLiteral("transparent"))
                d.BackColor[n] = rgbText(d.BackColorRed[n], d.BackColorGreen[n], d.BackColorBlue[n]);
        }
        if ((isTextSlot(n) && d.TextBoxActive[n]) || (isImageSlot(n) && d.ImageBoxActive[n]))
            d.BorderColor[n] = rgbText(d.BorderColorRed[n], d.BorderColorGreen[n], d.BorderColorBlue[n]);
    });
}

void ColourMixer::paintCanvas(const QColor &colour)
{
    m_ctx.canvasView().setPageColour(colour);
    m_ctx.pinCanvas();
}

void ColourMixer::setImageMode(bool imageMode)
{
    // Picture mode enables the path controls and disables the sliders and palette. The swatches
    // and the check box stay as they are.
    LblBackPath->setEnabled(imageMode);
    TextBackPath->setEnabled(imageMode);
    m_sliders->setEnabled(!imageMode);
    LabelPalette->setEnabled(!imageMode);
    for (int k = 0; k < 3; ++k) {
        CmdScratchIn[k]->setEnabled(!imageMode);
        CmdScratchOut[k]->setEnabled(!imageMode);
    }
}

bool ColourMixer::backPathAcceptable()
{
    // Only a double quote rejects the path; an empty path is accepted.
    if (!holdsDoubleQuote(TextBackPath->text()))
        return true;
    // The preview is closed before the message box.
    m_ctx.closePreview();
    m_ctx.services().messageBox(this,
                                QStringLiteral("The background picture's file name or path holds a double quote (\"), "
                                               "which the page cannot carry.\r\n"
                                               "Please rename the file or choose one whose path has none."),
                                QStringLiteral("Background Picture"), MsgIcon::Warning);
    return false;
}

void ColourMixer::backImageClicked(bool checked)
{
    // setChecked(false) below emits toggled again; this flag makes that nested call return at
    // once.
    if (m_undoingCheck)
        return;
    PageDocument &d = m_ctx.doc();
    if (checked && !backPathAcceptable()) {
        m_undoingCheck = true;
        ChkBackImage->setChecked(false);
        m_undoingCheck = false;
        return;
    }
    // Unchecking keeps the old path; checking takes the path box's text.
    d.BackImage = checked;
    if (checked)
        d.BackPath = TextBackPath->text();
    m_ctx.changes().announce(PageChange::pageSettings());
    setImageMode(checked);
    // The canvas never shows the picture: white stands for it.
    paintCanvas(checked ? QColor(Qt::white) : m_sliders->colour());
}

void ColourMixer::storeOnPalette(int k)
{
    const QColor colour = m_sliders->colour();
    // Only the session and the swatch change; the target's colour does not.
    const auto stored = paletteColour(m_ctx.session(), k);
    *stored[0] = qint16(colour.red());
    *stored[1] = qint16(colour.green());
    *stored[2] = qint16(colour.blue());
    ShapeScratch[k]->setColour(colour);
}

void ColourMixer::retrieveFromPalette(int k)
{
    const auto stored = paletteColour(m_ctx.session(), k);
    // updateMixer() then applies the retrieved colour to the target.
    m_sliders->setColour(*stored[0], *stored[1], *stored[2]);
    updateMixer();
}

void ColourMixer::unloadSteps()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    // Clamped to the qint16 range before narrowing, so a far-off position such as 40000 is stored
    // as 32767 instead of wrapping.
    session.Colortop = qint16(std::clamp(topTwips(), -32768, 32767));
    session.ColorLeft = qint16(std::clamp(leftTwips(), -32768, 32767));
    const bool imageMode = session.ColorIndex == ColourTarget::PageBackground && ChkBackImage->isChecked();
    if (imageMode) {
        // In picture mode no colour is applied; the canvas shows white for the picture.
        paintCanvas(Qt::white);
    } else if (session.ColorIndex == ColourTarget::PageBackground || session.TextImageIdent == m_loadedSlot) {
        // Once more, as the last word. When another box has been selected
        // meanwhile, its colour is not overwritten with the one still shown.
        applyMixerColour();
    }
    // The path is stored for every target. One holding a double quote is refused after a message,
    // and the old path stays.
    if (backPathAcceptable())
        d.BackPath = TextBackPath->text();
    // Only the page-background target writes the picture choice.
    if (session.ColorIndex == ColourTarget::PageBackground) {
        d.BackImage = ChkBackImage->isChecked();
        m_ctx.changes().announce(PageChange::pageSettings());
    }
}

void ColourMixer::openFor(WindowContext &ctx, ColourTarget target)
{
    // A fresh mixer: the one open for another target applies its colour as it goes.
    ctx.unloadChildWindow<ColourMixer>();
    ctx.session().ColorIndex = target;
    ctx.childWindow<ColourMixer>().showInFront();
}

} // namespace velmora
