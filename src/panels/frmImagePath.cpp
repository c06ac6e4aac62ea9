/*
 * Edits the file path of the selected image. open fills the field, places the dialog and gives the
 * field focus. Apply checks the selected slot and the path, stores the path in the document,
 * updates the image panel's caption and closes. Cancel closes with nothing stored.
 */
#include "panels/frmImagePath.h"

#include "app/PlatformServices.h"
#include "app/frmMDI.h"
#include "model/PageDocument.h"
#include "panels/FrmImagePos.h"
#include "panels/ImagePanelRules.h"

#include <QLineEdit>
#include <QPushButton>

namespace velmora {

frmImagePath::frmImagePath(frmMDI &mdi) : MdiChild(mdi, QStringLiteral("frmImagePath"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Edit Image Path"));
    setFixedSizeTwips(6000, 1140);
    TextImagePath = new QLineEdit(content());
    TextImagePath->setObjectName(QStringLiteral("TextImagePath"));
    TextImagePath->setGeometry(twipsRect(120, 120, 5760, 345));
    CmdApply = new QPushButton(QStringLiteral("&Apply and Close"), content());
    CmdApply->setObjectName(QStringLiteral("CmdApply"));
    CmdApply->setGeometry(twipsRect(120, 630, 1800, 375));
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), content());
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twipsRect(4080, 630, 1800, 375));
    connect(CmdApply, &QPushButton::clicked, this, &frmImagePath::apply);
    connect(CmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmImagePath::open(const QString &path, int leftTwips, int topTwips)
{
    TextImagePath->setText(path);
    moveTwips(leftTwips, topTwips);
    showInFront();
    TextImagePath->setFocus();
}

void frmImagePath::apply()
{
    PageDocument &d = m_mdi.doc();
    const int n = d.TextImageIdent;
    // If the selected slot is not an image, nothing is stored and the dialog stays open.
    if (!isImageSlot(n))
        return;
    const QString path = TextImagePath->text();
    // A rejected path keeps the dialog open with the text ready to correct, and the preview is
    // closed before the warning appears.
    if (!pathFitsRecord(path)) {
        m_mdi.closePreview();
        m_mdi.services().messageBox(this, quotedPathMessage(path), QuotedPathTitle, MsgIcon::Warning);
        return;
    }
    d.Filepath[n] = path;
    m_mdi.childWindow<FrmImagePos>().setImageFileCaption(path);
    close();
}

} // namespace velmora
