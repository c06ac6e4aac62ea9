// The program as a desktop installs it: `cmake --install` into a fresh prefix
// (layout, menu entry, file type, icon, software-centre description, checked
// by the desktop's own validators), and the Debian package made by cpack,
// unpacked and run from where it was unpacked.

#include "support/DocumentFixture.h"
#include "core/projectfile/ProjectRecord.h"
#include "support/ProgramRun.h"

#include <QDirIterator>
#include <QMimeDatabase>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Holds the outcome of one external run; exitCode stays -1 when the run did not finish in time or
// ended abnormally, so a crash is never read as success.
struct Result {
    int exitCode = -1;
    QString output;
};

// Runs a program to the end with stdout and stderr merged into one text. The default timeout of
// 300000 ms (five minutes) leaves room for slow cmake, cpack and dpkg runs. On timeout the program
// is stopped and the output names it instead.
Result runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = {},
               int timeoutMs = 300000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A default-constructed environment is empty, so callers that pass none leave the child with
    // the test's own environment.
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, arguments);
    Result r;
    if (!p.waitForFinished(timeoutMs)) {
        stopProgram(p);
        r.output = QStringLiteral("did not finish: ") + program;
        return r;
    }
    // A crashed program can report exit code 0, so any abnormal exit is mapped to -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

// Returns an empty string when the tool is not on PATH; initTestCase checks every required tool
// this way before any test depends on it.
QString tool(const char *name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Forms the names of the installed desktop entry and metainfo files, which must match the rows in
// installedLayout.
const QString AppId = QStringLiteral("org.velmora.dtp");

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

    QString m_build = qEnvironmentVariable("VELMORA_BUILD_DIR");
    // A fresh install prefix for this run, which QTemporaryDir deletes when the test object is
    // destroyed.
    QTemporaryDir m_prefix;
    QTemporaryDir m_work;
    // Path of the project saved in initTestCase; fileType copies it under other names and
    // debianPackage exports it.
    QString m_project;

private slots:
    void initTestCase()
    {
        // Without CPackConfig.cmake, neither the install nor the package can run, so the failure
        // message names the variable to set.
        QVERIFY2(QFileInfo::exists(m_build + QStringLiteral("/CPackConfig.cmake")), "VELMORA_BUILD_DIR");
        for (const char *name : {"desktop-file-validate", "appstreamcli", "update-mime-database", "dpkg-deb",
                                 "dpkg-shlibdeps"})
            QVERIFY2(!tool(name).isEmpty(), name); // scripts/setup.sh --tests installs them
        QVERIFY(m_prefix.isValid() && m_work.isValid());
        // Text box 1 carries the word Installed, which debianPackage later looks for in the
        // exported page.
        auto doc = startDocument();
        setFields(*doc, {QStringLiteral("TextBoxActive1=true"), QStringLiteral("Story1=Installed")});
        m_project = m_work.filePath(QStringLiteral("brochure.vlm"));
        QFile f(m_project);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(recordBytes(*doc)) > 0);
        f.close();

        // The install is done once here, and every later test reads the same prefix.
        const Result install = runTool(QStringLiteral(VELMORA_CMAKE),
                                       {QStringLiteral("--install"), m_build, QStringLiteral("--prefix"), m_prefix.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void installedLayout_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path :
             {"bin/velmora-dtp", "lib/velmora-dtp/libvelmora-preview.so", "share/velmora-dtp/help.html",
              "share/velmora-dtp/toscana.bmp", "share/velmora-dtp/big.bmp", "share/velmora-dtp/corner.bmp",
              "share/velmora-dtp/clear.gif", "share/velmora-dtp/splash.png", "share/velmora-dtp/velmora-dtp.png",
              "share/applications/org.velmora.dtp.desktop", "share/mime/packages/velmora-dtp.xml",
              "share/metainfo/org.velmora.dtp.metainfo.xml", "share/icons/hicolor/scalable/apps/velmora-dtp.svg",
              "share/icons/hicolor/16x16/apps/velmora-dtp.png", "share/icons/hicolor/48x48/apps/velmora-dtp.png",
              "share/icons/hicolor/256x256/apps/velmora-dtp.png"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void installedLayout()
    {
        QFETCH(QString, path);
        // QFileInfo reports size 0 for a missing file, so this one check catches both missing and
        // empty files.
        QVERIFY2(QFileInfo(m_prefix.filePath(path)).size() > 0, qPrintable(path));
    }

    void desktopEntryValidates()
    {
        const QString entry = m_prefix.filePath(QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"));
        const Result r = runTool(tool("desktop-file-validate"), {entry});
        // desktop-file-validate can print warnings and still exit 0, so the output must also be
        // empty.
        QVERIFY2(r.exitCode == 0 && r.output.isEmpty(), qPrintable(r.output));
    }

    void metainfoValidates()
    {
        const QString info = m_prefix.filePath(QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"));
        const Result r = runTool(tool("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                        QStringLiteral("--pedantic"), info});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QFile f(info);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // VELMORA_VERSION is joined to the literal at compile time, so the metainfo must list a
        // release for exactly the version being built.
        QVERIFY(f.readAll().contains("<release version=\"" VELMORA_VERSION "\""));
    }

    void fileType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("project");
        QTest::addColumn<QString>("type");
        QTest::newRow("project file") << "brochure.vlm" << true << "application/x-velmora-project";
        // These two rows carry no .vlm name, so they pass only if the installed MIME description
        // matches on the file's content.
        QTest::newRow("renamed, no extension") << "brochure" << true << "application/x-velmora-project";
        QTest::newRow("renamed, other extension") << "brochure.page" << true << "application/x-velmora-project";
        QTest::newRow("other text") << "notes.txt" << false << "text/plain";
    }

    // The desktop knows a project by its name and, renamed, by its first bytes.
    void fileType()
    {
        QFETCH(QString, name);
        QFETCH(bool, project);
        QFETCH(QString, type);
        // The static lambda runs only once per process, on the first row. It builds the MIME
        // caches under the prefix and puts the prefix ahead of /usr/share, which still supplies
        // text/plain.
        static const bool databaseMade = [this] {
            const Result r = runTool(tool("update-mime-database"), {m_prefix.filePath(QStringLiteral("share/mime"))});
            // QMimeDatabase reads the folders on its first use, which is after this.
            qputenv("XDG_DATA_DIRS", QFile::encodeName(m_prefix.filePath(QStringLiteral("share"))) + ":/usr/share");
            return r.exitCode == 0;
        }();
        QVERIFY(databaseMade);
        const QString path = m_work.filePath(name);
        if (!QFileInfo::exists(path)) {
            // QFile::copy fails when the target already exists, which the exists check rules out.
            // The non-project file is only created here and gets its text just below.
            QVERIFY(project ? QFile::copy(m_project, path) : QFile(path).open(QIODevice::WriteOnly));
            if (!project) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Plain notes, nothing more.\n") > 0);
            }
        }
        // Each row makes a new QMimeDatabase, but all of them read the database that was set up
        // when the first row ran.
        QCOMPARE(QMimeDatabase().mimeTypeForFile(path).name(), type);
    }

    // cpack's package, unpacked: the program finds its resources and the
    // preview library through the installed layout, exports a page without
    // a display, and starts its window.
    void debianPackage()
    {
        const QString out = m_work.filePath(QStringLiteral("package"));
        // -B sends the package into a folder of its own under m_work, so the name filter below
        // sees only this run's output.
        const Result made = runTool(QStringLiteral(VELMORA_CPACK),
                                    {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                     m_build + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"), out});
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        const QStringList debs = QDir(out).entryList({QStringLiteral("velmora-dtp_*.deb")}, QDir::Files);
        // Exactly one package must match, so an extra or missing .deb fails here instead of a
        // wrong file being unpacked.
        QCOMPARE(debs.size(), 1);
        const QString deb = QDir(out).filePath(debs.first());

        // dpkg-deb -f prints only the Depends field of the package's control data.
        const Result depends = runTool(tool("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
        QCOMPARE(depends.exitCode, 0);
        // Named by us, and found by dpkg-shlibdeps in the binaries.
        for (const char *package : {"libqt6webenginewidgets6", "qt6-qpa-plugins", "libqt6widgets6", "libqt6network6", "libc6"})
            QVERIFY2(depends.output.contains(QLatin1String(package)), qPrintable(package + (u' ' + depends.output)));

        const QString root = m_work.filePath(QStringLiteral("root"));
        // -x unpacks the files without installing the package, so the program runs from root/usr
        // as its own layout places it.
        QCOMPARE(runTool(tool("dpkg-deb"), {QStringLiteral("-x"), deb, root}).exitCode, 0);
        const QString program = root + QStringLiteral("/usr/bin/velmora-dtp");
        QVERIFY(QFileInfo(program).isExecutable());
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/usr/lib/velmora-dtp/libvelmora-preview.so")));
        // With no resources beside the program, anything it loads has to come from
        // usr/share/velmora-dtp.
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/usr/bin/toscana.bmp")));

        FreshUser user;
        const QString page = m_work.filePath(QStringLiteral("from-package.html"));
        // The export uses no display; the same FreshUser environment is used later for the window.
        const Result exported = runTool(program, {QStringLiteral("--export-html"), page, m_project}, user.environment());
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.output));
        QFile written(page);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray html = written.readAll();
        QVERIFY(html.startsWith("<!DOCTYPE HTML PUBLIC"));
        QVERIFY(html.contains("Installed"));

        XvfbDisplay x;
        // The export checks above have already passed by this point, so only the window part is
        // skipped.
        if (!x.start())
            QSKIP("Xvfb is not available: the window was not started.");
        QProcess window;
        window.setProcessEnvironment(user.environment(x.display()));
        window.setProcessChannelMode(QProcess::MergedChannels);
        window.start(program, {});
        QVERIFY(window.waitForStarted(10000));
        // Waits up to 30 s for a window with this title, but stops early if the process ends; the
        // next check then reports the exit code and output.
        QTRY_VERIFY_WITH_TIMEOUT(!x.windowNames(QStringLiteral("^Velmora DTP - Page1\\.vlm$")).isEmpty()
                                     || window.state() != QProcess::Running, 30000);
        QVERIFY2(window.state() == QProcess::Running,
                 qPrintable(QStringLiteral("the program ended (exit %1): ").arg(window.exitCode())
                            + QString::fromLocal8Bit(window.readAll())));
        // The program's icon is on its window: velmora-dtp.png came from
        // usr/share/velmora-dtp, as nothing stands beside the program.
        const QStringList ids = x.windowIds(QStringLiteral("^Velmora DTP - Page1\\.vlm$"));
        QVERIFY(!ids.isEmpty());
        // xprop needs only DISPLAY added to the test's own environment to reach the Xvfb server.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        const Result icon = runTool(tool("xprop"), {QStringLiteral("-id"), ids.first(), QStringLiteral("_NET_WM_ICON")}, env);
        // Only the first 200 characters go into the message, because the icon's pixel data can be
        // very long.
        QVERIFY2(icon.output.contains(QLatin1String("_NET_WM_ICON(CARDINAL) = ")), qPrintable(icon.output.left(200)));
        stopProgram(window);
    }
};

// No GUI application runs in the test process; every program under test runs as a separate
// process.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
