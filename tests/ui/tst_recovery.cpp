// The recovery copy as a user meets it: a change is copied within two
// seconds, also while changes go on, and nothing is written while nothing
// changes; Save, New, Open and a normal end remove the copy, while a
// cancelled or failed save and Save HTML keep it; a failed write is logged
// once and tried again at the next change. At start a copy that a run left
// behind is offered: Recover brings the page back as it was (record, name,
// boxes, picture, selected box, the story editor's text) without touching
// the project file, Discard removes the copy, Later keeps it; a damaged copy
// is reported and kept aside; a second start offers and removes nothing.

#include "core/document/PageChanges.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/recovery/RecoveryCopy.h"
#include "core/recovery/RecoveryFolder.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "ui/shell/RecoveryKeeper.h"
#include "ui/shell/RecoveryOffer.h"
#include "ui/story/StoryEditor.h"
#include "ui/widgets/RichTextBox.h"
#include "support/FileContents.h"
#include "support/WindowControls.h"
#include "support/DocumentFixture.h"
#include "support/PictureFixture.h"
#include "support/RunningProgram.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

enum Choice { Recover = 0, Discard = 1, Later = 2 };

// The values are the positions of the offer's buttons: the question lists Recover, Discard and
// Later in that order, and its default and escape buttons are compared with int(Recover) and
// int(Later). A scripted choice of -1 is the box closed without a button.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Returns true only when the file opened for writing and every byte went in, so a short write
    // counts as a failure. The tests use it to put a plain file where a folder is expected, or to
    // leave bytes the program must reject.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

std::optional<RecoveryCopy> copyAt(const QString &path)
{
    // The reason for a failure is dropped here, so callers only learn whether a copy came back.
    QString problem;
    return readRecoveryCopy(contents(path), &problem);
}

// A copy as a run would have left it, of a page with the given fields.
RecoveryCopy pageCopy(const QStringList &fields, const QDateTime &written, int selected = 1)
{
    // The fields go into a fresh document before its record is taken. The project name is the one
    // a fresh run shows in its title, the written time is stored as UTC, and the editor text is
    // left out.
    auto doc = startDocument();
    setFields(*doc, fields);
    return {written.toUTC(), QStringLiteral("Page1.vlm"), selected, std::nullopt, recordBytes(*doc)};
}

// One run of the program, keeping its copies in a folder shared with the
// runs before and after it.
struct Run : StartedProgram {
    // The folder is set before anything starts, so runs made one after another in a test see each
    // other's copies.
    explicit Run(const QString &folder) { s.recoveryDir = folder; }

    MainWindow &startAndOffer(const QList<int> &choices = {})
    {
        // The choices answer the offer's questions in turn: a list of two answers two questions,
        // as in the test that discards one copy and recovers the next.
        s.choices = choices;
        start();
        // The offer is made after start returns, so a test can check the questions and the page as
        // soon as this call is done.
        mdi->offerRecovery();
        return *mdi;
    }
    RecoveryKeeper &keeper() { return mdi->recovery(); }
    // The timer is found by its object name. If no such child exists the result is null, which is
    // why the first test checks it before using it.
    QTimer *timer() { return mdi->findChild<QTimer *>(QStringLiteral("RecoveryTimer")); }
    // Copies follow changes at once, so that tests need not wait two seconds each.
    void quickCopies() { timer()->setInterval(20); }
    // The command runs at once through the menu item's action, so a test can check its effects on
    // the next line.
    void menu(const char *name) { mdi->menuItem(QString::fromLatin1(name))->trigger(); }
    void addTextBox() { menu("NewText"); }

    // Makes a change through `act` and waits until its copy is on the disk.
    template <class Act>
    std::optional<RecoveryCopy> changeAndCopy(Act &&act)
    {
        // The spy is made before the change, so a copy written while `act` runs is still caught.
        // The copy returned is the one carried by the last signal, not one read back from the
        // disk.
        QSignalSpy written(&keeper(), &RecoveryKeeper::copyWritten);
        act();
        // Ten seconds is far longer than a shortened timer, so a timeout means no copy followed
        // the change.
        if (!written.wait(10000))
            return std::nullopt;
        return written.constLast().constFirst().value<RecoveryCopy>();
    }
    // Everything handed to the writer is done and its answers are in.
    void settle()
    {
        // Waiting for the writer first and only then processing events lets the writer's answers,
        // such as a removal or a failure, reach the keeper before the test looks at the disk.
        keeper().waitForWriter();
        QCoreApplication::processEvents();
    }
    // The run ends without its closing steps, as a killed one does.
    void kill() { mdi.reset(); }

    // A page is empty when no slot from the first text slot to the last image slot, both included,
    // has a box on it.
    bool pageIsEmpty()
    {
        for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot)
            if (mdi->canvas().isOnPage(slot))
                return false;
        return true;
    }
};

} // namespace

// init gives each test, and each data row, a new temporary folder, and cleanup removes it, so no
// copy is carried from one test to the next. The recovery folder inside it is made only when
// something needs it.
class TestRecovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The folder is only named here, not made: one test puts a plain file at this path so that
    // making the folder fails.
    QString folder() const { return m_dir->filePath(QStringLiteral("recovery")); }
    QString file(const QString &name) const { return m_dir->filePath(name); }
    // The tests compare this list with expected lists, so the copies a run keeps and the ones it
    // removes can both be checked.
    QStringList copiesLeft() const { return recoveryCopiesIn(folder()); }

    // Leaves a copy as a killed run would. The file's modification time is set secondsAgo in the
    // past, and callers pass the same age they gave the copy's written time, so the file and its
    // content agree. Any failure stops the whole test program, because a test without its copy
    // would prove nothing.
    QString leaveCopy(const QString &name, const RecoveryCopy &copy, int secondsAgo = 0)
    {
        QDir().mkpath(folder());
        const QString path = QDir(folder()).filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(recoveryCopyBytes(copy)) < 0 || !f.flush())
            qFatal("cannot leave a copy at %s", qPrintable(path));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
        return path;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    // --- Keeping the copy ---

    void aChangeIsCopiedWithinTwoSecondsAndNothingIsWrittenWhileNothingChanges()
    {
        Run r(folder());
        r.startAndOffer();
        QTimer *timer = r.timer();
        QVERIFY(timer);
        // The keeper's write delay is the timer's interval, and the timer is single shot, so one
        // change arms it for a single write.
        QCOMPARE(timer->interval(), RecoveryKeeper::WriteDelayMs);
        QVERIFY(timer->isSingleShot());
        // Started: nothing to copy, nothing waiting.
        QVERIFY(!timer->isActive());
        QVERIFY(!r.keeper().hasUnsavedChanges());

        QSignalSpy written(&r.keeper(), &RecoveryKeeper::copyWritten);
        // Adding a box counts as a change: it arms the timer and marks the page unsaved, but
        // nothing is on the disk until the delay has passed.
        r.addTextBox();
        QVERIFY(timer->isActive());
        QVERIFY(r.keeper().hasUnsavedChanges());
        QVERIFY(!QFile::exists(r.keeper().copyPath()));
        // The wait allows three seconds more than one delay, to leave room for the writer.
        QVERIFY(written.wait(RecoveryKeeper::WriteDelayMs + 3000));
        QCOMPARE(written.size(), 1);

        const std::optional<RecoveryCopy> copy = copyAt(r.keeper().copyPath());
        QVERIFY(copy);
        QCOMPARE(copy->record, recordBytes(r.doc));
        QCOMPARE(copy->project, QStringLiteral("Page1.vlm"));
        QCOMPARE(copy->selectedSlot, 1);
        QVERIFY(!copy->editorText);
        // The copy lies directly in the recovery folder: its full path equals the folder joined
        // with its own file name.
        QCOMPARE(r.keeper().copyPath(), QDir(folder()).filePath(QFileInfo(r.keeper().copyPath()).fileName()));

        // Nothing changes, nothing is written.
        QVERIFY(!timer->isActive());
        // Waiting longer than one delay shows that the timer does not fire again without a change.
        // Writing the copy does not clear the unsaved mark, because only a save, New, Open or a
        // discard may do that.
        QTest::qWait(RecoveryKeeper::WriteDelayMs + 500);
        QCOMPARE(written.size(), 1);
        QVERIFY(r.keeper().hasUnsavedChanges());
    }

    // Changes that come faster than the wait do not put the copy off: a
    // change is on the disk at most one wait after it was made.
    void changesThatGoOnAreCopiedWhileTheyGoOn()
    {
        Run r(folder());
        r.startAndOffer();
        // With a 300 ms wait and twenty changes 100 ms apart, about two seconds of changes follow
        // one another. If each change put the timer off again, there would be no copy until 300 ms
        // after the last one, so at least three copies during the changes show that writes are not
        // delayed by later changes.
        r.timer()->setInterval(300);
        r.addTextBox();
        QSignalSpy written(&r.keeper(), &RecoveryKeeper::copyWritten);
        for (int step = 0; step < 20; ++step) {
            // Step n sets the top of box 1 to 10 + n, so the last step, 19, leaves "29", which the
            // final check expects.
            r.mdi->changes().apply(PageChange::box(1), [step](PageDocument &d) {
                d.Topmm[1] = QString::number(10 + step);
            });
            QTest::qWait(100);
        }
        QVERIFY2(written.size() >= 3, qPrintable(QStringLiteral("%1 copies in 2 seconds of changes").arg(written.size())));
        // The last one follows the last change.
        QTRY_VERIFY(copyAt(r.keeper().copyPath()) && copyAt(r.keeper().copyPath())->record == recordBytes(r.doc));
        QVERIFY(r.doc.Topmm[1] == QStringLiteral("29"));
    }

    // New and Open announce the whole page: that is no unsaved change.
    void aWholeNewPageIsNoChange()
    {
        Run r(folder());
        r.startAndOffer();
        // Announcing the whole page is what New and Open do, and it neither arms the timer nor
        // marks the page unsaved.
        r.mdi->changes().announce(PageChange::wholePage());
        QVERIFY(!r.timer()->isActive());
        QVERIFY(!r.keeper().hasUnsavedChanges());
        // Every other kind of change arms the timer. Each kind gets its own Run, started on the
        // same folder and ended at the end of its loop pass, so an earlier announcement cannot
        // leave the timer running for a later one.
        for (const PageChange change : {PageChange::box(3), PageChange::story(2), PageChange::presence(14),
                                        PageChange::pageSettings()}) {
            Run other(folder());
            other.startAndOffer();
            other.mdi->changes().announce(change);
            QVERIFY(other.timer()->isActive());
        }
    }

    void theCopyHoldsTheNameTheSelectedBoxAndTheEditorsText()
    {
        Run r(folder());
        r.startAndOffer();
        r.quickCopies();
        // Two boxes are added, and the copy later records slot 2 as selected, so the box added
        // last is the selected one.
        r.addTextBox();
        r.addTextBox();
        // Only the session's name is set and nothing is saved, so the copy must take the project
        // name from the session.
        r.session().SaveFileName = file(QStringLiteral("brochure.vlm"));
        StoryEditor &editor = r.mdi->childWindow<StoryEditor>();
        r.menu("Story");
        // The text is typed into the story editor but not placed, so it is only in the editor and
        // not in the page's record.
        control<RichTextBox>(editor, "RichTextBox1")->setText(QStringLiteral("<B>typed</B>\nnot placed yet"));
        std::optional<RecoveryCopy> copy = r.changeAndCopy([&] {
            // A change in the page settings is what makes the copy follow. The editor's text goes
            // into the copy with it, and the text is not a change on its own.
            r.mdi->changes().apply(PageChange::pageSettings(), [](PageDocument &d) { d.HTMLTitle = QStringLiteral("Spring"); });
        });
        QVERIFY(copy);
        QCOMPARE(copy->project, file(QStringLiteral("brochure.vlm")));
        QCOMPARE(copy->selectedSlot, 2);
        QCOMPARE(copy->editorText, std::optional<QString>(QStringLiteral("<B>typed</B>\nnot placed yet")));
        QCOMPARE(copy->record, recordBytes(r.doc));
        // A closed editor's text is no longer the user's.
        editor.close();
        // After the editor is closed, the next copy carries no editor text, and slot 3, the box
        // just added, is the selected one.
        copy = r.changeAndCopy([&] { r.addTextBox(); });
        QVERIFY(copy);
        QVERIFY(!copy->editorText);
        QCOMPARE(copy->selectedSlot, 3);
    }

    // The commands that change the page announce it (until every change
    // goes through the change path, these are the ones the copy follows).
    void pageCommandsAreFollowed_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Add Text Box") << "text box";
        QTest::newRow("Add Image Box") << "image box";
        QTest::newRow("a panel's scroll bar") << "scroll bar";
        QTest::newRow("Place Text") << "place";
    }
    void pageCommandsAreFollowed()
    {
        QFETCH(QString, command);
        RunningProgram p;
        // This test uses RunningProgram instead of Run, so the timer is found and shortened
        // directly.
        p.mdi.findChild<QTimer *>(QStringLiteral("RecoveryTimer"))->setInterval(20);
        // The scroll bar and Place both act on a selected text box, so those rows first add a text
        // box and click slot 1.
        if (command != QLatin1String("text box") && command != QLatin1String("image box")) {
            p.addTextBox();
            p.click(1);
        }
        // The spies are made after the setup, so the last announcement must come from the command
        // being tested, not from the box added before it.
        QSignalSpy announced(&p.mdi.changes(), &PageChanges::changed);
        QSignalSpy written(&p.mdi.recovery(), &RecoveryKeeper::copyWritten);
        PageChange expected;
        if (command == QLatin1String("text box")) {
            p.addTextBox();
            expected = PageChange::presence(1);
        } else if (command == QLatin1String("image box")) {
            p.menu("NewImage");
            // A new image box appears in slot 13, the same slot the offer test later finds the
            // picture in.
            expected = PageChange::presence(13);
        } else if (command == QLatin1String("scroll bar")) {
            // A single step on the text panel's scroll bar moves the selected box, which is
            // announced as a change of box 1.
            control<QScrollBar>(p.panel(), "HSTop")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            expected = PageChange::box(1);
        } else {
            StoryEditor &editor = p.mdi.childWindow<StoryEditor>();
            p.menu("Story");
            control<RichTextBox>(editor, "RichTextBox1")->setText(QStringLiteral("placed"));
            // Placing moves the editor's text into box 1's story, and it is announced as a story
            // change.
            control<QPushButton>(editor, "CmdPlace")->click();
            QCOMPARE(p.doc.Story[1], QStringLiteral("placed"));
            expected = PageChange::story(1);
        }
        QVERIFY(!announced.isEmpty());
        // Only the last announcement is compared, because one command may send more than one.
        QCOMPARE(announced.constLast().constFirst().value<PageChange>(), expected);
        QVERIFY(written.wait(10000));
        // The copy that follows must hold the page as it now is, which shows the command's change
        // reached the copy.
        QCOMPARE(written.constLast().constFirst().value<RecoveryCopy>().record, recordBytes(p.doc));
    }

    void aFailedWriteIsLoggedOnceAndTriedAgainAtTheNextChange()
    {
        // The recovery folder's place is taken by a file.
        QVERIFY(writeFile(folder(), "not a folder"));
        Run r(folder());
        r.startAndOffer();
        r.quickCopies();
        const QRegularExpression warning(QStringLiteral("the recovery copy .* cannot be written"));
        // The first failure's warning is expected and must come exactly once.
        QTest::ignoreMessage(QtWarningMsg, warning);
        r.addTextBox();
        // The timer has fired once it is no longer active; settle then waits for the failed write
        // to report back.
        QTRY_VERIFY(!r.timer()->isActive());
        r.settle();
        QVERIFY(!QFile::exists(r.keeper().copyPath()));
        // The next failure goes unsaid.
        QTest::failOnWarning(warning);
        r.addTextBox();
        QTRY_VERIFY(!r.timer()->isActive());
        r.settle();
        // The folder can be made now: the next change is copied, the boxes
        // of the failed writes included.
        QVERIFY(QFile::remove(folder()));
        const std::optional<RecoveryCopy> copy = r.changeAndCopy([&] { r.addTextBox(); });
        QVERIFY(copy);
        QCOMPARE(copy->record, recordBytes(r.doc));
        QVERIFY(r.doc.TextBoxActive[3]);
    }

    // --- Removing it ---

    void aSaveNewOrOpenThatLeavesNoChangeRemovesTheCopy_data()
    {
        // Each row names a command and whether the test expects it to remove the copy and clear
        // the unsaved mark.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("removed");
        QTest::newRow("Save As") << "Save As" << true;
        QTest::newRow("Save") << "Save" << true;
        QTest::newRow("New, No") << "New, No" << true;
        QTest::newRow("New, Yes and saved") << "New, Yes" << true;
        QTest::newRow("Open File, No") << "Open, No" << true;
        QTest::newRow("Open File, No, then no file chosen") << "Open, No, cancelled" << true;
        QTest::newRow("Save As cancelled") << "Save As cancelled" << false;
        QTest::newRow("Save failed") << "Save failed" << false;
        QTest::newRow("Save HTML") << "Save HTML" << false;
        QTest::newRow("New, closed without an answer") << "New, close box" << false;
    }
    void aSaveNewOrOpenThatLeavesNoChangeRemovesTheCopy()
    {
        QFETCH(QString, command);
        QFETCH(bool, removed);
        Run r(folder());
        r.startAndOffer();
        r.quickCopies();
        // Each row starts from a copy that is already on the disk.
        QVERIFY(r.changeAndCopy([&] { r.addTextBox(); }));
        const QString copy = r.keeper().copyPath();
        QVERIFY(QFile::exists(copy));

        const QString saved = file(QStringLiteral("saved.vlm"));
        const QString other = file(QStringLiteral("other.vlm"));
        // A second project is written with box 4 active and its own title, so a successful Open
        // can be seen through box 4.
        auto otherDoc = startDocument();
        setFields(*otherDoc, {QStringLiteral("TextBoxActive4=true"), QStringLiteral("HTMLTitle=Other")});
        QVERIFY(writeFile(other, recordBytes(*otherDoc)));
        ScriptedServices &s = r.s;
        // Clicks Yes or No on the prompt that asks whether the previous page should be saved. The
        // prompt is looked up as an already loaded window, so it must be open when this runs.
        auto answerPrompt = [&](bool yes) {
            SavePreviousPrompt *prompt = r.mdi->loadedChildWindow<SavePreviousPrompt>();
            QVERIFY(prompt);
            QTest::mouseClick(yes ? control<QPushButton>(prompt, "CmdYes") : control<QPushButton>(prompt, "CmdNo"), Qt::LeftButton);
        };
        if (command == QLatin1String("Save As") || command == QLatin1String("Save")) {
            s.saveScripts << choose(saved);
            r.menu(command == QLatin1String("Save") ? "Save" : "SaveAs");
            QVERIFY(QFile::exists(saved));
        } else if (command == QLatin1String("New, No") || command == QLatin1String("New, Yes")) {
            r.menu("Newdoc");
            // The save name is queued after New opens its prompt but before the prompt is
            // answered, because answering Yes is what asks for it.
            s.saveScripts << choose(saved);
            answerPrompt(command.endsWith(QLatin1String("Yes")));
            QVERIFY(r.pageIsEmpty());
        } else if (command.startsWith(QLatin1String("Open"))) {
            // A cancelled choice opens nothing, so box 4 stays inactive. The row still expects the
            // copy to go, because the prompt was answered No.
            s.openScripts << (command.endsWith(QLatin1String("cancelled")) ? cancel() : choose(other));
            r.menu("OpenFile");
            answerPrompt(false);
            QCOMPARE(r.doc.TextBoxActive[4], !command.endsWith(QLatin1String("cancelled")));
        } else if (command == QLatin1String("Save As cancelled")) {
            s.saveScripts << cancel();
            r.menu("SaveAs");
        } else if (command == QLatin1String("Save failed")) {
            // The name is in a folder that does not exist, so the save fails with one message and
            // the copy stays.
            s.saveScripts << choose(file(QStringLiteral("missing/saved.vlm")));
            r.menu("Save");
            QCOMPARE(s.messages.size(), 1);
        } else if (command == QLatin1String("Save HTML")) {
            s.saveScripts << choose(file(QStringLiteral("page.html")));
            r.menu("HTML");
            QVERIFY(QFile::exists(file(QStringLiteral("page.html"))));
        } else {
            r.menu("Newdoc");
            // Closing the prompt by its close box is no answer: the page, the copy and the unsaved
            // mark all stay.
            r.mdi->loadedChildWindow<SavePreviousPrompt>()->close();
        }
        // The unsaved mark and the copy's presence are checked after settle, so a removal on its
        // way to the writer is counted.
        r.settle();
        QCOMPARE(!QFile::exists(copy), removed);
        QCOMPARE(r.keeper().hasUnsavedChanges(), !removed);
        QCOMPARE(r.timer()->isActive(), false);
        // After a removal the next change starts a new copy.
        if (removed) {
            const std::optional<RecoveryCopy> next = r.changeAndCopy([&] { r.addTextBox(); });
            QVERIFY(next);
            QCOMPARE(next->record, recordBytes(r.doc));
            QVERIFY(QFile::exists(copy));
        }
    }

    // Any answer of the exit prompt that ends the program is a normal end:
    // the copy goes, and the next start offers nothing.
    void aNormalEndRemovesTheCopy_data()
    {
        // Each row scripts the answer to the exit prompt and says whether that answer ends the
        // program.
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Exit, No") << QList<MsgAnswer>{MsgAnswer::No} << true;
        QTest::newRow("Exit, Yes and saved") << QList<MsgAnswer>{MsgAnswer::Yes} << true;
        QTest::newRow("Exit, Cancel") << QList<MsgAnswer>{MsgAnswer::Cancel} << false;
    }
    void aNormalEndRemovesTheCopy()
    {
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(bool, ends);
        {
            Run r(folder());
            r.startAndOffer();
            r.quickCopies();
            QVERIFY(r.changeAndCopy([&] { r.addTextBox(); }));
            // The answer and a save name are both set before the exit, because a Yes saves before
            // the program ends.
            r.s.answers = answers;
            r.s.saveScripts << choose(file(QStringLiteral("saved.vlm")));
            r.menu("NewExit");
            // The window stays visible only when Cancel keeps the program running.
            QCOMPARE(r.mdi->isVisible(), !ends);
            QCOMPARE(copiesLeft().size(), ends ? 0 : 1);
            // The run that goes on is killed, so its copy is left behind as a crash would leave
            // it.
            if (!ends)
                r.kill();
        }
        Run next(folder());
        next.startAndOffer();
        // The next start asks one question when a copy was left and none after a normal end.
        QCOMPARE(next.s.questions.size(), ends ? 0 : 1);
    }

    // --- The offer at start ---

    void aCopyLeftBehindIsOffered_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("Recover") << int(Recover);
        QTest::newRow("Discard") << int(Discard);
        QTest::newRow("Later") << int(Later);
        QTest::newRow("the box closed") << -1;
    }
    void aCopyLeftBehindIsOffered()
    {
        QFETCH(int, choice);
        const QString project = file(QStringLiteral("brochure.vlm"));
        // The picture is written as an 80 by 60 image, and an empty path means it could not be
        // written.
        const QString picture = writePicture(file(QStringLiteral("sea.png")), QSize(80, 60));
        QVERIFY(!picture.isEmpty());

        // A run saves its page, changes it, and is killed.
        QString left;
        RecoveryCopy last;
        QByteArray saved;
        {
            Run a(folder());
            a.startAndOffer();
            a.quickCopies();
            a.addTextBox();
            a.addTextBox();
            a.s.saveScripts << choose(project);
            // The page with two boxes is saved as the project, and its bytes are kept to show
            // later that no answer to the offer changes this file.
            a.menu("SaveAs");
            saved = contents(project);
            QVERIFY(!saved.isEmpty());
            a.menu("NewImage");
            a.s.openScripts << choose(picture);
            // The image panel's picture button takes its file from the scripted open, and the
            // picture goes into slot 13.
            control<QPushButton>(a.mdi->childWindow<ImageBoxPanel>(), "CmdImageFile")->click();
            QCOMPARE(a.doc.Filepath[13], picture);
            // Clicking box 2 makes it the selected box that the copy must record.
            QTest::mouseClick(a.mdi->canvas().boxImage(2), Qt::LeftButton);
            StoryEditor &editor = a.mdi->childWindow<StoryEditor>();
            a.menu("Story");
            control<RichTextBox>(editor, "RichTextBox1")->setText(QStringLiteral("the second box's story"));
            const std::optional<RecoveryCopy> copy = a.changeAndCopy([&] {
                // The first text is placed in box 2, and then other text is typed but not placed.
                // The copy therefore holds the placed story in its record and the typed text as
                // the editor's text.
                control<QPushButton>(editor, "CmdPlace")->click();
                control<RichTextBox>(editor, "RichTextBox1")->setText(QStringLiteral("typed, not placed"));
            });
            QVERIFY(copy);
            last = *copy;
            QCOMPARE(last.selectedSlot, 2);
            QCOMPARE(last.project, project);
            QCOMPARE(last.editorText, std::optional<QString>(QStringLiteral("typed, not placed")));
            QCOMPARE(last.record, recordBytes(a.doc));
            left = a.keeper().copyPath();
            a.kill();
        }
        // After the kill, exactly that run's copy is left in the folder.
        QCOMPARE(copiesLeft(), QStringList{left});

        Run b(folder());
        // A single scripted choice answers the single question.
        b.startAndOffer({choice});
        QCOMPARE(b.s.questions.size(), 1);
        const ScriptedServices::Question &q = b.s.questions.constFirst();
        QCOMPARE(q.title, QStringLiteral("Recover Unsaved Page"));
        // The question's text is built from the copy's written time, so it tells the user when the
        // page was last copied.
        QCOMPARE(q.text, recoverQuestion(last.written));
        QVERIFY(q.text.startsWith(QStringLiteral("Recover the unsaved page from ")));
        QVERIFY(q.text.endsWith(u'?'));
        QCOMPARE(q.buttons, (QStringList{QStringLiteral("&Recover"), QStringLiteral("&Discard"), QStringLiteral("&Later")}));
        // Enter recovers, and Escape is the same as Later.
        QCOMPARE(q.defaultButton, int(Recover));
        QCOMPARE(q.escapeButton, int(Later));
        QCOMPARE(q.icon, MsgIcon::Question);
        QVERIFY(b.s.messages.isEmpty());
        b.settle();
        // The project file is never touched by any answer.
        QCOMPARE(contents(project), saved);

        // Any answer but Recover leaves a fresh, empty and saved page with the default name in the
        // title.
        if (choice != Recover) {
            QVERIFY(b.pageIsEmpty());
            QCOMPARE(b.mdi->windowTitle(), QStringLiteral("Velmora DTP - Page1.vlm"));
            QVERIFY(!b.keeper().hasUnsavedChanges());
            // Only Discard removes the old copy. Later and the closed box both keep it.
            QCOMPARE(copiesLeft(), choice == Discard ? QStringList() : QStringList{left});
            if (choice != Discard) {
                // This run's own copy goes beside the one kept for later.
                b.quickCopies();
                // A change in this run writes a new copy beside the kept one, so two copies are
                // then left and the old one is untouched.
                QVERIFY(b.changeAndCopy([&] { b.addTextBox(); }));
                QCOMPARE(copiesLeft().size(), 2);
                QVERIFY(QFile::exists(left));
            }
            return;
        }

        // The page as it was, as Open would show it, and still unsaved.
        QCOMPARE(recordBytes(b.doc), last.record);
        QCOMPARE(b.mdi->windowTitle(), QStringLiteral("Velmora DTP - ") + project);
        QCOMPARE(b.session().SaveFileName, project);
        for (int slot : {1, 2, 13})
            QVERIFY(b.mdi->canvas().isOnPage(slot));
        QCOMPARE(b.mdi->canvas().boxImage(13)->pictureFile(), picture);
        // The selected box comes back as slot 2, and the text panel shows box 2's placed story.
        QCOMPARE(b.session().TextImageIdent, qint16(2));
        TextBoxPanel &panel = b.mdi->childWindow<TextBoxPanel>();
        QVERIFY(panel.isVisible());
        QCOMPARE(control<QLabel>(panel, "LabelContent")->text(), QStringLiteral("the second box's story"));
        // The story editor opens again with the text that was typed but never placed.
        StoryEditor *editor = b.mdi->loadedChildWindow<StoryEditor>();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(control<RichTextBox>(editor, "RichTextBox1")->storyText(), QStringLiteral("typed, not placed"));
        // A recovered page counts as unsaved, because the project file still holds the older save.
        QVERIFY(b.keeper().hasUnsavedChanges());
        // This run's copy takes the old one's place at once.
        QCOMPARE(copiesLeft(), QStringList{b.keeper().copyPath()});
        const std::optional<RecoveryCopy> own = copyAt(b.keeper().copyPath());
        // The new copy is compared by content, and it matches the copy it replaced.
        QVERIFY(own && own->sameContent(last));
        // Until the user saves: then the copy goes, and the project file is the page.
        b.s.saveScripts << choose(project);
        b.menu("Save");
        b.settle();
        // Saving removes the copy, and the project file then holds the recovered page.
        QVERIFY(copiesLeft().isEmpty());
        QCOMPARE(contents(project), last.record);
    }

    void copiesAreOfferedNewestFirstUntilOneIsRecovered()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const RecoveryCopy older = pageCopy({QStringLiteral("HTMLTitle=Older"), QStringLiteral("TextBoxActive1=true")},
                                            now.addSecs(-3600));
        const RecoveryCopy newer = pageCopy({QStringLiteral("HTMLTitle=Newer"), QStringLiteral("TextBoxActive2=true")},
                                            now.addSecs(-60), 2);
        // Three copies an hour, a minute and two hours old. Each file's time matches its copy's
        // written time.
        const RecoveryCopy oldest = pageCopy({QStringLiteral("HTMLTitle=Oldest")}, now.addSecs(-7200), 0);
        const QString olderPath = leaveCopy(QStringLiteral("page-older.recovery"), older, 3600);
        const QString newerPath = leaveCopy(QStringLiteral("page-newer.recovery"), newer, 60);
        const QString oldestPath = leaveCopy(QStringLiteral("page-oldest.recovery"), oldest, 7200);

        Run r(folder());
        // The newest copy is asked about first and discarded, then the older one is recovered. The
        // offer stops at a Recover, so only two questions are asked.
        r.startAndOffer({Discard, Recover});
        QCOMPARE(r.s.questions.size(), 2);
        QCOMPARE(r.s.questions[0].text, recoverQuestion(newer.written));
        QCOMPARE(r.s.questions[1].text, recoverQuestion(older.written));
        QCOMPARE(r.doc.HTMLTitle, QStringLiteral("Older"));
        QCOMPARE(recordBytes(r.doc), older.record);
        r.settle();
        // The discarded copy is gone, and so is the recovered one, because this run's own copy
        // took its place.
        QVERIFY(!QFile::exists(newerPath));
        QVERIFY(!QFile::exists(olderPath));
        // The oldest was not asked about: it waits for the next start.
        QCOMPARE(copiesLeft(), (QStringList{r.keeper().copyPath(), oldestPath}));
    }

    void laterKeepsEveryCopyForTheNextStart()
    {
        const QDateTime now = QDateTime::currentDateTime();
        leaveCopy(QStringLiteral("page-a.recovery"), pageCopy({QStringLiteral("HTMLTitle=A")}, now), 0);
        leaveCopy(QStringLiteral("page-b.recovery"), pageCopy({QStringLiteral("HTMLTitle=B")}, now.addSecs(-60)), 60);
        const QStringList before = copiesLeft();
        {
            Run r(folder());
            // Later on the first question ends the offer for this start, so only one question is
            // asked although two copies are there.
            r.startAndOffer({Later});
            QCOMPARE(r.s.questions.size(), 1);
            QCOMPARE(copiesLeft(), before);
            // A No is scripted in case the exit prompt asks. The run then closes normally, and its
            // normal end removes neither kept copy.
            r.s.answers = {MsgAnswer::No};
            r.mdi->close();
        }
        Run next(folder());
        next.startAndOffer({Later});
        // The next start offers again and still finds both copies unchanged.
        QCOMPARE(next.s.questions.size(), 1);
        QCOMPARE(copiesLeft(), before);
    }

    void aDamagedCopyIsReportedAndKeptAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // The damaged rows are made from the bytes of a whole copy.
        const RecoveryCopy good = pageCopy({QStringLiteral("TextBoxActive1=true")}, QDateTime::currentDateTime());
        const QByteArray bytes = recoveryCopyBytes(good);
        // Half the bytes of a whole copy are kept, so the copy is cut short.
        QTest::newRow("cut short") << bytes.left(bytes.size() / 2) << QStringLiteral("is cut short");
        QByteArray changed = bytes;
        // The same bytes with one quoted number changed to another of the same length. The size
        // stays the same but the content no longer matches.
        changed.replace("\"40\"", "\"41\"");
        QTest::newRow("changed on the disk") << changed << QStringLiteral("is damaged: it fails its check sum");
        // Bytes that are not a recovery copy in any way.
        QTest::newRow("no copy at all") << QByteArray("hello\r\n") << QStringLiteral("is not a recovery copy of this program");
        const RecoveryCopy unplaceable =
            pageCopy({QStringLiteral("TextBoxActive1=true"), QStringLiteral("topmm1=high")}, QDateTime::currentDateTime());
        QTest::newRow("a text box that cannot be placed") << recoveryCopyBytes(unplaceable)
                                                          << QStringLiteral("holds text boxes that cannot be placed");
    }
    void aDamagedCopyIsReportedAndKeptAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QVERIFY(QDir().mkpath(folder()));
        const QString damaged = QDir(folder()).filePath(QStringLiteral("page-damaged.recovery"));
        // The damaged copy's file time is now, so it is newer than the whole copy left ten minutes
        // earlier.
        QVERIFY(writeFile(damaged, bytes));
        // An older copy that is whole is offered after the report.
        const RecoveryCopy whole = pageCopy({QStringLiteral("HTMLTitle=Whole")}, QDateTime::currentDateTime().addSecs(-600));
        const QString wholePath = leaveCopy(QStringLiteral("page-whole.recovery"), whole, 600);
        {
            Run r(folder());
            r.startAndOffer({Later});
            // The damaged copy causes exactly one warning, which names the copy, the problem found
            // and the path the copy was moved to.
            QCOMPARE(r.s.messages.size(), 1);
            const ScriptedServices::Message &m = r.s.messages.constFirst();
            // The file is kept aside under the same name in a damaged subfolder of the recovery
            // folder.
            const QString aside = QDir(folder()).filePath(QStringLiteral("damaged/page-damaged.recovery"));
            QCOMPARE(m.title, QStringLiteral("Recover Unsaved Page"));
            QCOMPARE(m.icon, MsgIcon::Warning);
            // The paths in the message use the platform's own separators, and its lines are broken
            // with CR LF.
            QCOMPARE(m.text, QStringLiteral("The recovery copy of an unsaved page\r\n%1\r\n%2, so it cannot be opened."
                                            "\r\n\r\nIt has been kept aside as\r\n%3")
                                 .arg(QDir::toNativeSeparators(damaged), problem, QDir::toNativeSeparators(aside)));
            // Nothing of it reached the page; the whole copy is offered.
            QVERIFY(r.pageIsEmpty());
            QVERIFY(r.doc.HTMLTitle.isEmpty());
            QCOMPARE(r.s.questions.size(), 1);
            QCOMPARE(r.s.questions.constFirst().text, recoverQuestion(whole.written));
            // The damaged file is moved, not copied: it is gone from its old place, the bytes kept
            // aside are the same, and only the whole copy is still listed.
            QVERIFY(!QFile::exists(damaged));
            QCOMPARE(contents(aside), bytes);
            QCOMPARE(copiesLeft(), QStringList{wholePath});
            r.kill();
        }
        // Kept aside, it is not reported again.
        Run next(folder());
        next.startAndOffer({Later});
        // On the next start the copy kept aside is neither reported nor offered again; only the
        // whole copy is asked about.
        QVERIFY(next.s.messages.isEmpty());
        QCOMPARE(next.s.questions.size(), 1);
    }

    // The help page names the offer's caption and each of its answers.
    void theHelpPageTellsOfTheOffer()
    {
        leaveCopy(QStringLiteral("page-help.recovery"), pageCopy({}, QDateTime::currentDateTime()));
        Run r(folder());
        r.startAndOffer({Later});
        QCOMPARE(r.s.questions.size(), 1);
        QFile file(r.s.resourcePath(QStringLiteral("help.html")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument page;
        // The help page is turned into plain text, so tags inside it cannot split a caption.
        page.setHtml(QString::fromLatin1(file.readAll()));
        const QString help = page.toPlainText();
        const ScriptedServices::Question &q = r.s.questions.constFirst();
        // The loop variable is a copy, so removing the '&' of an access key changes only the text
        // that is searched for, not the question.
        for (QString caption : QStringList{q.title} + q.buttons)
            QVERIFY2(help.contains(caption.remove(u'&')), qPrintable(caption));
        QVERIFY(help.contains(QStringLiteral("Recover the unsaved page from")));
    }

    // A second start closes itself at once (the one that runs holds the
    // lock): it neither offers the copies nor removes any, also as it closes.
    void aSecondStartNeitherOffersNorRemoves()
    {
        const QString left = leaveCopy(QStringLiteral("page-running.recovery"),
                                       pageCopy({QStringLiteral("TextBoxActive1=true")}, QDateTime::currentDateTime()));
        Run second(folder());
        // The scripted services say another instance is running, so this start must close itself.
        second.s.otherInstance = true;
        // Recover is scripted, but no question is expected to use it.
        second.startAndOffer({Recover});
        QVERIFY(second.mdi->closedAtStartUp());
        QVERIFY(second.s.questions.isEmpty());
        QVERIFY(second.pageIsEmpty());
        QVERIFY(!second.keeper().isKeeping());
        // A keeper that is not keeping ignores changes: an announcement leaves its timer stopped.
        second.mdi->changes().announce(PageChange::box(1));
        QVERIFY(!second.timer()->isActive());
        second.kill();
        // Neither the start nor the kill removed the copy that was left in the folder.
        QCOMPARE(copiesLeft(), QStringList{left});
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
