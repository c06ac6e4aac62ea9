// The menu's file commands and the open and save flows behind them.

#include "ui/shell/FileCommands.h"

#include "core/document/PageChanges.h"
#include "ui/shell/UndoHistory.h"

#include "ui/shell/DialogRequest.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/MainWindow.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/shell/PageReset.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/projectfile/RegularFile.h"
#include "core/htmlpage/PageFile.h"
#include "core/htmlpage/PageWriter.h"
#include "ui/preview/LivePreview.h"
#include "core/document/EditSession.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "ui/shell/RecoveryKeeper.h"
#include "ui/shell/RefreshAfterOpen.h"
#include "ui/story/StoryEditor.h"
#include "ui/check/SaveCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <optional>

namespace velmora {

namespace {

const QString RefusedText = QStringLiteral("This is not a Velmora DTP Version 2.0 file, or it has become corrupted");
const QString RefusedTitle = QStringLiteral("File Cannot Be Opened");
const QString SpacerPicture = QStringLiteral("clear.gif");

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

void refuseFile(MainWindow &mdi)
{
    mdi.closePreview();
    mdi.services().messageBox(&mdi, RefusedText, RefusedTitle, MsgIcon::Critical);
}

// True when the bytes are a project record the program can lay out: read
// whole, identified, and every text box in use placed by numbers. Checked on
// a document of its own, so nothing of a refused file reaches the page.
bool usableRecord(const QByteArray &bytes)
{
    auto trial = std::make_unique<PageDocument>();
    applyStartValues(*trial);
    return readRecord(bytes, *trial) == ReadResult::Ok && textBoxesPlaceable(*trial);
}

// Reads the chosen file over the reset document and brings the windows up to
// it. A refused file leaves the document, its name and the caption as the
// reset left them, so a later Save cannot write the empty page over it.
void FileOpen(MainWindow &mdi, const QString &path, const QByteArray &bytes)
{
    PageDocument &d = mdi.doc();
    EditSession &session = mdi.session();
    session.Loadingfile = true;
    if (!usableRecord(bytes) || readRecord(bytes, d) != ReadResult::Ok) {
        refuseFile(mdi);
        return;
    }
    session.SaveFileName = path;
    mdi.updateCaption();
    refreshAfterOpen(mdi);
    mdi.changes().announce(PageChange::wholePage());
}

// The whole file; nothing, with the user told why, when it cannot be read or
// is no file (a pipe would hang the window, a device fill the memory).
std::optional<QByteArray> readChosenFile(MainWindow &mdi, const QString &path)
{
    QString reason;
    std::optional<QByteArray> bytes = readProjectFile(path, &reason);
    if (!bytes) {
        mdi.closePreview();
        reason[0] = reason[0].toUpper();
        mdi.services().messageBox(&mdi,
                                  QStringLiteral("The file\r\n%1\r\ncannot be opened:\r\n\r\n%2.")
                                      .arg(shownPath(path), reason),
                                  RefusedTitle, MsgIcon::Critical);
    }
    return bytes;
}

bool pageUsesSpacer(const QString &html)
{
    static const QRegularExpression spacer(QStringLiteral(R"(src\s*=\s*"?clear\.gif)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return html.contains(spacer);
}

// The wrap spacers of a page refer to clear.gif beside it: a saved page gets
// a copy where there is none. A file of that name is never replaced.
void putSpacerBeside(MainWindow &mdi, const QString &pagePath)
{
    const QString target = QFileInfo(pagePath).absoluteDir().filePath(SpacerPicture);
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        return;
    QFile source(mdi.services().resourcePath(SpacerPicture));
    if (source.copy(target))
        return;
    mdi.services().messageBox(
        &mdi,
        QStringLiteral("The page was saved, but the spacer picture %1 could not be put beside it in\r\n%2\r\n\r\n%3\r\n\r\n"
                       "Until a %1 is there, the page shows its wrap spacers as missing pictures.")
            .arg(SpacerPicture, shownPath(QFileInfo(target).absolutePath()), source.errorString()),
        QStringLiteral("Spacer Picture Not Copied"), MsgIcon::Warning);
}

bool savePage(MainWindow &mdi, const QString &path)
{
    PageDocument &d = mdi.doc();
    applyDefaultTitle(d);
    const QString page = writePage(d);
    QString why;
    if (!writePageFile(path, page, &why)) {
        mdi.services().messageBox(&mdi,
                                  QStringLiteral("The page could not be written to\r\n%1\r\n\r\n%2").arg(shownPath(path), why),
                                  QStringLiteral("Page Not Written"), MsgIcon::Critical);
        return false;
    }
    if (pageUsesSpacer(page))
        putSpacerBeside(mdi, path);
    return true;
}

// The prompt of New and Open, for the current project name.
void raiseSavePrompt(MainWindow &mdi, const QString &fileToOpen)
{
    mdi.childWindow<SavePreviousPrompt>().ask(fileToOpen);
}

void openCommand(MainWindow &mdi, const QString &fileToOpen)
{
    EditSession &session = mdi.session();
    mdi.closePreview();
    session.OpenFlag = true;
    if (pageHoldsContent(mdi)) {
        raiseSavePrompt(mdi, fileToOpen);
        return;
    }
    session.OpenFlag = false;
    mdi.resetForNewPage();
    openProjectFlow(mdi, fileToOpen);
}

} // namespace

bool pageHoldsContent(MainWindow &mdi)
{
    CanvasWindow &canvas = mdi.canvas();
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot)
        if (canvas.isOnPage(slot))
            return true;
    return false;
}

QString savePromptText(const EditSession &session)
{
    return QStringLiteral("Do you wish to save any changes to\r\n") + session.SaveFileName + u'?';
}

void setProjectSaveDialog(DialogRequest &dialog, const QString &fileName, int flags)
{
    dialog.fileName = fileName;
    dialog.defaultSuffix = QStringLiteral("vlm");
    dialog.filter = ProjectFilter;
    dialog.flags = flags;
    dialog.cancelFails = true;
}

bool saveProjectAs(MainWindow &mdi, const QString &path)
{
    PageDocument &d = mdi.doc();
    EditSession &session = mdi.session();
    const bool existed = checkRegularFile(path).refusal != FileRefusal::Missing;
    QString why;
    if (!writeRecordFile(path, d, &why)) {
        QString text = QStringLiteral("The project could not be saved to\r\n%1\r\n\r\n%2").arg(shownPath(path), why);
        if (existed)
            text += QStringLiteral("\r\n\r\nThe file that was there is unchanged.");
        mdi.services().messageBox(&mdi, text, QStringLiteral("Project Not Saved"), MsgIcon::Critical);
        return false;
    }
    session.SaveFileName = path;
    mdi.updateCaption();
    mdi.recovery().pageClean();
    mdi.undoHistory().markSaved();
    return true;
}

void openProjectFlow(MainWindow &mdi, const QString &fileToOpen)
{
    EditSession &session = mdi.session();
    mdi.unloadChildWindow<SavePreviousPrompt>();
    QString path = fileToOpen;
    if (path.isEmpty()) {
        // The last opened file is proposed only when no prompt came before.
        DialogRequest fileDialog(mdi.services(), &mdi);
        fileDialog.fileName = session.OpenFlag ? QString() : session.OpenFileName;
        fileDialog.defaultSuffix = QStringLiteral("vlm");
        fileDialog.filter = ProjectFilter;
        fileDialog.flags = DialogRequest::PathMustExist | DialogRequest::FileMustExist;
        fileDialog.cancelFails = true;
        session.OpenFlag = false;
        if (!fileDialog.chooseFileToOpen())
            return;
        path = fileDialog.fileName;
    }
    session.OpenFlag = false;
    const std::optional<QByteArray> bytes = readChosenFile(mdi, path);
    if (!bytes)
        return;
    FileOpen(mdi, path, *bytes);
    session.OpenFileName = path;
    if (StoryEditor *editor = mdi.loadedChildWindow<StoryEditor>())
        editor->hide();
}

void saveProjectAsFlow(MainWindow &mdi)
{
    EditSession &session = mdi.session();
    mdi.unloadChildWindow<SavePreviousPrompt>();
    DialogRequest fileDialog(mdi.services(), &mdi);
    bool completed = false;
    if (session.SaveFileType == SaveKind::SaveHtml) {
        fileDialog.fileName = session.SaveHtmlFileName;
        fileDialog.defaultSuffix = QStringLiteral("html");
        fileDialog.filter = HtmlFilter;
        fileDialog.flags = DialogRequest::PathMustExist | DialogRequest::OverwritePrompt;
        fileDialog.cancelFails = true;
        if (fileDialog.chooseFileToSave()) {
            session.SaveHtmlFileName = fileDialog.fileName;
            completed = pageMayBeSaved(mdi, fileDialog.fileName) && savePage(mdi, fileDialog.fileName);
        }
    } else {
        // Save As asks before replacing a file; Save proposes the project's own name.
        const int flags = session.SaveFileType == SaveKind::SaveAs
                              ? DialogRequest::PathMustExist | DialogRequest::OverwritePrompt
                              : DialogRequest::PathMustExist;
        setProjectSaveDialog(fileDialog, session.SaveFileName, flags);
        completed = fileDialog.chooseFileToSave() && saveProjectAs(mdi, fileDialog.fileName);
    }
    // The preview comes back whether the save went through or not.
    if (session.CopyBrowserActive) {
        session.Wpreview = true;
        mdi.livePreview().refresh();
    }
    if (completed)
        session.SaveFileType = SaveKind::None;
}

void openProjectFile(MainWindow &mdi, const QString &path)
{
    // A file that would be refused is told before anything is asked or reset.
    const std::optional<QByteArray> bytes = readChosenFile(mdi, path);
    if (!bytes)
        return;
    if (!usableRecord(*bytes)) {
        refuseFile(mdi);
        return;
    }
    openCommand(mdi, path);
}

void MainWindow::newCommand()
{
    closePreview();
    if (!pageHoldsContent(*this))
        return;
    m_session.OpenFlag = false;
    raiseSavePrompt(*this, {});
}

void MainWindow::openFileCommand() { openCommand(*this, {}); }

void MainWindow::saveFlow(SaveKind kind)
{
    m_session.CopyBrowserActive = m_session.BrowserActive;
    closePreview();
    m_session.SaveFileType = kind;
    saveProjectAsFlow(*this);
}

bool MainWindow::saveProjectAs(const QString &path) { return velmora::saveProjectAs(*this, path); }

void MainWindow::resetForNewPage()
{
    velmora::resetForNewPage(*this);
    changes().announce(PageChange::wholePage());
}

void MainWindow::openProjectFlow(const QString &fileToOpen) { velmora::openProjectFlow(*this, fileToOpen); }

} // namespace velmora
