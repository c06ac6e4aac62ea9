/*
 * Asks whether to delete the selected text box and, on Yes, takes it off the page. open places the
 * window relative to the canvas, first closing the image-delete question and the global move
 * window, then brings it to the front with the focus on Yes. Both buttons close the window; Yes
 * runs deleteSelectedBox first. Closing unloads the window, so the next boxDelete() builds it
 * afresh through childWindow.
 */
#include "canvas/FrmBoxDelete.h"

#include "app/RichTextBox.h"
#include "app/frmMDI.h"
#include "canvas/FrmCanvas.h"
#include "canvas/FrmGlobal.h"
#include "canvas/FrmImageDelete.h"
#include "model/PageDocument.h"
#include "model/Units.h"
#include "panels/FrmPosition.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {

FrmBoxDelete::FrmBoxDelete(frmMDI &mdi) : MdiChild(mdi, QStringLiteral("FrmBoxDelete"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Delete Text Box "));
    // Sizes and places are given in twips; setDefault makes Yes the button that Enter presses.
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
    // Yes closes the window even when deleteSelectedBox returned early because the selection was
    // not a text slot.
    connect(CmdYes, &QPushButton::clicked, this, [this] {
        deleteSelectedBox();
        close();
    });
}

void FrmBoxDelete::open()
{
    const FrmCanvas &canvas = m_mdi.canvas();
    // Placed at a fixed offset from the canvas's own top-left corner, so it follows the canvas
    // wherever it is pinned.
    moveTwips(canvas.leftTwips() + 1500, canvas.topTwips() + 4000);
    // Only one delete question on screen, and no global move under it.
    m_mdi.unloadChildWindow<FrmImageDelete>();
    m_mdi.unloadChildWindow<FrmGlobal>();
    showInFront();
    CmdYes->setFocus();
}

void FrmBoxDelete::deleteSelectedBox()
{
    FrmPosition &panel = m_mdi.textPanel();
    // The text panel is reset before the slot check, so it goes back to its initial values even
    // when nothing is deleted.
    panel.initialValuesAfterDelete();
    PageDocument &d = m_mdi.doc();
    const int n = d.TextImageIdent;
    if (!isTextSlot(n))
        return;
    // The box is parked on the canvas before applyDeletedTextSlotValues resets slot n's values in
    // the document.
    m_mdi.canvas().parkBox(n);
    applyDeletedTextSlotValues(d, n);
    // The panel's font sample returns to Times New Roman 10 with both flags off.
    panel.RtfFont->setSampleFont(QStringLiteral("Times New Roman"), 10, false, false);
}

FrmBoxDelete &frmMDI::boxDelete()
{
    return childWindow<FrmBoxDelete>();
}

} // namespace velmora
