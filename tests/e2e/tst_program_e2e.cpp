// The real program, started twice: the first run stays, the second closes
// itself at once and leaves the settings file alone. Each run gets its own
// fresh settings and runtime folders, so the user's own are never touched.

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString programPath()
{
    return QDir(qEnvironmentVariable("VELMORA_PROGRAM_DIR")).filePath(QStringLiteral("velmora-dtp"));
}

} // namespace

class TestProgramE2E : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
    QTemporaryDir m_scratch;
    QProcessEnvironment m_env;

    void startProgram(QProcess &p)
    {
        p.setProcessEnvironment(m_env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(m_scratch.path());
        p.start(programPath(), {});
    }

    QString lockFile() const { return QDir(m_runtime.path()).filePath(QStringLiteral("velmora-dtp.lock")); }

private slots:
    void initTestCase()
    {
        if (!QFileInfo(programPath()).isExecutable())
            QSKIP("The program has not been built beside the tests (VELMORA_PROGRAM_DIR).");
        QVERIFY(m_config.isValid() && m_runtime.isValid() && m_scratch.isValid());
        QVERIFY(QFile::setPermissions(m_runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The offscreen screen is 800 x 600 unless told otherwise; a screen of
        // 1280 x 1024 keeps the display warning (a modal box) out of the way.
        const QString screens = m_scratch.filePath(QStringLiteral("screens.json"));
        QFile json(screens);
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1280, "height": 1024,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        json.close();

        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_scratch.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_scratch.filePath(QStringLiteral("cache")));
        m_env.remove(QStringLiteral("DISPLAY"));
        m_env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }

    void secondInstanceClosesItself()
    {
        // The settings of an earlier run, in the store of the user's own
        // configuration folder.
        const QString storeFile = QDir(m_config.path()).filePath(QStringLiteral("Velmora DTP/Velmora DTP.conf"));
        const QByteArray stored = "[Startup]\r\nSaveFileName=/home/earlier/kept.vlm\r\nHBottomVal=500\r\n"
                                  "GuidesVisible=True\r\n";
        QVERIFY(QDir().mkpath(QFileInfo(storeFile).absolutePath()));
        {
            QFile f(storeFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(stored), stored.size());
        }
        const QDateTime storedAt = QFileInfo(storeFile).lastModified();

        QProcess first;
        startProgram(first);
        QVERIFY2(first.waitForStarted(10000), qPrintable(first.errorString()));
        // The first run holds the instance lock once its start-up is through.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lockFile()) || first.state() != QProcess::Running, 20000);
        QVERIFY2(first.state() == QProcess::Running, first.readAll().constData());

        QProcess second;
        startProgram(second);
        QVERIFY2(second.waitForStarted(10000), qPrintable(second.errorString()));
        const bool ended = second.waitForFinished(20000);
        if (!ended)
            second.kill();
        QVERIFY2(ended, "the second instance kept running");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        // The first one is untouched by all this.
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(QFileInfo::exists(lockFile()));

        // The second one wrote no settings: the store is the earlier run's,
        // byte for byte, and the only file in the folder.
        QStringList stores;
        QDirIterator it(m_config.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            stores << it.next();
        QCOMPARE(stores, QStringList{storeFile});
        QFile store(storeFile);
        QVERIFY(store.open(QIODevice::ReadOnly));
        QCOMPARE(store.readAll(), stored);
        QCOMPARE(QFileInfo(storeFile).lastModified(), storedAt);

        first.kill();
        QVERIFY(first.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(TestProgramE2E)
#include "tst_program_e2e.moc"
