/*
 * Shows and edits the text box selected by session.TextImageIdent. Each box is a slot in the
 * document's per-box arrays. buildControls lays out the controls in twips and connectHandlers
 * wires them; most handlers write to the canvas, the session or the document and then call
 * commitPanel. showSelectedBox and loadLook fill the controls from the document. They set
 * fillingFromDocument for the whole fill, and followChange uses that flag to ignore changes
 * announced meanwhile. reset with its helpers puts the controls back into a neutral state, and
 * values() gathers the control state for the rest of the program.
 */
#include "ui/panels/TextBoxPanel.h"

#include "ui/widgets/Controls.h"
#include "ui/widgets/HScrollBar.h"
#include "ui/shell/PlatformServices.h"
#include "ui/widgets/RichTextBox.h"
#include "ui/shell/CanvasView.h"
#include "ui/shell/WindowContext.h"
#include "ui/preview/LivePreview.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/widgets/ColourSwatch.h"
#include "ui/panels/ColourMixer.h"
#include "ui/story/StoryEditor.h"
#include "core/story/StoryPlace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace velmora {

namespace {

// Runs an action when the watched control is double-clicked.
class DoubleClickFilter : public QObject
{
public:
    // The action is moved in and kept for the filter's lifetime.
    DoubleClickFilter(QObject *parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Every event except a double-click passes through untouched.
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        m_action();
        // The double-click is consumed, so the watched control never handles it itself.
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

// The font dialog state starts as Times New Roman 10, matching the sample set up in buildControls.
TextBoxPanel::TextBoxPanel(WindowContext &ctx)
    : ChildWindow(ctx, QStringLiteral("FrmPosition"), Frame::FixedSingle),
      m_fontDialog(ctx.services(), this)
{
    setWindowTitle(QStringLiteral("Text Box Properties"));
    m_fontDialog.fontFamily = QStringLiteral("Times New Roman");
    m_fontDialog.fontSize = 10;
    buildControls();
    connectHandlers();
    // Colour changes announced elsewhere for the selected box reach the sample and swatches
    // through followChange.
    connect(&ctx.changes(), &PageChanges::changed, this, &TextBoxPanel::followChange);
    // Load: the window's place and size.
    moveTwips(700, 700);
    setFixedSizeTwips(6250, 9540);
}

void TextBoxPanel::buildControls()
{
    QWidget *c = content();
    // Position and size: a caption, a scroll bar and its millimetre label per
    // row; the bars stand 600 twips apart.
    const struct {
        QLabel *&caption;
        QScrollBar *&bar;
        QLabel *&value;
        const char *captionName, *text, *barName, *valueName;
        int captionTop, min, max, largeStep, initial;
    } rows[] = {
        {LabelTop, HSTop, Labeltopmm, "LabelTop", "Top", "HSTop", "Labeltopmm", 60, 4, 663, 35, 4},
        {LabelLeft, HSLeft, LabelLeftmm, "LabelLeft", "Left", "HSLeft", "LabelLeftmm", 680, 4, 465, 23, 4},
        {LabelHeight, HSHeight, LabelHeightmm, "LabelHeight", "Height", "HSHeight", "LabelHeightmm", 1280, 0, 658, 35, 90},
        {LabelWidth, HSWidth, LabelWidthmm, "LabelWidth", "Width", "HSWidth", "LabelWidthmm", 1880, 0, 461, 23, 90},
    };
    // Bars sit at 320, 920, 1520 and 2120 twips; the captions above them come from each row's
    // captionTop.
    int barTop = 320;
    for (const auto &r : rows) {
        // One line high, so that the caption stays clear of the bar below it.
        r.caption = makeLabel(r.captionName, QString::fromLatin1(r.text), c, twipsRect(120, r.captionTop, 2000, 240));
        // Height and width start at 90 and may go down to 0. Top and left start at 4, which is
        // also their minimum.
        r.bar = makeScrollBar(r.barName, c, twipsRect(120, barTop, 5150, 255), r.min, r.max, r.largeStep, r.initial);
        r.value = makeLabel(r.valueName, QStringLiteral("0 mm"), c, twipsRect(5400, barTop + 20, 840, 255));
        barTop += 600;
    }

    // Font.
    CmdFont = makeControl<QPushButton>("CmdFont", c, twipsRect(120, 2740, 640, 375), QStringLiteral("&Font"));
    RtfFont = makeControl<RichTextBox>("RtfFont", c, twipsRect(840, 2600, 4430, 615));
    RtfFont->setReadOnly(true);
    RtfFont->setFocusPolicy(Qt::NoFocus);
    RtfFont->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RtfFont->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RtfFont->setLineWrapMode(QTextEdit::NoWrap);
    RtfFont->setToolTip(QStringLiteral("Font assigned to selected text box content"));
    RtfFont->setSampleFont(QStringLiteral("Times New Roman"), 10, false, false);
    RtfFont->setText(QStringLiteral("Times New Roman (Regular)"));
    LabelFont = makeLabel("LabelFont", QStringLiteral("10 pt"), c, twipsRect(5400, 2800, 840, 255));

    // Spacing.
    CmdFontColor = makeControl<QPushButton>("CmdFontColor", c, twipsRect(120, 3520, 1500, 375), QStringLiteral("Fo&nt Colour"));
    LabelLetterSpace = makeLabel("LabelLetterSpace", QStringLiteral("Letter spacing"), c, twipsRect(1800, 3380, 1300, 255));
    // Letter spacing steps are twentieths of an em, so the range -6..40 covers -0.3 to 2 em.
    HSLetterSpacing = makeScrollBar("HSLetterSpacing", c, twipsRect(3120, 3360, 2150, 255), -6, 40, 8, 0);
    LabelLetterSpaceem = makeLabel("LabelLetterSpaceem", QStringLiteral("0 em"), c, twipsRect(5400, 3380, 840, 255));
    LabelLine = makeLabel("LabelLine", QStringLiteral("Line spacing"), c, twipsRect(1800, 3800, 1300, 255));
    // Line spacing steps are 5 % each: the starting value 24 gives the 120 % shown beside it.
    HSLineSpace = makeScrollBar("HSLineSpace", c, twipsRect(3120, 3780, 2150, 255), 16, 80, 10, 24);
    LabelLinePercent = makeLabel("LabelLinePercent", QStringLiteral("120 %"), c, twipsRect(5400, 3800, 840, 255));

    // Alignment.
    FrameAlign = makeControl<QGroupBox>("FrameAlign", c, twipsRect(120, 4160, 6000, 640), QStringLiteral("Text alignment"));
    OptionLeft = makeControl<QRadioButton>("OptionLeft", FrameAlign, twipsRect(120, 270, 1350, 300), QStringLiteral("&Left"));
    OptionCentre = makeControl<QRadioButton>("OptionCentre", FrameAlign, twipsRect(1560, 270, 1350, 300), QStringLiteral("&Centre"));
    OptionRight = makeControl<QRadioButton>("OptionRight", FrameAlign, twipsRect(3000, 270, 1350, 300), QStringLiteral("&Right"));
    OptionJustify = makeControl<QRadioButton>("OptionJustify", FrameAlign, twipsRect(4440, 270, 1450, 300), QStringLiteral("&Justified"));

    // Border and padding.
    CmdBorderColor = makeControl<QPushButton>("CmdBorderColor", c, twipsRect(120, 5070, 1500, 375), QStringLiteral("B&order colour"));
    ShapeBorder = makeControl<ColourSwatch>("ShapeBorder", c, twipsRect(1700, 5100, 450, 315), QStringLiteral("ShapeBorder"));
    ShapeBorder->setColour(Qt::white);
    LabelBorder = makeLabel("LabelBorder", QStringLiteral("Border width"), c, twipsRect(2280, 4850, 2000, 240));
    // Border and padding steps are half millimetres, so 0..100 covers 0 to 50 mm.
    HSBorderWidth = makeScrollBar("HSBorderWidth", c, twipsRect(2280, 5100, 2990, 255), 0, 100, 10, 0);
    LabelBordermm = makeLabel("LabelBordermm", QStringLiteral("0 mm"), c, twipsRect(5400, 5120, 840, 255));
    LabelPadding = makeLabel("LabelPadding", QStringLiteral("Padding"), c, twipsRect(2280, 5510, 2000, 240));
    HSPadding = makeScrollBar("HSPadding", c, twipsRect(2280, 5760, 2990, 255), 0, 100, 10, 0);
    LabelPaddingmm = makeLabel("LabelPaddingmm", QStringLiteral("0 mm"), c, twipsRect(5400, 5780, 840, 255));

    // Background and overflow.
    // A little wider than laid out, so that the captions fit in today's fonts.
    CheckTransparent = makeControl<QCheckBox>("CheckTransparent", c, twipsRect(120, 6285, 1400, 300), QStringLiteral("&Transparent"));
    CheckTransparent->setToolTip(QStringLiteral("Uncheck to set the background colour of the selected text box independently    "));
    CmdbackgroundColor = makeControl<QPushButton>("CmdbackgroundColor", c, twipsRect(1530, 6240, 1800, 375), QStringLiteral("&Background colour"));
    ShapeBackground = makeControl<ColourSwatch>("ShapeBackground", c, twipsRect(3390, 6270, 330, 315), QStringLiteral("ShapeBackground"));
    CheckScroll = makeControl<QCheckBox>("CheckScroll", c, twipsRect(3840, 6285, 2300, 300), QStringLiteral("&Scroll overflowed text"));
    CheckScroll->setToolTip(QStringLiteral("Allows scroll bars to appear if text does not fit box (for web use only)"));

    // Stacking order.
    FrameOrder = makeControl<QGroupBox>("FrameOrder", c, twipsRect(120, 6720, 6000, 560), QStringLiteral("Order"));
    FrameOrder->setToolTip(QStringLiteral("Determines whether the text box will be placed above or underneath other objects"));
    OptionTop = makeControl<QRadioButton>("OptionTop", FrameOrder, twipsRect(120, 240, 1350, 300), QStringLiteral("To&p"));
    OptionMiddle = makeControl<QRadioButton>("OptionMiddle", FrameOrder, twipsRect(1560, 240, 1350, 300), QStringLiteral("&Middle"));
    OptionBottom = makeControl<QRadioButton>("OptionBottom", FrameOrder, twipsRect(3000, 240, 1350, 300), QStringLiteral("Bo&ttom"));

    // Content.
    LabelContenHead = makeLabel("LabelContenHead", QStringLiteral("Content (placed text) "), c, twipsRect(120, 7320, 3000, 240));
    LabelContent = makeLabel("LabelContent", QString(), c, twipsRect(120, 7560, 5920, 1125));
    LabelContent->setFrameShape(QFrame::Box);
    LabelContent->setAutoFillBackground(true);
    LabelContent->setBackgroundRole(QPalette::Base);
    LabelContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelContent->setWordWrap(true);
    LabelContent->setTextFormat(Qt::PlainText);
    LabelContent->setToolTip(QStringLiteral("Double click to launch Story Editor"));

    CmdCopy = makeControl<QPushButton>("CmdCopy", c, twipsRect(120, 8790, 1900, 375), QStringLiteral("Cop&y Properties"));
    CmdPaste = makeControl<QPushButton>("CmdPaste", c, twipsRect(2260, 8790, 1900, 375), QStringLiteral("P&aste Properties"));
    CmdClose = makeControl<QPushButton>("CmdClose", c, twipsRect(4470, 8790, 1650, 375), QStringLiteral("Clos&e"));
    CmdClose->setDefault(true);
}

void TextBoxPanel::connectHandlers()
{
    // While the thumb is dragged, sliderMoved only moves the box and its label. valueChanged also
    // commits.
    for (QScrollBar *bar : {HSTop, HSLeft, HSHeight, HSWidth}) {
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int v) { positionChanged(bar, v, true); });
        connect(bar, &QScrollBar::sliderMoved, this, [this, bar](int v) { positionChanged(bar, v, false); });
    }
    // Spacing, border and padding: the label follows while the thumb moves;
    // a finished change also reaches the document.
    const struct {
        QScrollBar *bar;
        QLabel *label;
        double factor;
        const char *unit;
    } spacing[] = {
        {HSLetterSpacing, LabelLetterSpaceem, 1 / 20.0, " em"},
        {HSLineSpace, LabelLinePercent, 5, " %"},
        {HSBorderWidth, LabelBordermm, 0.5, " mm"},
        {HSPadding, LabelPaddingmm, 0.5, " mm"},
    };
    for (const auto &s : spacing) {
        // Turns a bar value into label text. For example, line spacing 24 times 5 shows "120 %",
        // and letter spacing -6 divided by 20 shows "-0.3 em".
        auto show = [label = s.label, factor = s.factor, unit = QString::fromLatin1(s.unit)](int v) {
            label->setText(PlainNumberText(v * factor) + unit);
        };
        connect(s.bar, &QScrollBar::sliderMoved, this, show);
        connect(s.bar, &QScrollBar::valueChanged, this, [this, show](int v) {
            show(v);
            m_ctx.commitPanel();
        });
    }

    const std::pair<QRadioButton *, TextAlignment> alignments[] = {
        {OptionLeft, TextAlignment::Left}, {OptionCentre, TextAlignment::Centre},
        {OptionRight, TextAlignment::Right}, {OptionJustify, TextAlignment::Justify}};
    // toggled fires on the button being cleared as well as on the one being chosen. Acting only on
    // selected writes OptionA once per change.
    for (const auto &[button, alignment] : alignments) {
        connect(button, &QRadioButton::toggled, this, [this, alignment = alignment](bool selected) {
            if (!selected)
                return;
            m_ctx.session().OptionA = alignment;
            m_ctx.commitPanel();
        });
    }
    const std::pair<QRadioButton *, StackingOrder> orders[] = {
        {OptionTop, StackingOrder::Top}, {OptionMiddle, StackingOrder::Middle}, {OptionBottom, StackingOrder::Bottom}};
    for (const auto &[button, order] : orders) {
        connect(button, &QRadioButton::toggled, this, [this, order = order](bool selected) {
            if (!selected)
                return;
            m_ctx.session().OptionZ = order;
            m_ctx.commitPanel();
        });
    }

    connect(CheckTransparent, &QCheckBox::toggled, this, &TextBoxPanel::transparentClicked);
    connect(CheckScroll, &QCheckBox::toggled, this, [this] { m_ctx.commitPanel(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        m_ctx.commitPanel();
        hide();
    });
    // pressed comes before clicked. It records whether the preview was showing and closes it, so
    // that fontCommand can bring it back afterwards.
    connect(CmdFont, &QPushButton::pressed, this, [this] {
        EditSession &session = m_ctx.session();
        session.CopyBrowserActive = session.BrowserActive;
        m_ctx.closePreview();
    });
    connect(CmdFont, &QPushButton::clicked, this, &TextBoxPanel::fontCommand);
    connect(CmdFontColor, &QPushButton::clicked, this, [this] { colourCommand(ColourTarget::Font); });
    connect(CmdBorderColor, &QPushButton::clicked, this, [this] { colourCommand(ColourTarget::TextBoxBorder); });
    connect(CmdbackgroundColor, &QPushButton::clicked, this,
            [this] { colourCommand(ColourTarget::TextBoxBackground); });
    for (QPushButton *b : {CmdCopy, CmdPaste}) {
        // The preview must not rebuild between the press and the end of the command.
        connect(b, &QPushButton::pressed, this, [this] { m_ctx.previewTimer()->stop(); });
        // The timer stopped on the press is started again only on the path where no text box is
        // selected.
        connect(b, &QPushButton::clicked, this, [this, b] { copyOrPaste(b == CmdPaste); });
    }
    LabelContent->installEventFilter(
        new DoubleClickFilter(LabelContent, [this] { m_ctx.childWindow<StoryEditor>().openFromContentLabel(); }));
}

void TextBoxPanel::positionChanged(QScrollBar *bar, int v, bool finished)
{
    // Runs before any box is moved, whether or not a box is selected.
    m_ctx.pinCanvas();
    const int n = m_ctx.session().TextImageIdent;
    // A deleted (or never added) slot stays parked: the bars move no box then.
    if (isTextSlot(n) && m_ctx.doc().TextBoxActive[n]) {
        CanvasView &canvas = m_ctx.canvasView();
        if (bar == HSTop)
            canvas.setBoxTop(n, v);
        else if (bar == HSLeft)
            canvas.setBoxLeft(n, v);
        else if (bar == HSHeight)
            canvas.setBoxHeight(n, v);
        else
            canvas.setBoxWidth(n, v);
    }
    QLabel *shown = bar == HSTop ? Labeltopmm : bar == HSLeft ? LabelLeftmm : bar == HSHeight ? LabelHeightmm : LabelWidthmm;
    // The label is worked out from the bar value. showSelectedBox later overwrites it with the
    // stored text.
    shown->setText(mmLabel(CanvasToHalfMm(v)));
    // Only a finished change (valueChanged) commits; a thumb drag alone does not.
    if (finished)
        m_ctx.commitPanel();
}

void TextBoxPanel::transparentClicked(bool checked)
{
    // A transparent box has no background colour to edit, so the button is disabled and the swatch
    // hidden.
    CmdbackgroundColor->setEnabled(!checked);
    ShapeBackground->setVisible(!checked);
    if (checked)
        m_ctx.unloadChildWindow<ColourMixer>();
    m_ctx.commitPanel();
}

void TextBoxPanel::colourCommand(ColourTarget target)
{
    ColourMixer::openFor(m_ctx, target);
}

void TextBoxPanel::copyOrPaste(bool paste)
{
    EditSession &session = m_ctx.session();
    // Copying and pasting need a selected text slot; otherwise the preview is closed while the
    // warning is shown.
    if (isTextSlot(session.TextImageIdent)) {
        if (paste) {
            pasteTextProperties();
            m_ctx.commitPanel();
        } else {
            m_ctx.copyTextProperties();
        }
        return;
    }
    m_ctx.closePreview();
    m_ctx.services().messageBox(this,
                                paste ? QStringLiteral("You must first select a text box\r\nto paste properties to.")
                                      : QStringLiteral("You must first select a text box\r\nto copy properties from."),
                                QStringLiteral("Text Box Not Selected"), MsgIcon::Warning);
    m_ctx.previewTimer()->start();
}

void TextBoxPanel::fontCommand()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    setCursor(Qt::WaitCursor);
    // cancelFails and BothFonts are set on each call, before chooseFont runs.
    m_fontDialog.cancelFails = true;
    m_fontDialog.flags = DialogRequest::BothFonts;
    if (m_fontDialog.chooseFont()) {
        const double size = singleValue(m_fontDialog.fontSize);
        RtfFont->setText(m_fontDialog.fontFamily);
        LabelFont->setText(PlainNumberText(size) + QStringLiteral(" pt"));
        RtfFont->setSampleFont(m_fontDialog.fontFamily, sampleFontSize(size), m_fontDialog.bold,
                               m_fontDialog.italic);
        const int n = session.TextImageIdent;
        // Bold and italic go straight into the document only for a text slot. Family and size
        // reach it through commitPanel.
        if (isTextSlot(n)) {
            d.FontItalicSet[n] = m_fontDialog.italic;
            d.FontBoldSet[n] = m_fontDialog.bold;
        }
        m_ctx.commitPanel();
        // Reloads the controls from the document, so the sample shows what was actually stored.
        showSelectedBox();
    }
    // The wait cursor is removed whether the dialog was accepted or cancelled.
    unsetCursor();
    // The preview the press closed comes back, showing the new font.
    if (session.CopyBrowserActive) {
        session.Wpreview = true;
        m_ctx.livePreview().refresh();
    }
}

QString TextBoxPanel::sampleFontName() const { return RtfFont->font().family(); }
bool TextBoxPanel::sampleItalic() const { return RtfFont->font().italic(); }
bool TextBoxPanel::sampleBold() const { return RtfFont->font().bold(); }

// Bold and italic are read back from the sample, so only the family and size change.
void TextBoxPanel::setSampleFamily(const QString &family, double pointSize)
{
    RtfFont->setSampleFont(family, pointSize, sampleBold(), sampleItalic());
}

void TextBoxPanel::colourSample(int red, int green, int blue)
{
    // Colours every character of the sample, then puts the selection back at the start.
    RtfFont->selectAll();
    RtfFont->setSelectionColour(QColor(red, green, blue));
    RtfFont->setSelectionStart(0);
}

void TextBoxPanel::selectAlignment(const QString &stored)
{
    const auto alignment = alignmentOf(stored);
    // A stored value alignmentOf cannot read leaves the buttons as they were.
    if (!alignment)
        return;
    // setChecked fires toggled, and that handler writes session.OptionA and commits.
    switch (*alignment) {
    case TextAlignment::Left: OptionLeft->setChecked(true); break;
    case TextAlignment::Centre: OptionCentre->setChecked(true); break;
    case TextAlignment::Right: OptionRight->setChecked(true); break;
    case TextAlignment::Justify: OptionJustify->setChecked(true); break;
    }
}

void TextBoxPanel::selectOrder(const QString &stored)
{
    const auto order = stackingOrderOf(stored);
    // Unrecognised stored text changes nothing; a recognised one commits through the button's
    // toggled handler.
    if (!order)
        return;
    switch (*order) {
    case StackingOrder::Top: OptionTop->setChecked(true); break;
    case StackingOrder::Middle: OptionMiddle->setChecked(true); break;
    case StackingOrder::Bottom: OptionBottom->setChecked(true); break;
    }
}

void TextBoxPanel::showBackground(bool coloured, int red, int green, int blue)
{
    if (coloured) {
        ShapeBackground->show();
        CmdbackgroundColor->setEnabled(true);
        ShapeBackground->setColour(QColor(red, green, blue));
        // Clearing the check runs transparentClicked(false), which enables the button and shows
        // the swatch again before committing.
        CheckTransparent->setChecked(false);
    } else {
        // Checking the box runs transparentClicked(true), which unloads the mixer and commits.
        // That happens only if the box was not checked already.
        CheckTransparent->setChecked(true);
        CmdbackgroundColor->setEnabled(false);
        ShapeBackground->hide();
    }
}

void TextBoxPanel::finishSample()
{
    EditSession &session = m_ctx.session();
    m_fontDialog.fontFamily = sampleFontName();
    m_fontDialog.fontSize = float(session.FFontSize);
    // Only the exact words "italic" and "bold" count; any other stored style or weight gives a
    // regular sample.
    const bool italic = session.FontstyleTemp == QStringLiteral("italic");
    const bool bold = session.FontWeightTemp == QStringLiteral("bold");
    m_fontDialog.italic = italic;
    m_fontDialog.bold = bold;
    RtfFont->setSampleFont(sampleFontName(), RtfFont->font().pointSizeF(), bold, italic);
    RtfFont->setText(fontSampleText(sampleFontName(), bold, italic));
    colourSample(session.FontColourTempRed, session.FontColourTempGreen, session.FontColourTempBlue);
    // sampleBackgroundIsBlack decides on a black or white background from the text colour.
    RtfFont->setBackgroundColour(sampleBackgroundIsBlack(session.FontColourTempRed, session.FontColourTempGreen, session.FontColourTempBlue)
                              ? Qt::black
                              : Qt::white);
}

void TextBoxPanel::showSelectedBox()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    // Set for the whole fill, so followChange ignores changes announced while the controls are
    // loaded.
    fillingFromDocument = true;
    const int n = session.TextImageIdent;
    // With no active text slot selected, the bars and look stay as they are; only the sample is
    // rebuilt.
    if (isTextSlot(n) && d.TextBoxActive[n]) {
        CheckScroll->setChecked(d.HideScroll[n] == QStringLiteral("scroll"));
        const struct {
            QScrollBar *bar;
            QLabel *label;
            const QString &stored;
        } lengths[] = {
            {HSTop, Labeltopmm, d.Topmm[n]},
            {HSLeft, LabelLeftmm, d.Leftmm[n]},
            {HSHeight, LabelHeightmm, d.Heightmm[n]},
            {HSWidth, LabelWidthmm, d.Widthmm[n]},
        };
        for (const auto &l : lengths) {
            // Setting the bar runs positionChanged, which writes a worked-out label and commits.
            // The next line then replaces that label with the stored text.
            l.bar->setValue(MmToCanvas(readNumber(l.stored)));
            l.label->setText(l.stored.trimmed() + QStringLiteral(" mm"));
        }
        // loadLook also seeds the session's temporary font values, which finishSample reads next.
        loadLook(n);
    }
    finishSample();
    fillingFromDocument = false;
}

void TextBoxPanel::loadLook(int s)
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    RtfFont->setText(d.FontFamily[s]);
    // The session keeps the whole-number size, while the sample is drawn from the size as read.
    session.FFontSize = wholeFontSize(d.FontSize[s]);
    setSampleFamily(d.FontFamily[s], sampleFontSize(readNumber(d.FontSize[s])));
    session.FontstyleTemp = d.FontStyle[s];
    session.FontWeightTemp = d.FontWeight[s];
    // The sample is coloured with the document's colour, and the same values are copied into the
    // session's temporary colour.
    colourSample(d.FontColorRed[s], d.FontColorGreen[s], d.FontColorBlue[s]);
    session.FontColourTempRed = d.FontColorRed[s];
    session.FontColourTempGreen = d.FontColorGreen[s];
    session.FontColourTempBlue = d.FontColorBlue[s];
    LabelFont->setText(d.FontSize[s] + QStringLiteral(" pt"));
    // The document holds ems; multiplying by 20 gives bar steps. For example, 0.25 em becomes bar
    // value 5.
    HSLetterSpacing->setValue(int(roundHalfToEven(readNumber(d.LetterSpacing[s]) * 20)));
    const QString caption = letterSpacingCaption(d.LetterSpacing[s]);
    // The bar's own label text is replaced with the caption, and the caption "00 em" is shown as
    // "0 em".
    LabelLetterSpaceem->setText(caption == QStringLiteral("00 em") ? QStringLiteral("0 em") : caption);
    // Stored percent divided by 5 gives the bar value: "122" becomes 24.4, which rounds to 24. The
    // label below still shows "122 %".
    HSLineSpace->setValue(int(roundHalfToEven(readNumber(d.LineHeight[s]) / 5)));
    LabelLinePercent->setText(d.LineHeight[s] + QStringLiteral(" %"));
    selectAlignment(d.TextAlign[s]);
    ShapeBorder->setColour(QColor(d.BorderColorRed[s], d.BorderColorGreen[s], d.BorderColorBlue[s]));
    // Border and padding are stored in millimetres and doubled for the half-millimetre bars. Their
    // labels come from the bars' own handler.
    HSBorderWidth->setValue(int(roundHalfToEven(readNumber(d.BorderWidth[s]) * 2)));
    HSPadding->setValue(int(roundHalfToEven(readNumber(d.Padding[s]) * 2)));
    // Any BackColor other than "transparent" counts as coloured.
    showBackground(d.BackColor[s] != QStringLiteral("transparent"), d.BackColorRed[s],
                   d.BackColorGreen[s], d.BackColorBlue[s]);
    selectOrder(d.Zorder[s]);
}

void TextBoxPanel::reset(PanelReset why)
{
    // The flag is restored rather than cleared, so a reset run during showSelectedBox does not end
    // that fill early.
    const bool wasFilling = fillingFromDocument;
    fillingFromDocument = true;
    // On first use the position bars keep the values they were built with.
    if (why != PanelReset::FirstUse)
        placeBarsAtStart();
    showNeutralLook();
    showNeutralSample(why);
    if (why == PanelReset::NewPage)
        forgetLastPage();
    fillingFromDocument = wasFilling;
}

void TextBoxPanel::placeBarsAtStart()
{
    HSLeft->setValue(4);
    HSTop->setValue(4);
}

void TextBoxPanel::showNeutralLook()
{
    HSHeight->setValue(90);
    HSWidth->setValue(90);
    LabelBordermm->setText(QStringLiteral("0 mm"));
    LabelPaddingmm->setText(QStringLiteral("0 mm"));
    HSBorderWidth->setValue(0);
    // The border swatch takes the panel's own background colour, which makes it look empty.
    ShapeBorder->setColour(content()->palette().color(QPalette::Window));
    HSPadding->setValue(0);
    HSLineSpace->setValue(24);
    HSLetterSpacing->setValue(0);
    OptionLeft->setChecked(true);
    OptionMiddle->setChecked(true);
    CheckTransparent->setChecked(true);
    // Repeated here because checking a box that is already checked emits no toggled, so
    // transparentClicked would not run.
    CmdbackgroundColor->setEnabled(false);
    ShapeBackground->hide();
}

void TextBoxPanel::showNeutralSample(PanelReset why)
{
    // A new page also resets the sample's background, font and colour. The other reasons keep the
    // colours.
    if (why == PanelReset::NewPage) {
        RtfFont->setBackgroundColour(Qt::white);
        RtfFont->setSampleFont(QStringLiteral("Times New Roman"), 10, false, false);
        RtfFont->setText(QStringLiteral("Times New Roman (Regular)"));
        colourSample(0, 0, 0);
        return;
    }
    // The sample keeps its colours; the name alone says the font is neutral.
    // A delete with no text box selected deletes nothing and leaves the
    // sample's font as it was.
    RtfFont->setText(QStringLiteral("Times New Roman"));
    // With no text slot selected, a deleted box leaves the sample's font as it was.
    if (why == PanelReset::DeletedBox && isTextSlot(m_ctx.session().TextImageIdent))
        RtfFont->setSampleFont(QStringLiteral("Times New Roman"), 10, false, false);
}

void TextBoxPanel::forgetLastPage()
{
    const QColor panelColour = content()->palette().color(QPalette::Window);
    CheckScroll->setChecked(false);
    LabelFont->setText(QStringLiteral("8 pt"));
    m_fontDialog.fontSize = 10;
    m_fontDialog.italic = false;
    m_fontDialog.bold = false;
    m_fontDialog.fontFamily = QStringLiteral("Times New Roman");
    LabelContent->setText(QString());
    LabelLeftmm->setText(QStringLiteral("2 mm"));
    Labeltopmm->setText(QStringLiteral("2 mm"));
    LabelHeightmm->setText(QStringLiteral("40 mm"));
    LabelWidthmm->setText(QStringLiteral("40 mm"));
    // The swatch is hidden, but it takes the panel colour so that a later show does not display
    // the last page's box colour.
    ShapeBackground->setColour(panelColour);
}

void TextBoxPanel::initialState()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    // Set here too: a button that is selected already runs no handling.
    session.OptionA = TextAlignment::Left;
    session.OptionZ = StackingOrder::Middle;
    reset(PanelReset::FirstUse);
    // Before any file was read the boxes start transparent; a file's
    // backgrounds stay as they were read.
    if (!session.Loadingfile)
        for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
            d.BackColor[n] = QStringLiteral("transparent");
}

// Reacts only to box changes for the selected, active text slot, and never during a fill from the
// document.
void TextBoxPanel::followChange(const PageChange &change)
{
    const PageDocument &d = m_ctx.doc();
    const int n = change.slot;
    if (change.part != ChangedPart::Box || fillingFromDocument || n != m_ctx.session().TextImageIdent
        || !isTextSlot(n) || !d.TextBoxActive[n])
        return;
    const int red = d.FontColorRed[n], green = d.FontColorGreen[n], blue = d.FontColorBlue[n];
    colourSample(red, green, blue);
    RtfFont->setBackgroundColour(sampleBackgroundIsBlack(red, green, blue) ? Qt::black : Qt::white);
    ShapeBorder->setColour(QColor(d.BorderColorRed[n], d.BorderColorGreen[n], d.BorderColorBlue[n]));
    // A transparent box keeps its hidden swatch untouched.
    if (!CheckTransparent->isChecked())
        ShapeBackground->setColour(QColor(d.BackColorRed[n], d.BackColorGreen[n], d.BackColorBlue[n]));
}

TextBoxPanelValues TextBoxPanel::values() const
{
    TextBoxPanelValues v;
    v.checkScroll = CheckScroll->isChecked();
    v.checkTransparent = CheckTransparent->isChecked();
    v.hsTop = HSTop->value();
    v.hsLeft = HSLeft->value();
    v.hsHeight = HSHeight->value();
    v.hsWidth = HSWidth->value();
    v.hsLetterSpacing = HSLetterSpacing->value();
    v.hsLineSpace = HSLineSpace->value();
    v.hsBorderWidth = HSBorderWidth->value();
    v.hsPadding = HSPadding->value();
    // Font name and size come from the font dialog state, not from the sample box.
    v.fontName = m_fontDialog.fontFamily;
    v.fontSize = m_fontDialog.fontSize;
    v.alignment = m_ctx.session().OptionA;
    v.order = m_ctx.session().OptionZ;
    return v;
}

void TextBoxPanel::setContentCaption(const QString &storyTemp)
{
    // A typed bar is kept as "&#124;"; the label shows it as the editor does.
    LabelContent->setText(storyForEditor(storyTemp));
}

} // namespace velmora
