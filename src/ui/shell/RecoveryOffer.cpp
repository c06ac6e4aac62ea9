/*
 * Offers the recovery copies left in the recovery folder and puts a chosen one back on the page.
 * offerRecoveryCopies walks the folder's copies, skipping this run's own, and reads each through
 * readCopy, which refuses a copy that is not a regular file, too large, unreadable, unparsable or
 * not placeable. A damaged copy is reported and set aside; any other is put to the user. Recover
 * hands the copy to recoverPage, which rebuilds the page as Open does and only then tells the
 * keeper, so this run's first copy is taken of the recovered page.
 */
#include "ui/shell/RecoveryOffer.h"

#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/projectfile/RegularFile.h"
#include "core/recovery/RecoveryCopy.h"
#include "core/recovery/RecoveryFolder.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/RecoveryKeeper.h"
#include "ui/shell/RefreshAfterOpen.h"
#include "ui/story/StoryEditor.h"
#include "ui/widgets/RichTextBox.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <memory>
#include <optional>

namespace velmora {

namespace {

// The enumerators follow the order of the three buttons in ask, so the index question returns
// converts straight to an Answer.
enum Answer { Recover, Discard, Later };

// A copy holds a record and its stories; the editor's text comes on top.
constexpr qint64 CopyLimit = 2 * ProjectFileLimit;

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

// The copy at path, or nothing with the reason in words that follow "The
// recovery copy". Only a regular file is read.
std::optional<RecoveryCopy> readCopy(const QString &path, QString *problem)
{
    QFile file;
    // The file is opened only when the path is a regular file within CopyLimit; any refusal not
    // listed below is a kind of non-file, named by kindOfNonFile.
    const FileCheck check = openRegularFile(file, path, CopyLimit);
    switch (check.refusal) {
    case FileRefusal::None: break;
    case FileRefusal::TooLarge:
        *problem = QStringLiteral("is larger than any copy the program writes");
        return std::nullopt;
    case FileRefusal::Unreadable:
        *problem = QStringLiteral("cannot be read (%1)").arg(check.systemReason);
        return std::nullopt;
    case FileRefusal::Missing:
        *problem = QStringLiteral("is no longer there");
        return std::nullopt;
    default:
        *problem = QStringLiteral("is %1, not a file").arg(kindOfNonFile(check.refusal));
        return std::nullopt;
    }
    // readAll reports no failure of its own, so the device's error is checked after it and a read
    // that fails part way is refused rather than parsed short.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
        return std::nullopt;
    }
    // On failure readRecoveryCopy fills in problem itself.
    std::optional<RecoveryCopy> copy = readRecoveryCopy(bytes, problem);
    if (!copy)
        return std::nullopt;
    // What Open refuses as damaged is no page to recover either.
    auto trial = std::make_unique<PageDocument>();
    // The record is read into a throwaway page, never the one on the canvas, so a copy refused
    // here leaves the open page untouched.
    applyStartValues(*trial);
    readRecord(copy->record, *trial);
    if (!textBoxesPlaceable(*trial)) {
        *problem = QStringLiteral("holds text boxes that cannot be placed");
        return std::nullopt;
    }
    return copy;
}

void reportDamaged(MainWindow &mdi, const QString &path, const QString &problem)
{
    QString why;
    // An empty result means the copy could not be moved, with the reason in why; the message says
    // which of the two happened.
    const QString aside = setDamagedCopyAside(path, &why);
    QString text = QStringLiteral("The recovery copy of an unsaved page\r\n%1\r\n%2, so it cannot be opened.")
                       .arg(shownPath(path), problem);
    text += aside.isEmpty() ? QStringLiteral("\r\n\r\nIt could not be kept aside, and stays where it is: %1").arg(why)
                            : QStringLiteral("\r\n\r\nIt has been kept aside as\r\n%1").arg(shownPath(aside));
    mdi.services().messageBox(&mdi, text, RecoverTitle, MsgIcon::Warning);
}

Answer ask(MainWindow &mdi, const RecoveryCopy &copy)
{
    const int answer = mdi.services().question(
        &mdi, recoverQuestion(copy.written), RecoverTitle, MsgIcon::Question,
        {QStringLiteral("&Recover"), QStringLiteral("&Discard"), QStringLiteral("&Later")}, Recover, Later);
    // Any other value is taken as Later, which keeps this copy and the ones after it.
    return answer == Recover || answer == Discard ? Answer(answer) : Later;
}

// The selected box as a click on it selects it, with its panel in front.
void selectBox(MainWindow &mdi, int slot)
{
    const PageDocument &d = mdi.doc();
    // A slot that is neither kind, or whose box is not in use, keeps the selection
    // refreshAfterOpen made: text box 1.
    if ((isTextSlot(slot) && d.TextBoxActive[slot]) || (isImageSlot(slot) && d.ImageBoxActive[slot]))
        mdi.selectBox(slot, BoxSelection::Click);
}

void reopenStoryEditor(MainWindow &mdi, const QString &text)
{
    StoryEditor &editor = mdi.childWindow<StoryEditor>();
    editor.openFromMenu();
    editor.setStoryText(text);
    // Tags are coloured last, once the recovered text is in the editor.
    editor.colourTags();
}

} // namespace

QString recoverQuestion(const QDateTime &written)
{
    const QLocale locale;
    // The time is shown in the local zone, as the default locale's long date followed by its short
    // time.
    const QString when = locale.toString(written.toLocalTime(), locale.dateFormat(QLocale::LongFormat) + u' '
                                                                    + locale.timeFormat(QLocale::ShortFormat));
    return QStringLiteral("Recover the unsaved page from %1?").arg(when);
}

void offerRecoveryCopies(MainWindow &mdi, RecoveryKeeper &keeper)
{
    const QStringList copies = recoveryCopiesIn(mdi.services().recoveryFolder());
    for (const QString &path : copies) {
        // This run's own copy holds the page now open, not an earlier run's, so it is never
        // offered.
        if (path == keeper.copyPath())
            continue;
        QString problem;
        const std::optional<RecoveryCopy> copy = readCopy(path, &problem);
        if (!copy) {
            // A damaged copy does not stop the offer: the next copy is tried.
            reportDamaged(mdi, path, problem);
            continue;
        }
        switch (ask(mdi, *copy)) {
        case Recover:
            recoverPage(mdi, keeper, path, *copy);
            // Only one page can be on the canvas, so the copies not yet offered stay for the next
            // start.
            return;
        case Discard:
            QFile::remove(path);
            continue;
        case Later:
            return;
        }
    }
}

void recoverPage(MainWindow &mdi, RecoveryKeeper &keeper, const QString &path, const RecoveryCopy &copy)
{
    PageDocument &d = mdi.doc();
    mdi.closePreview();
    mdi.resetForNewPage();
    // As Open reads a file: the record over the reset page, then the windows.
    mdi.session().Loadingfile = true;
    readRecord(copy.record, d);
    mdi.session().SaveFileName = copy.project;
    mdi.updateCaption();
    // refreshAfterOpen runs with Loadingfile set, so the text panel keeps the backgrounds just
    // read.
    refreshAfterOpen(mdi);
    // This comes after the refresh, which has just selected text box 1.
    selectBox(mdi, copy.selectedSlot);
    if (copy.editorText)
        reopenStoryEditor(mdi, *copy.editorText);
    // Last, because the keeper writes its copy at once from the page as it now stands.
    keeper.pageRecovered(path);
}

void MainWindow::offerRecovery()
{
    // A window closed at start-up, or a keeper that is not keeping copies, offers nothing.
    if (!m_closedAtStartUp && m_recovery->isKeeping())
        offerRecoveryCopies(*this, *m_recovery);
}

} // namespace velmora
