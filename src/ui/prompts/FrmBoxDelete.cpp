/*
 * Asks whether to delete the selected text box and, on Yes, removes it from the canvas and the
 * document. open() places the window relative to the canvas, closes the image's delete question
 * and the global move window, and puts the focus on Yes. Yes runs deleteSelectedBox() and then
 * close(); Cancel only closes. The box to delete is the slot held in the session's TextImageIdent.
 */
#include "ui/prompts/FrmBoxDelete.h"

#include "ui/widgets/RichTextBox.h"
#include "ui/shell/MainWindow.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "ui/prompts/FrmImageDelete.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/panels/TextBoxPanel.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {

FrmBoxDelete::FrmBoxDelete(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmBoxDelete"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Delete Text Box "));
    setFixedSizeTwips(3975, 1140);
    LabelDelete = new QLabel(QStringLiteral("Do you wish to delete this text box? "), content());
    LabelDelete->setObjectName(QStringLiteral("LabelDelete"));
    LabelDelete->setGeometry(twipsRect(480, 240, 3375, 495));
    LabelDelete->setFont(QFont(QStringLiteral("MS Sans Serif"), 9.75));
    CmdYes = new QPushButton(QStringLiteral("&Yes"), content());
    CmdYes->setObjectName(QStringLiteral("CmdYes"));
    CmdYes->setGeometry(twipsRect(480, 720, 855, 315));
    CmdYes->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), content());
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twipsRect(2520, 720, 855, 315));
    CmdCancel->setToolTip(QStringLiteral("Do not delete selected text box"));
    connect(CmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // The deletion runs first and close() last, so the box is gone before the window unloads.
    connect(CmdYes, &QPushButton::clicked, this, [this] {
        deleteSelectedBox();
        close();
    });
}

void FrmBoxDelete::open()
{
    const CanvasWindow &canvas = m_ctx.canvas();
    // 1500 twips right of and 4000 twips below the canvas's own top left corner.
    moveTwips(canvas.leftTwips() + 1500, canvas.topTwips() + 4000);
    // Only one delete question on screen, and no global move under it.
    m_ctx.unloadChildWindow<FrmImageDelete>();
    m_ctx.unloadChildWindow<GlobalMoveWindow>();
    showInFront();
    CmdYes->setFocus();
}

void FrmBoxDelete::deleteSelectedBox()
{
    // The text box panel is reset before the slot check, so it is reset even when the selection is
    // not a text slot.
    m_ctx.childWindow<TextBoxPanel>().reset();
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    const int n = session.TextImageIdent;
    if (!isTextSlot(n))
        return;
    // The box is parked off the page before the slot's document values are changed.
    m_ctx.canvas().parkBox(n);
    applyDeletedTextSlotValues(d, n);
}

} // namespace velmora
