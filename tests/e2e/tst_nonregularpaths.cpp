// Paths that are no ordinary files, given to the program from outside: to the
// page export of the real program (a named pipe, a device, a socket, a huge
// sparse file as FILE; a pipe or a device as OUT; the project under another
// name as OUT; names that are not UTF-8), to the main window as a file named
// on the command line or chosen with Open File, and as the pictures of a
// project. Each run ends within seconds with its exit code or its message,
// and nothing is replaced. The runs of the real program are stopped after
// 20 seconds and calls that would wait on a pipe are let go by a watchdog, so
// a regression fails here instead of hanging. Also: the folder the window's
// pages go to, in a build tree and in an installed layout.

#include "ui/shell/QtPlatformServices.h"
#include "support/DocumentFixture.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/projectfile/RegularFile.h"
#include "ui/panels/ImageBoxPanel.h"
#include "support/ProgramRun.h"
#include "support/RunningProgram.h"
#include "support/NonRegularFiles.h"
#include "support/WindowControls.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

using namespace velmora;
using namespace velmora::testing;

namespace {

using Run = ProgramOutput;

const QString RefusedTitle = QStringLiteral("File Cannot Be Opened");

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestNonRegularPaths : public QObject
{
    Q_OBJECT

    FreshUser m_user;
    QDir m_home;
    QString m_project;
    QString m_pipe; // a named pipe nobody writes to

    // The program, started through the shell so that its arguments are the
    // exact bytes given (QProcess would pass them as UTF-8).
    Run runRaw(const QList<QByteArray> &arguments)
    {
        QString script = QStringLiteral("exec \"$0\"");
        for (const QByteArray &argument : arguments) {
            // The shell's printf turns octal escapes into the bytes.
            QString octal;
            for (const char c : argument)
                octal += QStringLiteral("\\%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
            script += QStringLiteral(" \"$(printf '%1')\"").arg(octal);
        }
        return runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, builtProgram()});
    }

    Run run(const QStringList &arguments) { return runProcess(builtProgram(), arguments); }

    Run runProcess(const QString &program, const QStringList &arguments)
    {
        return runToEnd(m_user, program, arguments, 20);
    }

    QString write(const QString &name, const QByteArray &bytes) { return writeFixture(m_home.filePath(name), bytes); }

    // Every route below is given each path that is no regular file; a row whose path could
    // not be made (a device node needs root) is skipped.
    void nonRegularFileRows()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("words");
        const QString pipe = QStringLiteral("a named pipe, not a project file");
        const QString device = QStringLiteral("a device, not a project file");
        QTest::newRow("named pipe") << m_pipe << pipe;
        QTest::newRow("link to a named pipe") << m_home.filePath(QStringLiteral("link-to-pipe.vlm")) << pipe;
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << device;
        QTest::newRow("device node") << m_home.filePath(QStringLiteral("zero.vlm")) << device;
        QTest::newRow("socket") << m_home.filePath(QStringLiteral("socket.vlm"))
                                << QStringLiteral("a socket, not a project file");
        QTest::newRow("3 GB sparse file") << m_home.filePath(QStringLiteral("huge.vlm"))
                                          << QStringLiteral("larger than 64 MB, not a project file");
    }

    static void skipMissing(const QString &file)
    {
        if (!QFileInfo(file).isSymLink() && !QFileInfo::exists(file))
            QSKIP("This user cannot make a device node (mknod needs root).");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_user.isValid());
        m_home.setPath(m_user.home());
        m_project = write(QStringLiteral("brochure.vlm"), recordBytes(*startDocument()));
        m_pipe = makePipe(m_home, QStringLiteral("pipe.vlm"));
        QVERIFY(!m_pipe.isEmpty());
        QVERIFY(QFile::link(m_pipe, m_home.filePath(QStringLiteral("link-to-pipe.vlm"))));
        makeDevice(m_home, QStringLiteral("zero.vlm"), 5);
        QVERIFY(!makeSocket(m_home, QStringLiteral("socket.vlm")).isEmpty());
        QVERIFY(!makeSparse(m_home, QStringLiteral("huge.vlm"), qint64(3) << 30).isEmpty());
    }

    void cleanupTestCase()
    {
        // What Qt's own clean-up cannot remove: a folder without write
        // permission, and names that are not UTF-8.
        QFile::setPermissions(m_home.filePath(QStringLiteral("readonly")), QFileDevice::ReadOwner
                                  | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QByteArray home = QFile::encodeName(m_home.path());
        for (const QByteArray &name : rawNames(home))
            if (!qtHoldsFileName(fileNameFromBytes(name)))
                ::unlink((home + '/' + name).constData());
    }

    void exportRefusesNonRegularFiles_data() { nonRegularFileRows(); }

    // Refused before anything is read: exit 1 and the usual line, no page.
    void exportRefusesNonRegularFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, words);
        skipMissing(file);
        if (!QFileInfo::exists(builtProgram()))
            QSKIP("The program has not been built beside the tests (VELMORA_PROGRAM_DIR).");
        const QString out = m_home.filePath(QStringLiteral("refused.html"));
        const Run r = run({QStringLiteral("--export-html"), out, file});
        QCOMPARE(r.err, QStringLiteral("velmora-dtp: \"") + file + QStringLiteral("\": ") + words + u'\n');
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!QFileInfo::exists(out));
    }

    void exportLeavesNonRegularOutputsAlone_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("kind");
        QVERIFY(!makePipe(m_home, QStringLiteral("out-pipe.html")).isEmpty());
        QVERIFY(QFile::link(m_home.filePath(QStringLiteral("out-pipe.html")), m_home.filePath(QStringLiteral("out-link.html"))));
        makeDevice(m_home, QStringLiteral("out-null.html"), 3);
        QTest::newRow("named pipe") << m_home.filePath(QStringLiteral("out-pipe.html")) << QStringLiteral("a named pipe");
        QTest::newRow("link to a named pipe") << m_home.filePath(QStringLiteral("out-link.html")) << QStringLiteral("a named pipe");
        QTest::newRow("device node") << m_home.filePath(QStringLiteral("out-null.html")) << QStringLiteral("a device");
    }

    // An OUT that exists and is not a regular file is not replaced by one.
    void exportLeavesNonRegularOutputsAlone()
    {
        QFETCH(QString, out);
        QFETCH(QString, kind);
        skipMissing(out);
        const auto before = fileIdentity(out);
        const Run r = run({QStringLiteral("--export-html"), out, m_project});
        QCOMPARE(r.err, QStringLiteral("velmora-dtp: cannot write \"") + out + QStringLiteral("\": It is ") + kind
                            + QStringLiteral(", not a file, and was left as it is.\n"));
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(fileIdentity(out), before);
        QCOMPARE(m_home.entryList({QStringLiteral("out-*.html.*")}, QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }

    void exportWillNotOverwriteItsProject_data()
    {
        QTest::addColumn<QString>("out");
        QCOMPARE(::link(QFile::encodeName(m_project).constData(), QFile::encodeName(m_home.filePath(QStringLiteral("hard.vlm"))).constData()), 0);
        QVERIFY(QFile::link(m_home.path(), m_home.filePath(QStringLiteral("alias"))));
        QVERIFY(m_home.mkdir(QStringLiteral("bound")));
        QTest::newRow("hard link") << m_home.filePath(QStringLiteral("hard.vlm"));
        QTest::newRow("through a linked folder") << m_home.filePath(QStringLiteral("alias/brochure.vlm"));
        QTest::newRow("through a bind mount") << m_home.filePath(QStringLiteral("bound/brochure.vlm"));
    }

    // The page would take the project's place: refused (exit 2), both names
    // still lead to the project as it was.
    void exportWillNotOverwriteItsProject()
    {
        QFETCH(QString, out);
        const QString bound = m_home.filePath(QStringLiteral("bound"));
        const bool bindMount = out.startsWith(bound);
#ifdef Q_OS_LINUX
        if (bindMount && ::mount(QFile::encodeName(m_home.path()).constData(), QFile::encodeName(bound).constData(),
                                 nullptr, MS_BIND, nullptr) != 0)
            QSKIP("This user may not bind-mount a folder.");
#else
        if (bindMount)
            QSKIP("Bind mounts are made on Linux.");
#endif
        const auto unmount = qScopeGuard([&] {
#ifdef Q_OS_LINUX
            if (bindMount)
                ::umount2(QFile::encodeName(bound).constData(), MNT_DETACH);
#endif
        });
        const QByteArray before = contents(m_project);
        const auto identity = fileIdentity(out);
        const Run r = run({QStringLiteral("--export-html"), out, m_project});
        QCOMPARE(r.err, QStringLiteral("velmora-dtp: the page would overwrite the project file \"") + m_project
                            + QStringLiteral("\"\n"));
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(contents(m_project), before);
        QCOMPARE(contents(out), before);
        QCOMPARE(fileIdentity(out), identity);
    }

    // A project and a page whose names are not UTF-8: the project opens, the
    // page is written under the very bytes it was given, and nothing else.
    void namesThatAreNotUtf8()
    {
        const QByteArray home = QFile::encodeName(m_home.path());
        QVERIFY(writeRawName(home + "/\xff\xfe.vlm", recordBytes(*startDocument())));
        const QList<QByteArray> before = rawNames(home);
        const Run r = runRaw({"--export-html", "\xfe\xff page.html", "\xff\xfe.vlm"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QList<QByteArray> after = rawNames(home);
        QVERIFY(after.removeOne("\xfe\xff page.html"));
        QCOMPARE(after.size(), before.size());
        QVERIFY(readRawName(home + "/\xfe\xff page.html").startsWith("<!DOCTYPE HTML PUBLIC"));

        // A name that is not there is told as missing, not mistaken for another.
        const Run missing = runRaw({"--export-html", "x.html", "\xff\xfd.vlm"});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.endsWith(QStringLiteral("\": no such file\n")), qPrintable(missing.err));
    }

    void windowRefusesNonRegularFiles_data() { nonRegularFileRows(); }

    // Named on the command line or handed over by a second start, and chosen
    // with Open File: the usual message, the page untouched, no wait.
    void windowRefusesNonRegularFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, words);
        skipMissing(file);
        RunningProgram p;
        p.doc.HTMLTitle = QStringLiteral("Kept");
        const PipeWatchdog watchdog(m_pipe);

        p.mdi.openFileFromCommandLine(file);
        QCOMPARE(p.services.messages.size(), 1);
        QCOMPARE(p.services.messages[0].text, QStringLiteral("Cannot open \"") + file + QStringLiteral("\": ") + words + u'.');
        QCOMPARE(p.services.messages[0].title, RefusedTitle);
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("Kept"));
        QVERIFY(!watchdog.fired());

        // The dialog gives a name without an extension one (zero.vlm).
        if (QFileInfo(file).suffix().isEmpty())
            return;
        p.services.openScripts << [file](DialogRequest &d) {
            d.fileName = file;
            return true;
        };
        p.menu("OpenFile");
        QCOMPARE(p.services.messages.size(), 2);
        words[0] = words[0].toUpper();
        QCOMPARE(p.services.messages[1].text, QStringLiteral("The file\r\n") + QDir::toNativeSeparators(file)
                                                  + QStringLiteral("\r\ncannot be opened:\r\n\r\n") + words + u'.');
        QCOMPARE(p.services.messages[1].title, RefusedTitle);
        QVERIFY(!watchdog.fired());
    }

    // Pictures of a project that are named pipes: the project opens, the
    // boxes stand without a picture, and neither measuring (the panel, Open
    // File) nor drawing waits on the pipe.
    void picturesThatArePipes()
    {
        auto doc = startDocument();
        setFields(*doc, {QStringLiteral("ImageBoxActive13=true"), QStringLiteral("Filepath13=") + m_pipe,
                         QStringLiteral("ImageBoxActive14=true"), QStringLiteral("Filepath14=") + m_pipe,
                         QStringLiteral("web2=true"), QStringLiteral("HTMLTitle=Pictures")});
        const QString project = write(QStringLiteral("pictures.vlm"), recordBytes(*doc));
        RunningProgram p;
        const PipeWatchdog watchdog(m_pipe);

        p.mdi.openFileFromCommandLine(project);
        QVERIFY(p.services.messages.isEmpty());
        QCOMPARE(p.doc.HTMLTitle, QStringLiteral("Pictures"));
        QVERIFY(p.canvas().isOnPage(13) && p.canvas().isOnPage(14));
        QVERIFY(p.box(13)->pictureFile().isEmpty());
        p.canvas().grab();
        for (int slot : {13, 14}) {
            p.click(slot);
            QCOMPARE(p.doc.Filepath[slot], m_pipe);
        }
        ImageBoxPanel &panel = p.mdi.childWindow<ImageBoxPanel>();
        QCOMPARE(control<QLabel>(panel, "LabelImageFile")->text(), m_pipe);
        p.services.openScripts << [this](DialogRequest &d) {
            d.fileName = m_pipe;
            return true;
        };
        QTest::mouseClick(control<QPushButton>(panel, "CmdImageFile"), Qt::LeftButton);
        QCOMPARE(p.services.messages.size(), 1);
        QVERIFY2(p.services.messages[0].text.startsWith(QStringLiteral("This file could not be read as a picture")),
                 qPrintable(p.services.messages[0].text));
        p.canvas().grab();
        QVERIFY(!watchdog.fired());
    }

    // Pages go beside the program only in a build tree.
    void outputFolder_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("beside");
        QVERIFY(m_home.mkpath(QStringLiteral("build")));
        QVERIFY(m_home.mkpath(QStringLiteral("usr/bin")));
        QVERIFY(m_home.mkpath(QStringLiteral("usr/share/velmora-dtp")));
        QVERIFY(m_home.mkpath(QStringLiteral("readonly")));
        QVERIFY(QFile::setPermissions(m_home.filePath(QStringLiteral("readonly")),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QTest::newRow("build tree") << m_home.filePath(QStringLiteral("build")) << true;
        QTest::newRow("installed, folder writable") << m_home.filePath(QStringLiteral("usr/bin")) << false;
        QTest::newRow("build tree not writable") << m_home.filePath(QStringLiteral("readonly")) << false;
    }
    void outputFolder()
    {
        QFETCH(QString, program);
        QFETCH(bool, beside);
        if (!beside && program.endsWith(QLatin1String("readonly")) && QFileInfo(program).isWritable())
            QSKIP("This user writes in any folder (root).");
        QVERIFY(QFileInfo(program).isWritable() || !beside);
        const QString data = m_home.filePath(QStringLiteral("data/Velmora DTP/Velmora DTP"));
        QCOMPARE(outputFolderFor(program, data), beside ? program : data);
    }
};

QTEST_MAIN(TestNonRegularPaths)
#include "tst_nonregularpaths.moc"
