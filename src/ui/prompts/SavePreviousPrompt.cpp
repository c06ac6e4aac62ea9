#include "ui/prompts/SavePreviousPrompt.h"

#include "ui/shell/WindowContext.h"
#include "ui/shell/FileCommands.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace velmora {

SavePreviousPrompt::SavePreviousPrompt(WindowContext &ctx)
    : ChildWindow(ctx, QStringLiteral("FrmNewSave"), Frame::FixedSingle), m_saveDialog(ctx.services(), ctx.dialogParent())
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
    connect(CmdYes, &QPushButton::clicked, this, &SavePreviousPrompt::yes);
    connect(CmdNo, &QPushButton::clicked, this, &SavePreviousPrompt::no);
    // Load: its place, and New stays disabled until it unloads, by any path.
    moveTwips(5500, 3500);
    disableMenuItemWhileLoaded(QStringLiteral("Newdoc"));
}

void SavePreviousPrompt::ask(const QString &fileToOpen)
{
    m_fileToOpen = fileToOpen;
    LblNewSave->setText(savePromptText(m_ctx.session()));
    showInFront();
    CmdYes->setFocus();
}

void SavePreviousPrompt::yes()
{
    setProjectSaveDialog(m_saveDialog, m_ctx.session().SaveFileName, DialogRequest::PathMustExist);
    // A cancel or a failed save closes the prompt and resets nothing: the
    // page the user wanted to keep is still there.
    if (!m_saveDialog.chooseFileToSave() || !m_ctx.saveProjectAs(m_saveDialog.fileName)) {
        close();
        return;
    }
    resetAndGoOn();
}

void SavePreviousPrompt::no() { resetAndGoOn(); }

void SavePreviousPrompt::resetAndGoOn()
{
    EditSession &session = m_ctx.session();
    WindowContext &ctx = m_ctx;
    if (session.OpenFlag) {
        ctx.resetForNewPage();
        // The open flow closes this window first; nothing of it is used after.
        const QString file = m_fileToOpen;
        ctx.openProjectFlow(file);
        session.OpenFlag = false;
        return;
    }
    session.SaveFileName = DefaultProjectName;
    ctx.resetForNewPage();
    if (QAction *item = ctx.menuItem(QStringLiteral("Newdoc")))
        item->setEnabled(true);
    close();
}

} // namespace velmora
