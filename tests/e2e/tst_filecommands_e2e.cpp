// The real program under a private Xvfb, driven with xdotool through its real
// file dialogs: a page is laid out and written (F12), saved with Save As, the
// program started again, the file opened with Open File, and the page it
// writes then must be the page written before the save, byte for byte.

#include "support/FileContents.h"
#include "support/ProgramRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace velmora::testing;

namespace {

// The program and its resource files in a folder of the test's own, so the
// pages it writes beside itself land there; or, as an installation has
// them, the resource files in another folder.
bool installProgram(const QString &folder, const QString &resourceFolder = {})
{
    const QDir built(qEnvironmentVariable("VELMORA_PROGRAM_DIR"));
    const QDir resources(resourceFolder.isEmpty() ? folder : resourceFolder);
    if (!QDir().mkpath(folder) || !QDir().mkpath(resources.path())
        || !QFile::copy(builtProgram(), QDir(folder).filePath(QStringLiteral("velmora-dtp"))))
        return false;
    for (const char *name : {"toscana.bmp", "big.bmp", "corner.bmp", "clear.gif", "help.html", "splash.png", "velmora-dtp.png"})
        QFile::copy(built.filePath(QString::fromLatin1(name)), resources.filePath(QString::fromLatin1(name)));
    return true;
}

// The events of the test's own waits may already have seen it end.
bool ended(QProcess &p) { return p.state() == QProcess::NotRunning || p.waitForFinished(30000); }

} // namespace

class TestFileCommandsE2E : public QObject
{
    Q_OBJECT

    XvfbDisplay x;
    FreshUser user;
    QString program;
    QProcess first, second;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = user.environment(x.display());
        // Opening the written page with the desktop's browser is not part of this test.
        env.insert(QStringLiteral("PATH"), user.file(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
        return env;
    }

    bool xdotool(const QStringList &arguments) const
    {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        run.setProcessEnvironment(env);
        run.start(QStringLiteral("xdotool"), arguments);
        return run.waitForFinished(20000) && run.exitCode() == 0;
    }

    // Keys to the main window, one at a time: a key whose command opens a
    // modal dialog has to be released before the next one comes.
    bool keys(const QStringList &keyNames) const
    {
        for (const QString &key : keyNames) {
            if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                          QStringLiteral("^Velmora DTP - "), QStringLiteral("windowfocus"), QStringLiteral("--sync")})
                || !xdotool({QStringLiteral("key"), key}))
                return false;
            QTest::qWait(300);
        }
        return true;
    }

    // Types a file name into the file dialog that has just opened.
    bool answerFileDialog(const QString &dialogName, const QString &path) const
    {
        if (!waitForWindow(QStringLiteral("^") + dialogName + u'$'))
            return false;
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QStringLiteral("^") + dialogName + u'$', QStringLiteral("windowfocus"), QStringLiteral("--sync")})
            && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), path})
            && xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }

    bool waitForWindow(const QString &pattern) const
    {
        QDeadlineTimer deadline(30000);
        while (x.windowNames(pattern).isEmpty()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(100);
        }
        return true;
    }

    bool waitForFile(const QString &path) const
    {
        QDeadlineTimer deadline(30000);
        while (!QFile::exists(path)) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(100);
        }
        QTest::qWait(300); // written through a temporary file: whole once it has its name
        return true;
    }

    void start(QProcess &p, const QString &folder = {})
    {
        p.setProcessEnvironment(environment());
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QDir(folder.isEmpty() ? program : folder).filePath(QStringLiteral("velmora-dtp")), QStringList());
        QVERIFY(p.waitForStarted(10000));
        QVERIFY2(waitForWindow(QStringLiteral("^Velmora DTP - Page1\\.vlm$")), "the main window did not appear");
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        if (!x.start())
            QSKIP("no Xvfb to run the program on");
        QVERIFY(user.isValid());
        program = user.file(QStringLiteral("program"));
        QVERIFY(installProgram(program));
        const QString bin = user.file(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QFile open(QDir(bin).filePath(QStringLiteral("xdg-open")));
        QVERIFY(open.open(QIODevice::WriteOnly));
        open.write("#!/bin/sh\nexit 0\n");
        open.close();
        QVERIFY(open.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void cleanup()
    {
        stopProgram(first);
        stopProgram(second);
    }

    void savedPageOpensAsItWas()
    {
        const QString output = QDir(program).filePath(QStringLiteral("output.html"));
        const QString project = user.file(QStringLiteral("brochure.vlm"));

        start(first);
        // A text box, then the page written by F12.
        QVERIFY(keys({QStringLiteral("alt+d"), QStringLiteral("F12")}));
        QVERIFY(waitForFile(output));
        const QByteArray before = contents(output);
        QVERIFY(before.contains("#layer1"));
        QVERIFY(QFile::remove(output));
        // Save As through the real dialog.
        QVERIFY(keys({QStringLiteral("alt+a")}));
        QVERIFY(answerFileDialog(QStringLiteral("Save As"), project));
        QVERIFY(waitForWindow(QStringLiteral("^Velmora DTP - .*/brochure\\.vlm$")));
        QVERIFY(QFile::exists(project));
        // New, No: an empty page, so Exit ends without a question.
        QVERIFY(keys({QStringLiteral("alt+n")}));
        QTest::qWait(500);
        QVERIFY(keys({QStringLiteral("alt+n")}));
        QVERIFY(waitForWindow(QStringLiteral("^Velmora DTP - Page1\\.vlm$")));
        QVERIFY(keys({QStringLiteral("alt+x")}));
        QVERIFY(ended(first));
        QCOMPARE(first.exitCode(), 0);

        start(second);
        QVERIFY(keys({QStringLiteral("alt+p")}));
        QVERIFY(answerFileDialog(QStringLiteral("Open"), project));
        QVERIFY(waitForWindow(QStringLiteral("^Velmora DTP - .*/brochure\\.vlm$")));
        QVERIFY(keys({QStringLiteral("F12")}));
        QVERIFY(waitForFile(output));
        QCOMPARE(contents(output), before);
        // The exit prompt, answered No.
        QVERIFY(keys({QStringLiteral("alt+x")}));
        QVERIFY(waitForWindow(QStringLiteral("^/.*/brochure\\.vlm$")));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+n")}));
        QVERIFY(ended(second));
        QCOMPARE(second.exitCode(), 0);
    }

    // Installed (resources in ../share/velmora-dtp), the program writes its
    // page to the user's data folder, though its own folder is writable.
    void installedProgramWritesToTheDataFolder()
    {
        const QString bin = user.file(QStringLiteral("usr/bin"));
        QVERIFY(installProgram(bin, user.file(QStringLiteral("usr/share/velmora-dtp"))));
        const QString output = user.file(QStringLiteral("data/Velmora DTP/Velmora DTP/output.html"));
        QFile::remove(output);
        start(first, bin);
        QVERIFY(keys({QStringLiteral("alt+d"), QStringLiteral("F12")}));
        QVERIFY(waitForFile(output));
        QVERIFY(contents(output).contains("#layer1"));
        QVERIFY(!QFile::exists(QDir(bin).filePath(QStringLiteral("output.html"))));
    }
};

QTEST_GUILESS_MAIN(TestFileCommandsE2E)
#include "tst_filecommands_e2e.moc"
