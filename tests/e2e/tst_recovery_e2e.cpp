// The real program under a private Xvfb, driven with xdotool as a user
// drives it (keys, and clicks on the boxes it finds on the screen), killed
// with SIGKILL at moments spread over an editing run and started again: the
// recovery copy on the disk at the kill is offered, and the page it brings
// back has exactly that copy's record; every change made more than two
// seconds before the kill is in it. The recovered page is saved through the
// real file dialog, the program ends normally and the next start offers
// nothing; Later keeps the copy, and a second start that hands a file over
// touches none.

#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/recovery/RecoveryCopy.h"
#include "core/recovery/RecoveryFolder.h"
#include "support/FileContents.h"
#include "support/DocumentFixture.h"
#include "support/ProgramRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <functional>
#include <memory>

#include <signal.h>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A change is in the recovery copy at most two seconds after it was made.
constexpr int CopyDelayMs = 2000;
// Key presses reach the program within this much after xdotool has sent
// them: a change sent longer ago than both has been made in the program for
// two seconds at least.
constexpr int DeliveryMs = 600;

// The markers the canvas puts at the selected box's corner.
constexpr QRgb TextMarker = qRgb(0, 0, 255);
constexpr QRgb ImageMarker = qRgb(255, 122, 0);

const QString Story = QStringLiteral("Hello world");

std::unique_ptr<PageDocument> pageOf(const QByteArray &record)
{
    auto doc = startDocument();
    if (readRecord(record, *doc) != ReadResult::Ok)
        return nullptr;
    return doc;
}

// A change the editing run made: when it was sent, and whether a page holds it.
struct Change {
    qint64 sentMs;
    QString what;
    std::function<bool(const PageDocument &)> heldBy;
};

enum class Stage { PlaceText, ScrollSteps, Picture };

} // namespace

class TestRecoveryE2E : public QObject
{
    Q_OBJECT

    XvfbDisplay x;
    FreshUser user;
    QProcess program;
    QElapsedTimer clock;
    QList<Change> changes;
    int lineSteps = 0;
    QString picture;

    QString recoveryFolder() const { return user.file(QStringLiteral("data/Velmora DTP/Velmora DTP/recovery")); }
    QStringList copies() const { return recoveryCopiesIn(recoveryFolder()); }

    bool xdotool(const QStringList &arguments) const
    {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        run.setProcessEnvironment(env);
        run.start(QStringLiteral("xdotool"), arguments);
        return run.waitForFinished(20000) && run.exitCode() == 0;
    }

    bool focusWindow(const QString &pattern) const
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern,
                        QStringLiteral("windowfocus"), QStringLiteral("--sync")});
    }

    // One key to the program's main window, as the user presses it.
    bool key(const QString &name, int pauseMs = 300) const
    {
        const bool sent = xdotool({QStringLiteral("key"), name});
        QTest::qWait(pauseMs);
        return sent;
    }

    bool waitForWindow(const QString &pattern, int ms = 30000) const
    {
        QDeadlineTimer deadline(ms);
        while (x.windowNames(pattern).isEmpty()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(100);
        }
        return true;
    }

    QImage screen() const
    {
        QProcess import;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        import.setProcessEnvironment(env);
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
        import.waitForFinished(20000);
        return QImage::fromData(import.readAllStandardOutput(), "PNG");
    }

    // Clicks inside the box whose corner carries the marker of this colour.
    bool clickBoxMarkedWith(QRgb marker) const
    {
        const QImage shot = screen();
        for (int y = 0; y < shot.height(); ++y)
            for (int x0 = shot.width() / 2; x0 < shot.width(); ++x0)
                if ((shot.pixel(x0, y) & 0xffffff) == (marker & 0xffffff)) {
                    const QPoint inside(x0 + 25, y + 25);
                    const bool clicked = xdotool({QStringLiteral("mousemove"), QString::number(inside.x()),
                                                  QString::number(inside.y()), QStringLiteral("click"), QStringLiteral("1")});
                    QTest::qWait(700);
                    return clicked;
                }
        return false;
    }

    void start()
    {
        program.setProcessEnvironment(user.environment(x.display()));
        program.setWorkingDirectory(user.home());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(builtProgram(), {});
        QVERIFY(program.waitForStarted(10000));
        QVERIFY2(waitForWindow(QStringLiteral("^Velmora DTP - ")), "the main window did not appear");
        QTRY_VERIFY_WITH_TIMEOUT(focusWindow(QStringLiteral("^Velmora DTP - ")), 20000); // slower under the sanitizers
    }

    void killProgram()
    {
        QVERIFY(::kill(pid_t(program.processId()), SIGKILL) == 0);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    }

    void sent(const QString &what, std::function<bool(const PageDocument &)> heldBy)
    {
        changes.append({clock.elapsed(), what, std::move(heldBy)});
    }

    // --- The editing run, step by step ---

    void addTextBoxAndPlaceText()
    {
        QVERIFY(key(QStringLiteral("alt+d")));
        sent(QStringLiteral("text box 1 added"), [](const PageDocument &d) { return d.TextBoxActive[1]; });
        QVERIFY(key(QStringLiteral("alt+s"), 700));
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), Story}));
        QVERIFY(key(QStringLiteral("alt+l")));
        sent(QStringLiteral("its story placed"), [](const PageDocument &d) { return d.Story[1] == Story; });
    }

    // Steps of the line spacing bar, one every stepMs: each adds 5 % to the
    // box's line height, so the record tells how many steps it holds. The
    // story editor closes first; a click on the box brings its panel, with
    // the keys in its top bar, and seven tabs on is the line spacing bar.
    void lineSpacingSteps(int count, int stepMs)
    {
        QVERIFY(key(QStringLiteral("alt+s")));
        QVERIFY(clickBoxMarkedWith(TextMarker));
        for (int tab = 0; tab < 7; ++tab)
            QVERIFY(key(QStringLiteral("Tab"), 50));
        for (int step = 1; step <= count; ++step) {
            QVERIFY(key(QStringLiteral("Right"), stepMs));
            const int steps = ++lineSteps;
            sent(QStringLiteral("line spacing step %1").arg(steps),
                 [steps](const PageDocument &d) { return readNumber(d.LineHeight[1]) >= 120 + 5 * steps; });
        }
    }

    void choosePicture()
    {
        QVERIFY(key(QStringLiteral("alt+i")));
        sent(QStringLiteral("image box 13 added"), [](const PageDocument &d) { return d.ImageBoxActive[13]; });
        QVERIFY(clickBoxMarkedWith(ImageMarker));
        QVERIFY(key(QStringLiteral("alt+o"), 0));
        QVERIFY(waitForWindow(QStringLiteral("^Open$")));
        QTRY_VERIFY_WITH_TIMEOUT(focusWindow(QStringLiteral("^Open$")), 20000); // slower under the sanitizers
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), picture}));
        QVERIFY(key(QStringLiteral("Return")));
        sent(QStringLiteral("its picture chosen"), [this](const PageDocument &d) { return d.Filepath[13] == picture; });
    }

    void runUpTo(Stage stage)
    {
        addTextBoxAndPlaceText();
        if (QTest::currentTestFailed() || stage == Stage::PlaceText)
            return;
        lineSpacingSteps(4, 300);
        if (QTest::currentTestFailed() || stage == Stage::ScrollSteps)
            return;
        choosePicture();
    }

    // Kills the program killAfterMs after its last change was sent, starts it
    // again and recovers the copy the kill left, which goes to left. Every
    // change sent long enough before the kill must be in that copy, and the
    // recovered page must have its record: the copy the new run writes at
    // once says what the page holds.
    void killAndRecover(int killAfterMs, RecoveryCopy &left)
    {
        const qint64 killAt = changes.constLast().sentMs + killAfterMs;
        while (clock.elapsed() < killAt)
            QTest::qWait(20);
        killProgram();
        const qint64 killedMs = clock.elapsed();
        const QStringList leftFiles = copies();
        QCOMPARE(leftFiles.size(), 1);
        QString problem;
        const std::optional<RecoveryCopy> read = readRecoveryCopy(contents(leftFiles.constFirst()), &problem);
        QVERIFY2(read, qPrintable(problem));
        left = *read;
        const auto page = pageOf(left.record);
        QVERIFY(page);
        int checked = 0;
        for (const Change &change : changes) {
            if (killedMs - change.sentMs <= CopyDelayMs + DeliveryMs)
                continue;
            QVERIFY2(change.heldBy(*page), qPrintable(QStringLiteral("lost: %1, sent %2 ms before the kill")
                                                          .arg(change.what)
                                                          .arg(killedMs - change.sentMs)));
            ++checked;
        }
        QVERIFY(checked > 0);

        start();
        QVERIFY2(waitForWindow(QStringLiteral("^Recover Unsaved Page$")), "nothing was offered");
        QTRY_VERIFY_WITH_TIMEOUT(focusWindow(QStringLiteral("^Recover Unsaved Page$")), 20000); // slower under the sanitizers
        QVERIFY(key(QStringLiteral("Return"))); // Recover is the default
        QTRY_VERIFY_WITH_TIMEOUT(copies().size() == 1 && copies().constFirst() != leftFiles.constFirst(), 20000);
        const std::optional<RecoveryCopy> own = readRecoveryCopy(contents(copies().constFirst()), &problem);
        QVERIFY2(own, qPrintable(problem));
        QCOMPARE(own->record, left.record);
        QCOMPARE(own->project, left.project);
        QCOMPARE(own->selectedSlot, left.selectedSlot);
        QCOMPARE(own->editorText, left.editorText);
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
            QSKIP("xdotool or ImageMagick's import is not installed");
        if (!x.start())
            QSKIP("no Xvfb to run the program on");
        QVERIFY(user.isValid());
        QImage red(60, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        picture = user.file(QStringLiteral("sea.png"));
        QVERIFY(red.save(picture));
    }

    void init()
    {
        QDir(recoveryFolder()).removeRecursively();
        changes.clear();
        lineSteps = 0;
        clock.start();
    }

    void cleanup() { stopProgram(program); }

    void aKilledRunComesBack_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<int>("killAfterMs");
        QTest::newRow("after Place Text") << Stage::PlaceText << 2600;
        QTest::newRow("after scroll-bar steps") << Stage::ScrollSteps << 2600;
        QTest::newRow("after a picture choice") << Stage::Picture << 2600;
        QTest::newRow("within two seconds of a scroll-bar step") << Stage::ScrollSteps << 700;
        QTest::newRow("within two seconds of a picture choice") << Stage::Picture << 1000;
    }
    void aKilledRunComesBack()
    {
        QFETCH(Stage, stage);
        QFETCH(int, killAfterMs);
        start();
        runUpTo(stage);
        if (QTest::currentTestFailed())
            return;
        RecoveryCopy left;
        killAndRecover(killAfterMs, left);
        if (QTest::currentTestFailed())
            return;
        // The story editor was open after Place Text, with its text; the
        // box selected last is the selected box.
        if (stage == Stage::PlaceText)
            QCOMPARE(left.editorText, std::optional<QString>(Story));
        if (killAfterMs > CopyDelayMs + DeliveryMs)
            QCOMPARE(left.selectedSlot, stage == Stage::Picture ? 13 : 1);
    }

    // Changes that go on all the time: the copy keeps up with them.
    void aRunKilledWhileChangesGoOnComesBack()
    {
        start();
        addTextBoxAndPlaceText();
        lineSpacingSteps(20, 250);
        if (QTest::currentTestFailed())
            return;
        // Killed in the middle of the steps, their keys still coming: the
        // steps of the first seconds are in the copy.
        RecoveryCopy left;
        killAndRecover(0, left);
    }

    // The recovered page is saved through the real dialog: the file is the
    // copy's record and the copy goes. Exit ends the program normally and
    // the next start offers nothing.
    void aRecoveredPageIsSavedAndTheNextStartOffersNothing()
    {
        const QString project = user.file(QStringLiteral("recovered.vlm"));
        start();
        runUpTo(Stage::ScrollSteps);
        if (QTest::currentTestFailed())
            return;
        RecoveryCopy left;
        killAndRecover(2600, left);
        if (QTest::currentTestFailed())
            return;
        // Save (the text panel in front has its own A, Paste Properties).
        QTRY_VERIFY_WITH_TIMEOUT(focusWindow(QStringLiteral("^Velmora DTP - ")), 20000); // slower under the sanitizers
        QVERIFY(key(QStringLiteral("alt+v"), 0));
        QVERIFY(waitForWindow(QStringLiteral("^Save As$")));
        QTRY_VERIFY_WITH_TIMEOUT(focusWindow(QStringLiteral("^Save As$")), 20000); // slower under the sanitizers
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), project}));
        QVERIFY(key(QStringLiteral("Return")));
        QVERIFY(waitForWindow(QStringLiteral("^Velmora DTP - .*/recovered\\.vlm$")));
        QCOMPARE(contents(project), left.record);
        QTRY_VERIFY_WITH_TIMEOUT(copies().isEmpty(), 10000);

        // Exit; the exit prompt (boxes on the page) answered No.
        QTRY_VERIFY_WITH_TIMEOUT(focusWindow(QStringLiteral("^Velmora DTP - ")), 20000); // slower under the sanitizers
        QVERIFY(key(QStringLiteral("alt+x"), 0));
        QVERIFY(waitForWindow(QStringLiteral("recovered\\.vlm$"), 10000));
        QTRY_VERIFY_WITH_TIMEOUT(focusWindow(QStringLiteral("^/.*/recovered\\.vlm$")), 20000); // slower under the sanitizers
        QVERIFY(key(QStringLiteral("alt+n"), 0));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(copies().isEmpty());

        start();
        QTest::qWait(3000);
        QVERIFY(x.windowNames(QStringLiteral("^Recover Unsaved Page$")).isEmpty());
        QVERIFY(copies().isEmpty());
    }

    // Later keeps the copy. A second start that hands a file to the running
    // program neither offers it nor removes it.
    void laterKeepsTheCopyAndAHandOverTouchesNothing()
    {
        start();
        addTextBoxAndPlaceText();
        QTRY_VERIFY_WITH_TIMEOUT(copies().size() == 1, 10000);
        killProgram();
        const QString left = copies().value(0);
        const QByteArray leftBytes = contents(left);

        start();
        QVERIFY(waitForWindow(QStringLiteral("^Recover Unsaved Page$")));
        QTRY_VERIFY_WITH_TIMEOUT(focusWindow(QStringLiteral("^Recover Unsaved Page$")), 20000); // slower under the sanitizers
        QVERIFY(key(QStringLiteral("alt+l")));
        QTRY_VERIFY_WITH_TIMEOUT(x.windowNames(QStringLiteral("^Recover Unsaved Page$")).isEmpty(), 10000);
        QCOMPARE(copies(), QStringList{left});

        auto handed = startDocument();
        setFields(*handed, {QStringLiteral("HTMLTitle=Handed")});
        const QString file = user.file(QStringLiteral("handed.vlm"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(recordBytes(*handed));
        f.close();
        QProcess second;
        second.setProcessEnvironment(user.environment(x.display()));
        second.start(builtProgram(), {file});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(waitForWindow(QStringLiteral("handed\\.vlm$"), 20000));
        QTest::qWait(1000);
        QVERIFY(x.windowNames(QStringLiteral("^Recover Unsaved Page$")).isEmpty());
        QCOMPARE(copies(), QStringList{left});
        QCOMPARE(contents(left), leftBytes);
    }
};

QTEST_GUILESS_MAIN(TestRecoveryE2E)
#include "tst_recovery_e2e.moc"
