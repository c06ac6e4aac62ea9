/*
 * Asks whether to delete the selected image and, on Yes, clears its picture and takes its box off
 * the page. It follows the text-box question, except that the focus starts on Cancel and Yes is
 * not auto-default. deleteSelectedImage closes the window itself and then sets TextImageIdent to
 * 0, so after any Yes the selection is cleared. open closes the text-box question and the global
 * move window first, so only one delete question is ever on screen.
 */
#include "canvas/FrmImageDelete.h"

#include "app/frmMDI.h"
#include "canvas/CanvasImage.h"
#include "canvas/FrmBoxDelete.h"
#include "canvas/FrmCanvas.h"
#include "canvas/FrmGlobal.h"
#include "model/PageDocument.h"
#include "model/Units.h"
#include "panels/FrmImagePos.h"
#include "panels/ModelUpdate.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {

FrmImageDelete::FrmImageDelete(frmMDI &mdi) : MdiChild(mdi, QStringLiteral("FrmImageDelete"), Frame::FixedSingle)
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
    CmdYes->setAutoDefault(false);
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), content());
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twipsRect(2520, 720, 855, 315));
    CmdCancel->setToolTip(QStringLiteral("Do not delete selected image"));
    connect(CmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // No lambda is needed here, because deleteSelectedImage closes the window on every path.
    connect(CmdYes, &QPushButton::clicked, this, &FrmImageDelete::deleteSelectedImage);
}

void FrmImageDelete::open()
{
    const FrmCanvas &canvas = m_mdi.canvas();
    moveTwips(canvas.leftTwips() + 1500, canvas.topTwips() + 4000);
    // Only one delete question on screen, and no global move under it.
    m_mdi.unloadChildWindow<FrmBoxDelete>();
    m_mdi.unloadChildWindow<FrmGlobal>();
    showInFront();
    // Starting on Cancel means a stray Enter or Space does not delete the image.
    CmdCancel->setFocus();
}

void FrmImageDelete::deleteSelectedImage()
{
    // childWindow creates the image panel when it is not loaded, so its reset always takes place,
    // even for a slot that is not an image.
    m_mdi.childWindow<FrmImagePos>().initialValuesAfterDelete();
    PageDocument &d = m_mdi.doc();
    const int n = d.TextImageIdent;
    if (isImageSlot(n)) {
        CanvasImage *box = m_mdi.canvas().boxImage(n);
        // The picture is cleared through the same pointer that later takes the 90 by 90 size, so
        // the parked box is left empty at its starting size.
        box->setPicture(QPixmap());
        m_mdi.canvas().parkBox(n);
        box->setHeight(90);
        box->setWidth(90);
        applyDeletedImageSlotValues(d, n);
    }
    // The window closes whether or not the slot was an image slot.
    close();
    // The selection is cleared only after close, so no unload step sees it already at 0.
    d.TextImageIdent = 0;
}

} // namespace velmora
