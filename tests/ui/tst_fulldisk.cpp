// Saves that cannot be completed: a full disk, a disk with room for only part
// of the file, and a read-only folder. For the page, the project record and
// the settings file alike, the old file must stay byte for byte as it was and
// the user must be told which file failed and why.
//
// The disks are small tmpfs file systems mounted for the test; where the test
// may not mount (not root, no tmpfs), it says so and skips.

#include "ui/shell/QtPlatformServices.h"
#include "core/settings/StartupSettings.h"
#include "ui/shell/ExitSettings.h"
#include "core/settings/SettingsFile.h"
#include "support/DocumentFixture.h"
#include "core/projectfile/ProjectRecord.h"
#include "support/RunningProgram.h"

#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <cerrno>
#include <cstring>
#endif

using namespace velmora;
using namespace velmora::testing;

namespace {

// A 256 KB tmpfs on a fresh folder, unmounted when the object goes.
class SmallDisk
{
public:
    SmallDisk()
    {
#ifdef Q_OS_LINUX
        if (!m_dir.isValid()) {
            m_whyNot = QStringLiteral("no temporary folder");
        } else if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=256k") != 0) {
            m_whyNot = QStringLiteral("cannot mount a tmpfs here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        } else {
            m_mounted = true;
        }
#else
        m_whyNot = QStringLiteral("small disks are made with Linux tmpfs");
#endif
    }
    ~SmallDisk()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
    }

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString filePath(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // Fills the disk until only `room` bytes are free.
    bool fill(qint64 room)
    {
        QFile gap(filePath(QStringLiteral("gap")));
        if (room > 0 && (!gap.open(QIODevice::WriteOnly) || gap.write(QByteArray(room, 'g')) != room || !gap.flush()))
            return false;
        gap.close();
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        return room == 0 || gap.remove();
    }

    bool makeReadOnly()
    {
#ifdef Q_OS_LINUX
        return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
#else
        return false;
#endif
    }

    // Puts the disk in the state the row names.
    bool spoil(const QString &condition)
    {
        if (condition == QLatin1String("full"))
            return fill(0);
        if (condition == QLatin1String("room for part of the file"))
            return fill(4096);
        return makeReadOnly();
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The real settings store, with the message boxes recorded instead of shown.
class RecordingServices : public QtPlatformServices
{
public:
    QList<ScriptedServices::Message> messages;
    MsgAnswer messageBox(QWidget *, const QString &text, const QString &title, MsgIcon icon,
                         MsgButtons buttons) override
    {
        messages.append({text, title, icon, buttons});
        return MsgAnswer::Ok;
    }
};

// A text long enough that the new file cannot fit where the old one did.
const QString LongText(9000, u'x');

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void oldFileStaysWhole_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("condition");
        for (const char *target : {"page", "record", "settings"})
            for (const char *condition : {"full", "room for part of the file", "read-only"})
                QTest::addRow("%s, %s", target, condition) << target << condition;
    }

    void oldFileStaysWhole()
    {
        QFETCH(QString, target);
        QFETCH(QString, condition);
        SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("no small disk for this test: ") + disk.whyNot()));

        if (target == QLatin1String("page")) {
            RunningProgram p;
            p.services.outputDir = disk.filePath(QString());
            p.menu("Output");
            const QString path = disk.filePath(QStringLiteral("output.html"));
            QCOMPARE(p.services.openedFiles, QStringList{path});
            const QByteArray old = contents(path);

            QVERIFY(disk.spoil(condition));
            p.doc.HTMLTitle = LongText;
            p.menu("Output");
            QCOMPARE(contents(path), old);
            QCOMPARE(p.services.openedFiles.size(), 1); // the failed page is not opened
            QCOMPARE(p.services.messages.size(), 1);
            const auto &m = p.services.messages.constFirst();
            QCOMPARE(m.title, QStringLiteral("Page Not Written"));
            QCOMPARE(m.icon, MsgIcon::Critical);
            QVERIFY2(m.text.contains(QDir::toNativeSeparators(path)), qPrintable(m.text));
        } else if (target == QLatin1String("record")) {
            const QString path = disk.filePath(QStringLiteral("Page1.vlm"));
            auto doc = startDocument();
            QString error;
            QVERIFY2(writeRecordFile(path, *doc, &error), qPrintable(error));
            const QByteArray old = contents(path);

            QVERIFY(disk.spoil(condition));
            doc->Story[1] = LongText;
            QVERIFY(!writeRecordFile(path, *doc, &error));
            QCOMPARE(contents(path), old);
            QVERIFY2(error.endsWith(u'.') && error.size() > 10, qPrintable(error));
        } else {
            QSettings::setPath(settingsFileFormat(), QSettings::UserScope, disk.filePath(QString()));
            auto doc = startDocument();
            EditSession session;
            applyStartValues(session);
            doc->BackPath = QStringLiteral("old.gif");
            QString path;
            {
                RecordingServices services;
                QVERIFY(writeExitSettings(*doc, session, services));
                QVERIFY(services.messages.isEmpty());
            }
            const QDir folder(disk.filePath(QStringLiteral("Velmora DTP")));
            path = folder.filePath(QStringLiteral("Velmora DTP.conf"));
            const QByteArray old = contents(path);
            QVERIFY(old.contains("old.gif"));

            QVERIFY(disk.spoil(condition));
            doc->BackPath = LongText;
            RecordingServices services;
            QVERIFY(!writeExitSettings(*doc, session, services));
            QCOMPARE(contents(path), old);
            QCOMPARE(services.messages.size(), 1);
            const auto &m = services.messages.constFirst();
            QCOMPARE(m.title, QStringLiteral("Settings Not Written"));
            QCOMPARE(m.icon, MsgIcon::Critical);
            QVERIFY2(m.text.contains(QDir::toNativeSeparators(path)), qPrintable(m.text));
        }
    }

    // Where a failure comes only when the buffer is flushed, the reason is the system's.
    void reasonIsNamed()
    {
        SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(QStringLiteral("no small disk for this test: ") + disk.whyNot()));
        QVERIFY(disk.fill(0));
        auto doc = startDocument();
        QString error;
        QVERIFY(!writeRecordFile(disk.filePath(QStringLiteral("new.vlm")), *doc, &error));
        QCOMPARE(error, QStringLiteral("No space left on device."));
        QVERIFY(!QFile::exists(disk.filePath(QStringLiteral("new.vlm"))));
    }
};

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
