// One program per user: a second start with a file hands the file to the
// running program, under a real X server with two real processes; the
// hand-over itself (any name arrives whole, a failed one fails the second
// start, a caller that sends nothing is cut off); hand-overs that arrive while
// a prompt is up, each opened in turn once nothing modal is up; and what the
// main window does with a file named on the command line.

#include "ui/shell/SingleInstance.h"
#include "core/projectfile/RegularFile.h"
#include "support/DocumentFixture.h"
#include "ui/shell/FileCommands.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "core/projectfile/ProjectRecord.h"
#include "support/ProgramRun.h"
#include "support/StartedProgram.h"
#include "support/WindowControls.h"

#include <QAction>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

#include <chrono>
#include <cstring>
#include <future>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::testing;

namespace {

// What a crashed run leaves behind: a socket file nobody listens on.
bool leaveStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

QByteArray recordWithTitle(const QString &title)
{
    auto doc = startDocument();
    doc->HTMLTitle = title;
    doc->TextBoxActive[2] = true;
    doc->Story[2] = QStringLiteral("a |word|");
    return recordBytes(*doc);
}

// A later start's hand-over from a thread of its own, while this thread's
// event loop serves the window under test.
SingleInstance::HandOver handOverWhileServing(const QString &file)
{
    std::future<SingleInstance::HandOver> result =
        std::async(std::launch::async, [file] { return SingleInstance::handOver(file, 10000); });
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return result.get();
}

// A file name as the shell's printf reads it back: every byte, whatever it
// is, comes out as it went in.
QString printfEscaped(const QByteArray &bytes)
{
    QString out;
    for (const char c : bytes) {
        const uchar b = uchar(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '/' || b == '.')
            out += QChar(b);
        else
            out += QStringLiteral("\\0") + QString::number(b, 8).rightJustified(3, u'0');
    }
    return out;
}

// The built program started a second time with one argument of these exact
// bytes (QProcess would pass arguments through the locale's encoding).
void startWithRawArgument(QProcess &p, const QProcessEnvironment &env, const QByteArray &argument)
{
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf '%b' \"$1\")\""),
                                         builtProgram(), printfEscaped(argument)});
}

// Gives the window's hand-over timer its chances to open a waiting file, as
// it has them while a user reads a prompt.
void letHandOverTimerRun(MainWindow &mdi)
{
    const QTimer *timer = mdi.findChild<QTimer *>(QStringLiteral("HandOverTimer"));
    QTest::qWait(timer ? 3 * timer->interval() : 0);
}

// The names of the top-level windows shown on an X display, the top-most
// first (without a window manager they are the root window's children).
QStringList stackedWindowNames(const QString &display)
{
    QProcess xwininfo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    xwininfo.setProcessEnvironment(env);
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    xwininfo.waitForFinished(10000);
    static const QRegularExpression named(QStringLiteral(R"re(^\s+0x[0-9a-f]+ "(.*)": )re"));
    QStringList names;
    for (const QString &line : QString::fromUtf8(xwininfo.readAllStandardOutput()).split(u'\n'))
        if (const QRegularExpressionMatch m = named.match(line); m.hasMatch())
            names << m.captured(1);
    return names;
}

// Sends keys to the shown window whose name matches, once it has the focus.
bool keysTo(const QString &display, const QString &pattern, const QStringList &keys)
{
    const auto xdotool = [&display](const QStringList &arguments) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        run.setProcessEnvironment(env);
        run.start(QStringLiteral("xdotool"), arguments);
        return run.waitForFinished(20000) && run.exitCode() == 0;
    };
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern,
                    QStringLiteral("windowfocus"), QStringLiteral("--sync")})
        && xdotool(QStringList{QStringLiteral("key")} + keys);
}

QPushButton *savePromptNo(MainWindow &mdi)
{
    SavePreviousPrompt *prompt = mdi.loadedChildWindow<SavePreviousPrompt>();
    return prompt ? control<QPushButton>(prompt, "CmdNo") : nullptr;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;
    // The user of this test process: the windows under test listen in its
    // runtime folder, and second starts of the built program look there.
    FreshUser m_user;

    QString write(const QString &name, const QByteArray &bytes) { return writeFixture(m_files.filePath(name), bytes); }

    static void start(QProcess &p, const FreshUser &user, const QString &display, const QStringList &arguments)
    {
        p.setProcessEnvironment(user.environment(display));
        p.setWorkingDirectory(user.home());
        p.start(builtProgram(), arguments);
    }

    // The environment of a second start that finds this test process holding
    // the instance lock; no display is needed to hand a file over.
    QProcessEnvironment secondStartEnvironment() const
    {
        QProcessEnvironment env = m_user.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // Waits, serving the window under test meanwhile, for a second start to end.
    static bool ends(QProcess &p)
    {
        QDeadlineTimer deadline(30000);
        while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20);
        if (p.state() == QProcess::NotRunning)
            return true;
        stopProgram(p);
        return false;
    }

    // A page with a box on it: Open, New and Exit ask before they drop it.
    static void putBoxOnPage(MainWindow &mdi)
    {
        mdi.menuItem(QStringLiteral("NewText"))->trigger();
        QVERIFY(pageHoldsContent(mdi));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid() && m_user.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_user.runtime()));
        QCOMPARE(SingleInstance::socketPath(), m_user.socketFile());
    }

    void opensTheNamedFile()
    {
        const QString file = write(QStringLiteral("named.vlm"), recordWithTitle(QStringLiteral("Named")));
        StartedProgram p;
        MainWindow &mdi = p.start();
        mdi.openFileFromCommandLine(file);
        QCOMPARE(p.s.messages.size(), 0);
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("Named"));
        QVERIFY(p.doc.TextBoxActive[2]);
        QCOMPARE(p.doc.StoryTemp[2], QStringLiteral("a \"word\""));
        QCOMPARE(p.session().SaveFileName, file);
        QCOMPARE(mdi.windowTitle(), QStringLiteral("Velmora DTP - ") + file);
    }

    void refusesAFileItCannotUse_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        const QString refused = write(QStringLiteral("refused.vlm"), "\"Another program\",1,2,3\r\n");
        const QString missing = m_files.filePath(QStringLiteral("missing.vlm"));
        QTest::newRow("refused record")
            << refused << QStringLiteral("This is not a Velmora DTP Version 2.0 file, or it has become corrupted")
            << QStringLiteral("Velmora DTP - Page1.vlm");
        QTest::newRow("missing file") << missing
                                      << QStringLiteral("Cannot open \"") + missing + QStringLiteral("\": no such file.")
                                      << QStringLiteral("Velmora DTP - Page1.vlm");
    }

    // The message of the file, and not a trace in the page.
    void refusesAFileItCannotUse()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        StartedProgram p;
        MainWindow &mdi = p.start();
        p.doc.HTMLTitle = QStringLiteral("Kept");
        QStringList before = snapshot(p.doc, p.session());
        mdi.openFileFromCommandLine(file);
        QCOMPARE(p.s.messages.size(), 1);
        QCOMPARE(p.s.messages[0].text, text);
        QCOMPARE(p.s.messages[0].title, QStringLiteral("File Cannot Be Opened"));
        QCOMPARE(p.s.messages[0].icon, MsgIcon::Critical);
        QCOMPARE(mdi.windowTitle(), caption);
        QStringList after = snapshot(p.doc, p.session());
        // A refused file does not give the page its name: a later Save would
        // write the page over it.
        const auto drop = [](QStringList &l) {
            l.removeIf([](const QString &v) { return v.startsWith(u"SaveFileName=") || v.startsWith(u"OpenFileName="); });
        };
        drop(before);
        drop(after);
        QCOMPARE(after, before);
    }

    // Two real processes: the second hands its file over and ends; the first
    // shows it. A socket left by a crashed run does not stand in the way.
    void secondStartHandsItsFileOver()
    {
        XvfbDisplay x;
        if (!x.start())
            QSKIP("Xvfb is not available.");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed.");
        FreshUser user;
        QVERIFY(leaveStaleSocket(user.socketFile()));
        const QString file = write(QStringLiteral("handed over.vlm"), recordWithTitle(QStringLiteral("Handed")));

        QProcess first;
        start(first, user, x.display(), {});
        QVERIFY(first.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!x.windowNames(QStringLiteral("^Velmora DTP - Page1\\.vlm$")).isEmpty()
                                     || first.state() != QProcess::Running, 30000);
        QCOMPARE(first.state(), QProcess::Running);

        QProcess second;
        start(second, user, x.display(), {file});
        QVERIFY(second.waitForFinished(20000));
        const QByteArray err = second.readAllStandardError();
        QVERIFY2(second.exitCode() == 0, err.constData());
        QCOMPARE(err, QByteArray());

        QTRY_COMPARE_WITH_TIMEOUT(x.windowNames(QStringLiteral("handed over")),
                                  QStringList{QStringLiteral("Velmora DTP - ") + file}, 20000);
        QCOMPARE(x.windowNames(QStringLiteral("^Velmora DTP - ")).size(), 1);
        QCOMPARE(first.state(), QProcess::Running);
        stopProgram(first);
    }

    // The real program and its real exit prompt: a file handed over while the
    // prompt is up leaves the prompt in front, holding the input. Cancel, and
    // the file opens the ordinary way (its save prompt answered No); No, and
    // the program ends without it, its settings naming the file it had open.
    void exitPromptStaysInFrontOfAHandOver_data()
    {
        QTest::addColumn<QString>("promptKey");
        QTest::addColumn<bool>("programEnds");
        QTest::newRow("Cancel") << QStringLiteral("Escape") << false;
        QTest::newRow("No") << QStringLiteral("alt+n") << true;
    }
    void exitPromptStaysInFrontOfAHandOver()
    {
        QFETCH(QString, promptKey);
        QFETCH(bool, programEnds);
        XvfbDisplay x;
        if (!x.start())
            QSKIP("Xvfb is not available.");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("xdotool or xwininfo is not installed.");
        FreshUser user;
        const QString row = QString::fromLatin1(QTest::currentDataTag()).toLower();
        const QString open = write(QStringLiteral("open at exit ") + row + QStringLiteral(".vlm"),
                                   recordWithTitle(QStringLiteral("Open at exit")));
        const QString handed = write(QStringLiteral("handed at exit ") + row + QStringLiteral(".vlm"),
                                     recordWithTitle(QStringLiteral("Handed at exit")));
        const QString mainWindow = QStringLiteral("Velmora DTP - ") + open;
        const QString exitPrompt = open;

        QProcess first;
        start(first, user, x.display(), {open});
        const auto stop = qScopeGuard([&first] { stopProgram(first); });
        QVERIFY(first.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!x.windowNames(QStringLiteral("^Velmora DTP - /.*\\.vlm$")).isEmpty()
                                     || first.state() != QProcess::Running, 30000);
        QVERIFY(keysTo(x.display(), QStringLiteral("^Velmora DTP - "), {QStringLiteral("alt+x")}));
        QTRY_VERIFY_WITH_TIMEOUT(!x.windowNames(QStringLiteral("^/.*/open at exit ") + row + QStringLiteral("\\.vlm$")).isEmpty(),
                                 20000);

        QProcess second;
        start(second, user, x.display(), {handed});
        QVERIFY(second.waitForFinished(20000));
        const QByteArray err = second.readAllStandardError();
        QVERIFY2(second.exitCode() == 0, err.constData());
        // The running window has had its chances to act on the file.
        QTest::qWait(1000);
        const QStringList stack = stackedWindowNames(x.display());
        QVERIFY2(stack.contains(exitPrompt) && stack.contains(mainWindow), qPrintable(stack.join(u'|')));
        QVERIFY2(stack.indexOf(exitPrompt) < stack.indexOf(mainWindow), qPrintable(stack.join(u'|')));

        QVERIFY(keysTo(x.display(), QStringLiteral("^/.*/open at exit ") + row + QStringLiteral("\\.vlm$"), {promptKey}));
        if (programEnds) {
            QVERIFY(first.waitForFinished(20000));
            QCOMPARE(first.exitCode(), 0);
            QSettings written(user.file(QStringLiteral("config/Velmora DTP/Velmora DTP.conf")), QSettings::IniFormat);
            QCOMPARE(written.value(QStringLiteral("Startup/SaveFileName")).toString(), open);
            return;
        }
        // The handed-over file comes next, through Open's own save prompt
        // (inside the main window, out of xdotool's sight: its No is pressed
        // until the file is there; a No that comes before the prompt starts a
        // New, whose own No leaves an empty page that the file then opens on).
        QTRY_VERIFY_WITH_TIMEOUT(x.windowNames(QStringLiteral("^/.*/open at exit ")).isEmpty(), 10000);
        const QStringList opened{QStringLiteral("Velmora DTP - ") + handed};
        QDeadlineTimer deadline(30000);
        while (x.windowNames(QStringLiteral("^Velmora DTP - ")) != opened && !deadline.hasExpired()) {
            QVERIFY(keysTo(x.display(), QStringLiteral("^Velmora DTP - "), {QStringLiteral("alt+n")}));
            QTest::qWait(1000);
        }
        QCOMPARE(x.windowNames(QStringLiteral("^Velmora DTP - ")), opened);
        QCOMPARE(first.state(), QProcess::Running);
    }

    // The lock says a program runs; nobody answers on the socket. The second
    // start does not take over: it fails, saying the file was not taken.
    void lockDecidesWhenTheSocketIsStale()
    {
        XvfbDisplay x;
        if (!x.start())
            QSKIP("Xvfb is not available.");
        FreshUser user;
        QLockFile running(user.lockFile());
        QVERIFY(running.tryLock(0));
        QVERIFY(leaveStaleSocket(user.socketFile()));
        const QString file = write(QStringLiteral("not taken.vlm"), recordWithTitle(QStringLiteral("Not taken")));

        QProcess second;
        start(second, user, x.display(), {file});
        QVERIFY(second.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(second.readAllStandardError());
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() == 1, qPrintable(err));
        QCOMPARE(err, QStringLiteral("velmora-dtp: Velmora DTP is already running and did not take \"") + file
                          + QStringLiteral("\"\n"));
        QVERIFY(running.isLocked());
    }
    // Any name the system can give arrives as the second start holds it: a
    // newline inside it, bytes that are not UTF-8, quotes, a lone surrogate.
    void anyNameArrivesWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("newline") << QStringLiteral("first line\nsecond line.vlm");
        QTest::newRow("not UTF-8") << QFile::decodeName("\xff\xfe.vlm");
        QTest::newRow("quotes, blanks, CR LF") << QStringLiteral("\"a\" 'b'\r\n c.vlm");
        QTest::newRow("beyond the BMP") << QString::fromUtf8("\xf0\x9f\x93\x84 page.vlm");
        QTest::newRow("lone surrogate") << (QStringLiteral("half ") + QChar(0xD800) + QStringLiteral(".vlm"));
        QTest::newRow("long") << QString(4000, u'x');
    }
    void anyNameArrivesWhole()
    {
        QFETCH(QString, name);
        const QString file = QStringLiteral("/no/such/folder/") + name;
        QStringList received;
        SingleInstance instance([&received](const QString &path) {
            received << path;
            return true;
        });
        QVERIFY(instance.listen());
        QCOMPARE(handOverWhileServing(file), SingleInstance::HandOver::Taken);
        QCOMPARE(received, QStringList{file});
    }

    // The real second start, its file named by the bytes of its argument: the
    // running window gets the whole name and opens that file, not another.
    void secondStartHandsOverAnyName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("newline") << QByteArray("line one\nline two.vlm");
        QTest::newRow("newline, a decoy before it") << QByteArray("decoy.vlm\nreal.vlm");
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe.vlm");
    }
    void secondStartHandsOverAnyName()
    {
        QFETCH(QByteArray, name);
        // The part before the newline is a file too: a name cut there would
        // open it.
        write(QStringLiteral("decoy.vlm"), recordWithTitle(QStringLiteral("Decoy")));
        const QByteArray path = QFile::encodeName(m_files.path()) + '/' + name;
        // Made by its bytes: a name that is not UTF-8 has no QString of its own.
        const QByteArray record = recordWithTitle(QStringLiteral("Handed"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0);
        // The temporary folder removes its files by QString names.
        const auto remove = qScopeGuard([&path] { ::unlink(path.constData()); });
        const bool written = ::write(fd, record.constData(), size_t(record.size())) == record.size();
        ::close(fd);
        QVERIFY(written);
        QLockFile running(m_user.lockFile());
        QVERIFY(running.tryLock(0));
        StartedProgram p;
        MainWindow &mdi = p.start();
        QStringList received;
        SingleInstance instance([&received, &mdi](const QString &file) {
            received << file;
            return mdi.takeHandOver(file);
        });
        QVERIFY(instance.listen());

        QProcess second;
        startWithRawArgument(second, secondStartEnvironment(), path);
        QVERIFY(ends(second));
        const QByteArray err = second.readAllStandardError();
        QVERIFY2(second.exitCode() == 0, err.constData());
        QCOMPARE(err, QByteArray());
        // The name the second start read from its argument, and nothing else.
        QCOMPARE(received, QStringList{fileNameFromBytes(path)});
        // Any name, even one that is not UTF-8, opens its own file.
        QTRY_COMPARE_WITH_TIMEOUT(p.doc.HTMLTitle, QStringLiteral("Handed"), 10000);
        QCOMPARE(p.session().SaveFileName, fileNameFromBytes(path));
        QCOMPARE(p.s.messages.size(), 0);
    }

    // A running window that does not take the file: the second start says so
    // and fails. Closing, it takes nothing more; nor does it when a hundred
    // files are already waiting.
    void refusedHandOverFails_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("the program is closing") << true;
        QTest::newRow("too many files waiting") << false;
    }
    void refusedHandOverFails()
    {
        QFETCH(bool, closing);
        const QString file = write(QStringLiteral("refused by the window.vlm"), recordWithTitle(QStringLiteral("R")));
        QLockFile running(m_user.lockFile());
        QVERIFY(running.tryLock(0));
        StartedProgram p;
        MainWindow &mdi = p.start();
        if (closing) {
            QVERIFY(mdi.close());
        } else {
            // A prompt holds the queue back while it fills.
            putBoxOnPage(mdi);
            mdi.newCommand();
            QVERIFY(mdi.loadedChildWindow<SavePreviousPrompt>());
            for (int i = 0; i < MainWindow::MaxWaitingHandOvers; ++i)
                QVERIFY(mdi.takeHandOver(file));
        }
        SingleInstance instance([&mdi](const QString &path) { return mdi.takeHandOver(path); });
        QVERIFY(instance.listen());

        QProcess second;
        second.setProcessEnvironment(secondStartEnvironment());
        second.start(builtProgram(), {file});
        QVERIFY(ends(second));
        const QString err = QString::fromLocal8Bit(second.readAllStandardError());
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() == 1, qPrintable(err));
        QCOMPARE(err, QStringLiteral("velmora-dtp: Velmora DTP is already running and refused \"") + file
                          + QStringLiteral("\": it is closing, or too many files are waiting\n"));
        QCOMPARE(mdi.waitingHandOvers(), closing ? 0 : MainWindow::MaxWaitingHandOvers);
    }

    // A caller that connects and sends nothing, or never finishes its frame,
    // is cut off within a few seconds; a frame too long for a name at once.
    // Meanwhile other starts hand their files over as usual.
    void connectionThatSendsNoWholeNameIsClosed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        const auto lengthOnly = [](quint32 length) {
            QByteArray bytes;
            QDataStream(&bytes, QIODevice::WriteOnly) << length;
            return bytes;
        };
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("half a length") << QByteArray(2, '\0');
        QTest::newRow("half a name") << lengthOnly(20) + QByteArray(10, 'a');
        QTest::newRow("a line, the old message") << QByteArray("/tmp/page.vlm\n");
        QTest::newRow("length of a gigabyte") << lengthOnly(1u << 30) + QByteArray(100, 'a');
        QTest::newRow("odd length") << lengthOnly(5) + QByteArray(5, 'a');
        QTest::newRow("null string") << lengthOnly(0xFFFFFFFFu);
    }
    void connectionThatSendsNoWholeNameIsClosed()
    {
        QFETCH(QByteArray, sent);
        QStringList received;
        SingleInstance instance([&received](const QString &path) {
            received << path;
            return true;
        });
        QVERIFY(instance.listen());
        QLocalSocket idle;
        idle.connectToServer(SingleInstance::socketPath());
        QVERIFY(idle.waitForConnected(5000));
        idle.write(sent);
        idle.flush();

        QCOMPARE(handOverWhileServing(QStringLiteral("/tmp/while idle.vlm")), SingleInstance::HandOver::Taken);
        QTRY_COMPARE_WITH_TIMEOUT(idle.state(), QLocalSocket::UnconnectedState, 3 * SingleInstance::ConnectionLimitMs);
        QCOMPARE(received, QStringList{QStringLiteral("/tmp/while idle.vlm")});
        QCOMPARE(idle.bytesAvailable(), 0);
    }

    // Eleven files handed over while the save prompt of an Open waits for its
    // answer: the prompt keeps the file it was asked for, then each file is
    // opened in turn, in the order they came, each with its own prompt.
    void handOversDuringSavePromptOpenInTurn()
    {
        StartedProgram p;
        MainWindow &mdi = p.start();
        SingleInstance instance([&mdi](const QString &path) { return mdi.takeHandOver(path); });
        QVERIFY(instance.listen());
        putBoxOnPage(mdi);
        const QString asked = write(QStringLiteral("asked first.vlm"), recordWithTitle(QStringLiteral("Asked")));
        mdi.openFileFromCommandLine(asked);
        QVERIFY(savePromptNo(mdi));

        QStringList handed;
        for (int i = 1; i <= 11; ++i) {
            handed << write(QStringLiteral("handed %1.vlm").arg(i), recordWithTitle(QStringLiteral("Handed %1").arg(i)));
            QCOMPARE(handOverWhileServing(handed.last()), SingleInstance::HandOver::Taken);
        }
        letHandOverTimerRun(mdi);
        QCOMPARE(mdi.waitingHandOvers(), 11);

        QStringList opened;
        for (const QString &expected : QStringList{asked} + handed) {
            letHandOverTimerRun(mdi);
            QPushButton *no = savePromptNo(mdi);
            QVERIFY2(no, qPrintable(QStringLiteral("no prompt before ") + expected));
            QTest::mouseClick(no, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(p.session().SaveFileName != opened.value(opened.size() - 1, QStringLiteral("Page1.vlm")), 10000);
            opened << p.session().SaveFileName;
            // The next file waits for its own prompt, raised once this one is gone.
            if (expected != handed.last())
                QTRY_VERIFY_WITH_TIMEOUT(savePromptNo(mdi), 10000);
        }
        QCOMPARE(opened, QStringList{asked} + handed);
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("Handed 11"));
        QCOMPARE(mdi.waitingHandOvers(), 0);
        QCOMPARE(p.s.messages.size(), 0);
    }

    // A file handed over while the exit prompt is up waits: nothing is opened
    // or raised over a modal window. An answer that keeps the program (Cancel,
    // or Yes and then no save) opens it through the ordinary Open flow once the
    // prompt has gone; an answer that ends the program (No, or Yes and saved)
    // drops it with the program.
    void handOverDuringExitPrompt_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("saveChosen");
        QTest::addColumn<bool>("programEnds");
        QTest::newRow("Cancel") << MsgAnswer::Cancel << false << false;
        QTest::newRow("Yes, save dialog cancelled") << MsgAnswer::Yes << false << false;
        QTest::newRow("No") << MsgAnswer::No << false << true;
        QTest::newRow("Yes, saved") << MsgAnswer::Yes << true << true;
    }
    void handOverDuringExitPrompt()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, saveChosen);
        QFETCH(bool, programEnds);
        const QString file = write(QStringLiteral("during exit.vlm"), recordWithTitle(QStringLiteral("During exit")));
        QTemporaryDir saveFolder;
        const QString savedAs = saveFolder.filePath(QStringLiteral("saved at exit.vlm"));
        StartedProgram p;
        MainWindow &mdi = p.start();
        SingleInstance instance([&mdi](const QString &path) { return mdi.takeHandOver(path); });
        QVERIFY(instance.listen());
        putBoxOnPage(mdi);

        p.s.answers = {answer};
        if (saveChosen)
            p.s.saveScripts = {[&savedAs](DialogRequest &d) {
                d.fileName = savedAs;
                return true;
            }};
        SingleInstance::HandOver handedOver = SingleInstance::HandOver::NoAnswer;
        QString modalWhileWaiting;
        int waitingWhilePromptUp = -1;
        bool promptRaisedWhileModal = true;
        p.s.whileMessageShown = {[&] {
            handedOver = handOverWhileServing(file);
            letHandOverTimerRun(mdi);
            if (QWidget *modal = QApplication::activeModalWidget())
                modalWhileWaiting = modal->objectName();
            waitingWhilePromptUp = mdi.waitingHandOvers();
            promptRaisedWhileModal = mdi.loadedChildWindow<SavePreviousPrompt>() != nullptr;
        }};
        QCOMPARE(mdi.close(), programEnds);
        QCOMPARE(p.s.messages.size(), 1);
        QCOMPARE(p.s.messages[0].buttons, MsgButtons::YesNoCancel);
        QCOMPARE(handedOver, SingleInstance::HandOver::Taken);
        QCOMPARE(modalWhileWaiting, QStringLiteral("ScriptedMessageBox"));
        QCOMPARE(waitingWhilePromptUp, 1);
        QVERIFY(!promptRaisedWhileModal);
        QCOMPARE(QFileInfo::exists(savedAs), saveChosen);

        if (programEnds) {
            QVERIFY(!mdi.isVisible());
            QCOMPARE(mdi.waitingHandOvers(), 0);
            letHandOverTimerRun(mdi);
            QVERIFY(!mdi.loadedChildWindow<SavePreviousPrompt>());
            QVERIFY(p.doc.HTMLTitle != QStringLiteral("During exit"));
            QCOMPARE(handOverWhileServing(file), SingleInstance::HandOver::Refused);
            return;
        }
        // The box on the page is asked about first, as Open always asks.
        QTRY_VERIFY_WITH_TIMEOUT(savePromptNo(mdi), 10000);
        QTest::mouseClick(savePromptNo(mdi), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(p.session().SaveFileName, file, 10000);
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("During exit"));
        QVERIFY(mdi.isVisible());
        QCOMPARE(p.s.messages.size(), 1);
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
