/*
 * Asks whether to delete the selected image box and, on Yes, clears it from the canvas and the
 * document. open() places the window as the text box's question does, closes that question and the
 * global move window, and puts the focus on Cancel rather than Yes. deleteSelectedImage() works on
 * the slot held in the session's TextImageIdent. It then closes the window itself and clears that
 * selection.
 */
#include "ui/prompts/FrmImageDelete.h"

#include "ui/shell/MainWindow.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/prompts/FrmBoxDelete.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "core/document/EditSession.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/panels/ImageBoxPanel.h"
#include "core/rules/PanelCommit.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {

FrmImageDelete::FrmImageDelete(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmImageDelete"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Delete Image"));
    setFixedSizeTwips(3975, 1140);
    LabelImageDelete = new QLabel(QStringLiteral("Do you wish to delete this image?"), content());
    LabelImageDelete->setObjectName(QStringLiteral("LabelImageDelete"));
    LabelImageDelete->setGeometry(twipsRect(480, 240, 3375, 495));
    LabelImageDelete->setFont(QFont(QStringLiteral("MS Sans Serif"), 9.75));
    CmdYes = new QPushButton(QStringLiteral("&Yes"), content());
    CmdYes->setObjectName(QStringLiteral("CmdYes"));
    CmdYes->setGeometry(twipsRect(480, 720, 855, 315));
    // Unlike the text box's question, Yes is not made a default button here.
    CmdYes->setAutoDefault(false);
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), content());
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twipsRect(2520, 720, 855, 315));
    CmdCancel->setToolTip(QStringLiteral("Do not delete selected image"));
    connect(CmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(CmdYes, &QPushButton::clicked, this, &FrmImageDelete::deleteSelectedImage);
}

void FrmImageDelete::open()
{
    const CanvasWindow &canvas = m_ctx.canvas();
    moveTwips(canvas.leftTwips() + 1500, canvas.topTwips() + 4000);
    // Only one delete question on screen, and no global move under it.
    m_ctx.unloadChildWindow<FrmBoxDelete>();
    m_ctx.unloadChildWindow<GlobalMoveWindow>();
    showInFront();
    CmdCancel->setFocus();
}

void FrmImageDelete::deleteSelectedImage()
{
    // The image panel is reset whatever the slot is, even when nothing gets deleted.
    m_ctx.childWindow<ImageBoxPanel>().initialValuesAfterDelete();
    EditSession &session = m_ctx.session();
    const int n = session.TextImageIdent;
    if (isImageSlot(n)) {
        // The canvas box is changed in a fixed order: its picture is emptied, it is parked, and
        // then it is sized 90 by 90. The document is changed last, through the change list, under
        // the slot's presence change.
        CanvasImage *box = m_ctx.canvas().boxImage(n);
        box->setPicture(QPixmap());
        m_ctx.canvas().parkBox(n);
        box->setHeight(90);
        box->setWidth(90);
        m_ctx.changes().apply(PageChange::presence(n), [n](PageDocument &d) { applyDeletedImageSlotValues(d, n); });
    }
    // Closing and the clearing of TextImageIdent happen on every path, so after Yes no slot stays
    // selected even when the selection was not an image slot.
    close();
    session.TextImageIdent = 0;
}

} // namespace velmora
