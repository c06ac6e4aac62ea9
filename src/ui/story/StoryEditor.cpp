/*
 * Runs the story editor window: the constructor builds the buttons, the find box and the editing
 * area, wires each button to one handler, and watches the content widget, the editing area and the
 * find box through one event filter. Resizes of the content lay the controls out from the bottom
 * edge and snap a too small window back. Focus in the editing area or the find box stops the
 * shared preview timer. Every text command works on a StoryBuffer through RichTextBox1->onBuffer,
 * and most handlers then give the focus back to the editing area. Refused commands and failed
 * searches open a freshly loaded NoticeWindow.
 */
#include "ui/story/StoryEditor.h"

#include "core/document/PageChanges.h"
#include "ui/prompts/NoticeWindow.h"
#include "ui/shell/PlatformServices.h"
#include "ui/widgets/RichTextBox.h"
#include "ui/shell/WindowContext.h"
#include "core/document/EditSession.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/panels/TextBoxPanel.h"
#include "core/story/StoryBuffer.h"
#include "core/story/StoryMarkup.h"
#include "ui/story/StoryPictures.h"
#include "core/story/StoryPlace.h"
#include "core/story/TagColouring.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace velmora {

namespace {

// Height shared by every button, both in its first place here and in the bottom rows of
// layoutControls.
constexpr int ButtonHeight = 22;
// The find box's place and laid-out width; a narrower window narrows it.
constexpr int FindBoxLeft = 251;
constexpr int FindBoxWidth = 228;
// The inner width the button rows need: the widest rows end at 342 pixels,
// and the editor keeps its margin of 3 on the right.
constexpr int ButtonRowsWidth = 345;

// Makes a button that is a child of parent and carries the given object name; the caller places
// it.
QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Sets all three face flags on the button's own font, so a false clears a flag the font may
// already carry.
void setFace(QPushButton *b, bool bold, bool italic, bool underline)
{
    QFont f = b->font();
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    b->setFont(f);
}

} // namespace

// The controls are built and wired before the content filter goes in, so no resize can reach
// layoutControls while its pointers are still unset.
StoryEditor::StoryEditor(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmStory"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Story Editor "));
    buildControls();
    connectHandlers();
    content()->installEventFilter(this);
    // Load: the window's place and size.
    moveTwips(200, 200);
    // The size is given in twips and converted to pixels, as the place above is.
    resize(twipsToPixels(7400), twipsToPixels(9900));
}

void StoryEditor::buildControls()
{
    QWidget *c = content();
    CmdCut = button("CmdCut", QStringLiteral("&Cut"), c);
    CmdCut->setGeometry(4, 4, 57, ButtonHeight);
    CmdCopy = button("CmdCopy", QStringLiteral("Cop&y"), c);
    CmdCopy->setGeometry(66, 4, 57, ButtonHeight);
    CmdPaste = button("CmdPaste", QStringLiteral("&Paste"), c);
    CmdPaste->setGeometry(128, 4, 57, ButtonHeight);
    // The find button shows only the drawn lens, so its tooltip is the one description of it.
    CmdFind = button("CmdFind", QString(), c);
    CmdFind->setGeometry(190, 4, 57, ButtonHeight);
    CmdFind->setIcon(findPicture());
    CmdFind->setToolTip(QStringLiteral("Locate text entered in adjacent box"));
    Text1 = new QLineEdit(c);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Sits at the top edge of the content and is taller than the buttons; layoutControls later
    // narrows it to fit the window.
    Text1->setGeometry(FindBoxLeft, 0, FindBoxWidth, 28);

    // The editing area gets no geometry here; layoutControls sizes it on each resize of the
    // content.
    RichTextBox1 = new RichTextBox(c);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setToolTip(QStringLiteral("Double click a text box to load existing content"));

    CmdBold = button("CmdBold", QStringLiteral("Bol&d"), c);
    setFace(CmdBold, true, false, false);
    CmdItalic = button("CmdItalic", QStringLiteral("&Italic"), c);
    setFace(CmdItalic, false, true, false);
    CmdboldItalic = button("CmdboldItalic", QStringLiteral("&B + I"), c);
    setFace(CmdboldItalic, true, true, false);
    CmdboldItalic->setToolTip(QStringLiteral("Bold and italic "));
    CmdUnderline = button("CmdUnderline", QStringLiteral("&Underline"), c);
    setFace(CmdUnderline, false, false, true);
    CmdBreak = button("CmdBreak", QStringLiteral("B&reak"), c);
    CmdBreak->setToolTip(QStringLiteral("Force a \"carriage return\"  "));
    CmdPara = button("CmdPara", QStringLiteral("&New Para"), c);
    CmdPara->setToolTip(QStringLiteral("Insert a paragraph separator"));

    CmdLeftWrap = button("CmdLeftWrap", QStringLiteral("Left &Wrap"), c);
    CmdrightWrap = button("CmdrightWrap", QStringLiteral("Ri&ght Wrap"), c);
    CmdDblSpace = button("CmdDblSpace", QStringLiteral("D&ouble Space"), c);
    CmdSubscript = button("CmdSubscript", QStringLiteral("Subscrip&t"), c);
    CmdSuperscript = button("CmdSuperscript", QStringLiteral("Sup&erscript"), c);

    // One button per symbol, each showing its character as a drawn icon; the loop index is the
    // symbol number given to symbolCharacter here and to InsertSymbol on a click.
    for (int i = 0; i < SymbolCount; ++i) {
        QPushButton *b = button("CmdSymbol", QString(), c);
        // Replaces the name the helper set, so each symbol button's name carries its index, for
        // example CmdSymbol(3).
        b->setObjectName(QStringLiteral("CmdSymbol(%1)").arg(i));
        b->setIcon(symbolPicture(symbolCharacter(i)));
        b->setIconSize(QSize(16, 16));
        // With only an icon on the button, the character itself becomes its accessible name.
        b->setAccessibleName(symbolCharacter(i));
        b->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid gray; }"
                                        "QPushButton:pressed { background: #dde; }"));
        CmdSymbol[size_t(i)] = b;
    }

    CmdLink = button("CmdLink", QStringLiteral("&Hyperlink"), c);
    CmdSubHead = button("CmdSubHead", QStringLiteral("Sub-He&ading "), c);
    CmdSubHead->setToolTip(QStringLiteral("Make the selected text a sub-heading"));
    CmdPlace = button("CmdPlace", QStringLiteral("P&lace Text"), c);
    CmdPlace->setToolTip(QStringLiteral("Place text into the selected text box "));
    CmdClose = button("CmdClose", QStringLiteral("Clo&se"), c);
    CmdClose->setDefault(true);
}

void StoryEditor::connectHandlers()
{
    // Each tag-wrapping button is paired with its WrapCommand; the lambda captures the command by
    // value because the array is gone once this function returns.
    const std::pair<QPushButton *, WrapCommand> wraps[] = {
        {CmdBold, WrapCommand::Bold},           {CmdItalic, WrapCommand::Italic},
        {CmdboldItalic, WrapCommand::BoldItalic}, {CmdUnderline, WrapCommand::Underline},
        {CmdSubscript, WrapCommand::Subscript}, {CmdSuperscript, WrapCommand::Superscript},
        {CmdSubHead, WrapCommand::SubHeading},  {CmdLink, WrapCommand::Hyperlink},
    };
    for (const auto &w : wraps)
        connect(w.first, &QPushButton::clicked, this, [this, command = w.second] { wrap(command); });
    const std::pair<QPushButton *, InsertCommand> inserts[] = {
        {CmdBreak, InsertCommand::Break},         {CmdPara, InsertCommand::NewPara},
        {CmdDblSpace, InsertCommand::DoubleSpace}, {CmdLeftWrap, InsertCommand::LeftWrap},
        {CmdrightWrap, InsertCommand::RightWrap},
    };
    for (const auto &i : inserts)
        connect(i.first, &QPushButton::clicked, this, [this, command = i.second] { insert(command); });
    // The symbol index is captured by value for the same reason.
    for (int i = 0; i < SymbolCount; ++i)
        connect(CmdSymbol[size_t(i)], &QPushButton::clicked, this, [this, i] { insertSymbol(i); });

    connect(CmdCut, &QPushButton::clicked, this, &StoryEditor::cut);
    connect(CmdCopy, &QPushButton::clicked, this, &StoryEditor::copy);
    connect(CmdPaste, &QPushButton::clicked, this, &StoryEditor::paste);
    connect(CmdFind, &QPushButton::clicked, this, &StoryEditor::find);
    connect(CmdPlace, &QPushButton::clicked, this, &StoryEditor::place);
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);

    // The editing area and the find box report focus changes and key presses to eventFilter.
    RichTextBox1->installEventFilter(this);
    Text1->installEventFilter(this);
}

// Places every control for a content of w by h pixels. The button rows are anchored to the bottom
// edge, and each row value is its distance from that edge. For w = 345 the find box gets qMin(228,
// 345 - 252) = 93 pixels.
void StoryEditor::layoutControls(int w, int h)
{
    // The find box ends inside the window: at the smallest width it still
    // holds a word or two.
    Text1->setGeometry(FindBoxLeft, 0, qMin(FindBoxWidth, w - FindBoxLeft - 1), 28);
    // The editing area starts under the find box at 28 and is h - 130 tall, so it ends at h - 102,
    // just above the highest row at h - 99. For h = 400 that is y 28 to 298, with the Bold row at
    // 301. qMax keeps both sizes from going negative.
    RichTextBox1->setGeometry(3, 28, qMax(0, w - 6), qMax(0, h - 130));
    const struct { QPushButton *b; int row, left, width; } places[] = {
        {CmdBold, 99, 3, 41},       {CmdItalic, 99, 48, 49},     {CmdboldItalic, 99, 100, 49},
        {CmdUnderline, 99, 152, 65}, {CmdBreak, 99, 220, 54},     {CmdPara, 99, 277, 65},
        {CmdLeftWrap, 74, 3, 59},   {CmdrightWrap, 74, 65, 65},  {CmdDblSpace, 74, 133, 81},
        {CmdSubscript, 74, 217, 57}, {CmdSuperscript, 74, 277, 65},
        {CmdLink, 24, 3, 57},       {CmdSubHead, 24, 63, 73},    {CmdPlace, 24, 140, 134},
        {CmdClose, 24, 277, 65},
    };
    for (const auto &p : places)
        p.b->setGeometry(p.left, h - p.row, p.width, ButtonHeight);
    // Symbol buttons sit in one row at h - 49, spaced 24 pixels apart from x 5; symbol 3 starts at
    // 5 + 24 * 3 = 77.
    for (int i = 0; i < SymbolCount; ++i)
        CmdSymbol[size_t(i)]->setGeometry(5 + 24 * i, h - 49, 22, ButtonHeight);
}

// Handles content resizes (layout and snapping back), focus changes of the two editors (the
// preview timer) and key presses in the editing area (the typing rule). A content resize returns
// false after its own work; every other event goes on to ChildWindow::eventFilter.
bool StoryEditor::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == content() && type == QEvent::Resize) {
        const int w = content()->width();
        const int h = content()->height();
        // Minimised or tiny: nothing to lay out, and no snapping back.
        if (w < 30 || h < 30)
            return false;
        layoutControls(w, h);
        // Too narrow also when the frame leaves the button rows too little
        // room inside: the snapped width holds them whole.
        const int frameWidth = width() - w;
        // The window counts as too narrow when it is under 5145 twips wide or its content is under
        // 345 pixels; the height has its own limit of 3300 twips.
        const bool narrow = widthTwips() < 5145 || w < ButtonRowsWidth;
        if (narrow || heightTwips() < 3300) {
            // A narrow window snaps to the larger of 5345 twips and the button rows plus the
            // frame; with a frame of 8 pixels that is at least 353. The dimension that is within
            // its limit keeps its current size.
            const int snapWidth = narrow ? qMax(twipsToPixels(5345), ButtonRowsWidth + frameWidth) : width();
            const int snapHeight = heightTwips() < 3300 ? twipsToPixels(3300) : height();
            // After this resize has run its course.
            QTimer::singleShot(0, this, [this, snapWidth, snapHeight] { resize(snapWidth, snapHeight); });
        }
        // Returning false lets the content handle its own resize as usual.
        return false;
    }
    // Both editors stop the preview timer while they have the focus and start it again when they
    // lose it; m_timerHeld records which state is in force.
    if (watched == RichTextBox1 || watched == Text1) {
        if (type == QEvent::FocusIn)
            holdPreviewTimer(true);
        else if (type == QEvent::FocusOut)
            holdPreviewTimer(false);
    }
    if (watched == RichTextBox1 && type == QEvent::KeyPress) {
        // A typed character is plain black text, whatever the insertion
        // attributes were (underline is the one left as it is).
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Only real characters count. Text typed with Ctrl or Alt held is a shortcut, and besides
        // printable characters the carriage return and the tab also insert text.
        const bool character = !typed.isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && (typed.at(0).isPrint() || typed.at(0) == u'\r' || typed.at(0) == u'\t');
        // The filter runs before the editing area handles the key, so the rule is applied to the
        // buffer before the character goes in.
        if (character)
            RichTextBox1->onBuffer([](StoryBuffer &b) { applyTypingRule(b); });
    }
    return ChildWindow::eventFilter(watched, event);
}

void StoryEditor::holdPreviewTimer(bool hold)
{
    // The timer belongs to the window context and is shared with the rest of the program; starting
    // it again uses its own interval.
    QTimer *timer = m_ctx.previewTimer();
    if (hold) {
        timer->stop();
    } else {
        timer->start();
    }
    // Remembered so that unloadSteps can release a hold whose focus never went out.
    m_timerHeld = hold;
}

void StoryEditor::unloadSteps()
{
    // The editor may go with the focus still in it.
    if (m_timerHeld)
        holdPreviewTimer(false);
}

// F11 recolours the tags and is consumed; every other key goes to the base handling.
bool StoryEditor::keyDown(int keyCode)
{
    if (keyCode == KeyF11) {
        colourTags();
        return true;
    }
    return ChildWindow::keyDown(keyCode);
}

void StoryEditor::colourTags()
{
    // The wait cursor is shown on the viewport while the buffer is recoloured, and then the I-beam
    // comes back.
    RichTextBox1->viewport()->setCursor(Qt::WaitCursor);
    RichTextBox1->onBuffer([](StoryBuffer &b) { velmora::colourTags(b); });
    RichTextBox1->viewport()->setCursor(Qt::IBeamCursor);
}

// Wrap reports whether it accepted the selection and is given FVar to work with. On a refusal the
// default notice opens after the focus has gone back to the editing area.
void StoryEditor::wrap(WrapCommand command)
{
    bool accepted = true;
    RichTextBox1->onBuffer([&](StoryBuffer &b) { accepted = Wrap(b, command, &FVar); });
    RichTextBox1->setFocus(Qt::OtherFocusReason);
    if (!accepted)
        notice();
}

void StoryEditor::insert(InsertCommand command)
{
    RichTextBox1->onBuffer([command](StoryBuffer &b) { Insert(b, command); });
    RichTextBox1->setFocus(Qt::OtherFocusReason);
}

void StoryEditor::insertSymbol(int i)
{
    RichTextBox1->onBuffer([i](StoryBuffer &b) { InsertSymbol(b, i); });
    RichTextBox1->setFocus(Qt::OtherFocusReason);
}

// The selection is read first and checked, and a refused selection leaves both the clipboard and
// the text as they were. Otherwise the text goes to the clipboard through the platform services,
// and the selection is replaced by nothing.
void StoryEditor::cut()
{
    QString selected;
    RichTextBox1->onBuffer([&](StoryBuffer &b) { selected = b.selectedStoryText(); });
    if (isRefusedSelection(selected)) {
        notice();
        return;
    }
    m_ctx.services().setClipboardText(selected);
    RichTextBox1->onBuffer([](StoryBuffer &b) { b.replaceSelection(QString()); });
}

// Copy checks with its own rule, isRefusedCopy, and never changes the text.
void StoryEditor::copy()
{
    QString selected;
    RichTextBox1->onBuffer([&](StoryBuffer &b) { selected = b.selectedStoryText(); });
    if (isRefusedCopy(selected)) {
        notice();
        return;
    }
    m_ctx.services().setClipboardText(selected);
}

// The clipboard text replaces the selection. The caption goes back to the plain title, and the
// tags are recoloured so that the pasted text is coloured too.
void StoryEditor::paste()
{
    const QString text = m_ctx.services().clipboardText();
    RichTextBox1->onBuffer([&](StoryBuffer &b) { b.replaceSelection(text); });
    RichTextBox1->setFocus(Qt::OtherFocusReason);
    setWindowTitle(QStringLiteral("Story Editor"));
    colourTags();
}

// Searches the buffer for the find box's text; only a miss shows a notice, with its own caption
// and text.
void StoryEditor::find()
{
    bool found = false;
    const QString what = Text1->text();
    RichTextBox1->onBuffer([&](StoryBuffer &b) { found = DoFind(b, what); });
    if (!found)
        notice(QStringLiteral("  No Match"), QStringLiteral("Text not Found."));
}

// Builds the story from the selection and the whole text, then lets PlaceText put it into the box
// named by session.TextImageIdent.
void StoryEditor::place()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    QString story;
    RichTextBox1->onBuffer([&](StoryBuffer &b) { story = storyToPlace(b.selectedStoryText(), b.storyText()); });
    switch (PlaceText(d, session.TextImageIdent, story)) {
    // Only a placed story is announced as a change of that slot. A text panel that is already
    // loaded then shows the slot's StoryTemp as its content caption; the panel is not loaded for
    // this.
    case PlaceResult::Placed:
        m_ctx.changes().announce(PageChange::story(session.TextImageIdent));
        if (TextBoxPanel *panel = m_ctx.loadedChildWindow<TextBoxPanel>())
            panel->setContentCaption(d.StoryTemp[session.TextImageIdent]);
        break;
    case PlaceResult::NoBox:
        notice();
        break;
    // An image box takes no text and gets no notice.
    case PlaceResult::ImageBox:
        break;
    }
}

void StoryEditor::notice(const QString &caption, const QString &text)
{
    // A notice still open from before may carry other texts: each one starts
    // from a freshly loaded message window.
    m_ctx.unloadChildWindow<NoticeWindow>();
    NoticeWindow &msg = m_ctx.childWindow<NoticeWindow>();
    // An empty caption keeps the window's own default texts; a given caption also sets the message
    // text, even when that text is empty.
    if (!caption.isEmpty()) {
        msg.setWindowTitle(caption);
        msg.LblMsg()->setText(text);
    }
    // The notice opens at the editor's right edge, given in twips.
    msg.open(leftTwips() + widthTwips());
}

void StoryEditor::openFromMenu()
{
    disableMenuItemWhileLoaded(QStringLiteral("Story"));
    showInFront();
    RichTextBox1->setFocus(Qt::OtherFocusReason);
}

// The window is shown before its text is replaced. A loaded text panel is then lowered so that the
// editor stays in front of it.
void StoryEditor::openOnStory(const QString &storyTemp)
{
    disableMenuItemWhileLoaded(QStringLiteral("Story"));
    show();
    RichTextBox1->setText(storyForEditor(storyTemp));
    setWindowTitle(QStringLiteral("Story Editor - Text Box Contents"));
    showInFront();
    if (TextBoxPanel *panel = m_ctx.loadedChildWindow<TextBoxPanel>())
        panel->lower();
    RichTextBox1->setFocus(Qt::OtherFocusReason);
    colourTags();
}

void StoryEditor::openFromContentLabel()
{
    const PageDocument &d = m_ctx.doc();
    const EditSession &session = m_ctx.session();
    const int n = session.TextImageIdent;
    // When the selected slot is not a text slot, the call does nothing.
    if (!isTextSlot(n))
        return;
    // An empty story leaves the editor's text as it is, and the window is only shown and
    // recoloured; any other story is loaded from the slot's StoryTemp through openOnStory.
    if (isEmptyStory(d.Story[n])) {
        disableMenuItemWhileLoaded(QStringLiteral("Story"));
        show();
        colourTags();
        return;
    }
    openOnStory(d.StoryTemp[n]);
}

// Both go straight through to the editing area.
QString StoryEditor::storyText() const { return RichTextBox1->storyText(); }

void StoryEditor::setStoryText(const QString &text) { RichTextBox1->setText(text); }

} // namespace velmora
