// One program per user: a second start with a file hands the file to the
// running program, under a real X server with two real processes; and what
// the main window does with a file named on the command line.

#include "files/DocumentFixture.h"
#include "files/ProjectRecord.h"
#include "support/ProgramRun.h"
#include "support/StartedProgram.h"

#include <QLockFile>
#include <QtTest>

#include <cstring>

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

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(path));
        return path;
    }

    static void start(QProcess &p, const FreshUser &user, const QString &display, const QStringList &arguments)
    {
        p.setProcessEnvironment(user.environment(display));
        p.setWorkingDirectory(user.home());
        p.start(builtProgram(), arguments);
    }

private slots:
    void opensTheNamedFile()
    {
        const QString file = write(QStringLiteral("named.vlm"), recordWithTitle(QStringLiteral("Named")));
        StartedProgram p;
        frmMDI &mdi = p.start();
        mdi.openFileFromCommandLine(file);
        QCOMPARE(p.s.messages.size(), 0);
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("Named"));
        QVERIFY(p.doc.TextBoxActive[2]);
        QCOMPARE(p.doc.StoryTemp[2], QStringLiteral("a \"word\""));
        QCOMPARE(p.doc.SaveFileName, file);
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
        frmMDI &mdi = p.start();
        p.doc.HTMLTitle = QStringLiteral("Kept");
        QStringList before = snapshot(p.doc);
        mdi.openFileFromCommandLine(file);
        QCOMPARE(p.s.messages.size(), 1);
        QCOMPARE(p.s.messages[0].text, text);
        QCOMPARE(p.s.messages[0].title, QStringLiteral("File Cannot Be Opened"));
        QCOMPARE(p.s.messages[0].icon, MsgIcon::Critical);
        QCOMPARE(mdi.windowTitle(), caption);
        QStringList after = snapshot(p.doc);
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

    // The lock says a program runs; nobody answers on the socket. The second
    // start does not take over: it ends, saying the file was not taken.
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
        QVERIFY2(second.exitCode() == 0, qPrintable(err));
        QCOMPARE(err, QStringLiteral("velmora-dtp: Velmora DTP is already running and did not take \"") + file
                          + QStringLiteral("\"\n"));
        QVERIFY(running.isLocked());
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
