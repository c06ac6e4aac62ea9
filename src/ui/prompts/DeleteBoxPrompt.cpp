/*
 * Builds and runs the delete question for either kind of box. The constructor takes its window
 * name, caption, label name, question and Cancel tip from textsFor, lays out one label and two
 * buttons in twips, and wires Cancel to close and Yes to deleteSelectedBox. open places the window
 * relative to the canvas, unloads the other kind's question and the global move window, and shows
 * it with focus on the answer Enter should give. On Yes, the panel of the prompt's kind is reset;
 * when the selected slot is of that kind, its canvas box is parked and the slot gets an unused
 * slot's values through a presence change.
 */
#include "ui/prompts/DeleteBoxPrompt.h"

#include "ui/shell/CanvasView.h"
#include "ui/shell/WindowContext.h"
#include "ui/widgets/RichTextBox.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "core/document/EditSession.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "core/rules/PanelCommit.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {

namespace {

// The strings of one kind of question, as Latin-1 literals; the constructor reads them twice, once
// for the base window's name and once in its body.
struct PromptTexts {
    const char *windowName;
    const char *caption;
    const char *labelName;
    const char *question;
    const char *cancelTip;
};

// Any kind other than BoxKind::Text gets the image question's strings.
PromptTexts textsFor(BoxKind kind)
{
    if (kind == BoxKind::Text)
        return {"FrmBoxDelete", "Delete Text Box ", "LabelDelete", "Do you wish to delete this text box? ",
                "Do not delete selected text box"};
    return {"FrmImageDelete", "Delete Image", "LabelImageDelete", "Do you wish to delete this image?",
            "Do not delete selected image"};
}

} // namespace

DeleteBoxPrompt::DeleteBoxPrompt(WindowContext &ctx, BoxKind kind)
    : ChildWindow(ctx, QString::fromLatin1(textsFor(kind).windowName), Frame::FixedSingle), m_kind(kind)
{
    const PromptTexts texts = textsFor(kind);
    setWindowTitle(QString::fromLatin1(texts.caption));
    setFixedSizeTwips(3975, 1140);
    question = new QLabel(QString::fromLatin1(texts.question), content());
    question->setObjectName(QString::fromLatin1(texts.labelName));
    question->setGeometry(twipsRect(480, 240, 3375, 495));
    question->setFont(QFont(QStringLiteral("MS Sans Serif"), 9.75));
    CmdYes = new QPushButton(QStringLiteral("&Yes"), content());
    CmdYes->setObjectName(QStringLiteral("CmdYes"));
    CmdYes->setGeometry(twipsRect(480, 720, 855, 315));
    // Enter answers Yes only to the text box's question; the image's
    // question starts on Cancel.
    if (kind == BoxKind::Text)
        CmdYes->setDefault(true);
    else
        CmdYes->setAutoDefault(false);
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), content());
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twipsRect(2520, 720, 855, 315));
    CmdCancel->setToolTip(QString::fromLatin1(texts.cancelTip));
    connect(CmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(CmdYes, &QPushButton::clicked, this, &DeleteBoxPrompt::deleteSelectedBox);
}

void DeleteBoxPrompt::open()
{
    const CanvasWindow &canvas = m_ctx.canvas();
    // The question sits 1500 twips right of and 4000 twips below the canvas window's top-left
    // corner.
    moveTwips(canvas.leftTwips() + 1500, canvas.topTwips() + 4000);
    // Only one delete question on screen, and no global move under it.
    unloadOtherPrompt();
    m_ctx.unloadChildWindow<GlobalMoveWindow>();
    showInFront();
    (m_kind == BoxKind::Text ? CmdYes : CmdCancel)->setFocus();
}

void DeleteBoxPrompt::unloadOtherPrompt()
{
    if (m_kind == BoxKind::Text)
        m_ctx.unloadChildWindow<DeleteImageBoxPrompt>();
    else
        m_ctx.unloadChildWindow<DeleteTextBoxPrompt>();
}

void DeleteBoxPrompt::deleteSelectedBox()
{
    if (m_kind == BoxKind::Text) {
        deleteTextBox();
        close();
    } else {
        deleteImageBox();
        close();
        // Nothing is selected once the image is gone.
        m_ctx.session().TextImageIdent = 0;
    }
}

void DeleteBoxPrompt::deleteTextBox()
{
    // The panel is reset before the slot check, so it shows the deleted-box state even when the
    // selected slot is not a text slot and nothing else changes.
    m_ctx.childWindow<TextBoxPanel>().reset(PanelReset::DeletedBox);
    const int n = m_ctx.session().TextImageIdent;
    if (!isTextSlot(n))
        return;
    // The canvas box is parked first; the document then turns slot n into an unused text slot in
    // one presence change.
    m_ctx.canvasView().parkBox(n);
    m_ctx.changes().apply(PageChange::presence(n), [n](PageDocument &d) { applyDeletedTextSlotValues(d, n); });
}

void DeleteBoxPrompt::deleteImageBox()
{
    m_ctx.childWindow<ImageBoxPanel>().reset();
    const int n = m_ctx.session().TextImageIdent;
    if (!isImageSlot(n))
        return;
    CanvasView &canvas = m_ctx.canvasView();
    // The picture is cleared before the box is parked and shrunk, so no old image shows in the
    // emptied slot.
    canvas.clearBoxPicture(n);
    canvas.parkBox(n);
    // The next image added to this slot starts from the size of an empty box.
    canvas.setBoxHeight(n, 90);
    canvas.setBoxWidth(n, 90);
    m_ctx.changes().apply(PageChange::presence(n), [n](PageDocument &d) { applyDeletedImageSlotValues(d, n); });
}

} // namespace velmora
