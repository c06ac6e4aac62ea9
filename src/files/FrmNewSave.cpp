#include "files/FrmNewSave.h"

#include "app/frmMDI.h"
#include "files/AppPrep.h"
#include "files/FileCommands.h"
#include "model/PageDocument.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace velmora {

FrmNewSave::FrmNewSave(frmMDI &mdi)
    : MdiChild(mdi, QStringLiteral("FrmNewSave"), Frame::FixedSingle), CommonDialog6(mdi.services(), &mdi)
{
    setWindowTitle(QStringLiteral("Save Previous File?"));
    setFixedSizeTwips(5580, 1470);
    LblNewSave = new QLabel(content());
    LblNewSave->setObjectName(QStringLiteral("LblNewSave"));
    LblNewSave->setGeometry(twipsRect(120, 120, 5295, 855));
    LblNewSave->setAlignment(Qt::AlignCenter);
    LblNewSave->setWordWrap(true);
    CmdYes = new QPushButton(QStringLiteral("&Yes"), content());
    CmdYes->setObjectName(QStringLiteral("CmdYes"));
    CmdYes->setGeometry(twipsRect(840, 1080, 1335, 320));
    CmdYes->setDefault(true);
    CmdNo = new QPushButton(QStringLiteral("&No"), content());
    CmdNo->setObjectName(QStringLiteral("CmdNo"));
    CmdNo->setGeometry(twipsRect(3480, 1080, 1335, 320));
    connect(CmdYes, &QPushButton::clicked, this, &FrmNewSave::yes);
    connect(CmdNo, &QPushButton::clicked, this, &FrmNewSave::no);
    // Load: its place, and New stays disabled until it unloads, by any path.
    moveTwips(5500, 3500);
    disableMenuItemWhileLoaded(QStringLiteral("Newdoc"));
}

void FrmNewSave::ask(const QString &fileToOpen)
{
    m_fileToOpen = fileToOpen;
    LblNewSave->setText(savePromptText(m_mdi.doc()));
    showInFront();
    CmdYes->setFocus();
}

void FrmNewSave::yes()
{
    setProjectSaveDialog(CommonDialog6, m_mdi.doc().SaveFileName, CommonDialog::PathMustExist);
    // A cancel or a failed save closes the prompt and resets nothing: the
    // page the user wanted to keep is still there.
    if (!CommonDialog6.ShowSave() || !saveProjectAs(m_mdi, CommonDialog6.FileName)) {
        close();
        return;
    }
    resetAndGoOn();
}

void FrmNewSave::no() { resetAndGoOn(); }

void FrmNewSave::resetAndGoOn()
{
    PageDocument &d = m_mdi.doc();
    frmMDI &mdi = m_mdi;
    if (d.OpenFlag) {
        AppPrep(mdi);
        // The open flow closes this window first; nothing of it is used after.
        const QString file = m_fileToOpen;
        FormOpen(mdi, file);
        d.OpenFlag = false;
        return;
    }
    d.SaveFileName = DefaultProjectName;
    AppPrep(mdi);
    if (QAction *item = mdi.menuItem(QStringLiteral("Newdoc")))
        item->setEnabled(true);
    close();
}

} // namespace velmora
