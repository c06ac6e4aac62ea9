// The per-user settings store: every value comes back exactly as it was
// written, through the program's own store and through Qt's INI reading of
// the same file, and a settings file written by hand or by Qt is read as the
// user meant it. Test mode and a fresh folder per test keep the user's own
// settings out of reach.

#include "ui/shell/QtPlatformServices.h"
#include "core/settings/StartupSettings.h"
#include "ui/shell/ExitSettings.h"
#include "core/settings/SettingsFile.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"

#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// The real store, in a folder of its own; message boxes are recorded.
struct Store
{
    QTemporaryDir folder;
    std::unique_ptr<QtPlatformServices> services;
    QStringList messages;

    Store() { reopen(); }
    void reopen()
    {
        services.reset();
        QSettings::setPath(settingsFileFormat(), QSettings::UserScope, folder.path());
        services = std::make_unique<Recording>(messages);
    }
    QString file() const { return QDir(folder.path()).filePath(QStringLiteral("Velmora DTP/Velmora DTP.conf")); }

    struct Recording : QtPlatformServices {
        QStringList &log;
        explicit Recording(QStringList &l) : log(l) {}
        MsgAnswer messageBox(QWidget *, const QString &text, const QString &, MsgIcon, MsgButtons) override
        {
            log << text;
            return MsgAnswer::Ok;
        }
    };
};

// One run of the program over a settings file: start-up reads it, the exit
// writes it. A folder of its own each time, so nothing comes from memory.
QByteArray runOver(const QByteArray &settingsFile, PageDocument &doc, EditSession &session)
{
    Store store;
    if (!QDir().mkpath(QFileInfo(store.file()).path()))
        return "<folder not made>";
    QFile file(store.file());
    if (!file.open(QIODevice::WriteOnly) || file.write(settingsFile) != settingsFile.size())
        return "<file not written>";
    file.close();
    store.reopen();
    applyStartValues(doc);
    applyStartValues(session);
    readStartupSettings(doc, session, *store.services);
    if (!writeExitSettings(doc, session, *store.services))
        return "<settings not written>";
    QFile written(store.file());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("<unreadable>");
}

// Bytes of no settings file at all, the same on every run.
QByteArray junk(int size, quint32 seed, const QByteArray &avoid = {})
{
    QRandomGenerator random(seed);
    QByteArray bytes;
    while (bytes.size() < size) {
        const char b = char(random.bounded(256));
        if (!avoid.contains(b))
            bytes.append(b);
    }
    return bytes;
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void valuesComeBackExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("comma") << "/home/u/a,b.vlm";
        QTest::newRow("comma and blank") << "/home/u/My Pages, 2024/Page1.vlm";
        QTest::newRow("leading and trailing blanks") << "  spaced.gif  ";
        QTest::newRow("only blanks") << "   ";
        QTest::newRow("double quotes") << "say \"hi\".vlm";
        QTest::newRow("whole value quoted") << "\"quoted\"";
        QTest::newRow("backslashes") << "C:\\Pages\\back\\";
        QTest::newRow("backslash before a quote") << "a\\\"b";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Ünïcødé 中文 😀.gif");
        QTest::newRow("semicolon, equals, hash") << "#a;b=c";
        QTest::newRow("leading at sign") << "@Invalid()";
        QTest::newRow("tab, line break and a digit after a control")
            << QStringLiteral("a\tb\r\nc") + QChar(0x01) + QStringLiteral("7f");
        QTest::newRow("empty") << "";
    }

    // Written at exit, read at the next start: all nine keys, by a new store
    // and by Qt's own INI reading of the file.
    void valuesComeBackExactly()
    {
        QFETCH(QString, value);
        Store store;
        PageDocument written;
        EditSession writtenSession;
        applyStartValues(written);
        applyStartValues(writtenSession);
        writtenSession.SaveFileName = writtenSession.OpenFileName = writtenSession.ImageFileName =
            writtenSession.SaveHtmlFileName = written.BackPath = value;
        written.HBottomVal = -12;
        written.GuidesVisible = true;
        QVERIFY(writeExitSettings(written, writtenSession, *store.services));
        QVERIFY(store.messages.isEmpty());

        // A copy of the file in a folder of its own, so nothing comes from memory.
        Store next;
        QVERIFY(QDir().mkpath(QFileInfo(next.file()).path()));
        QVERIFY(QFile::copy(store.file(), next.file()));
        next.reopen();
        PageDocument read;
        EditSession readSession;
        applyStartValues(read);
        applyStartValues(readSession);
        readStartupSettings(read, readSession, *next.services);
        QCOMPARE(readSession.OpenFileName, value);
        QCOMPARE(readSession.ImageFileName, value);
        QCOMPARE(readSession.SaveHtmlFileName, value);
        QCOMPARE(read.BackPath, value);
        QCOMPARE(read.HBottomVal, qint16(-12));
        QVERIFY(read.GuidesVisible);
        QCOMPARE(next.services->setting(QStringLiteral("SaveFileName")), std::optional<QString>(value));

        QSettings qt(next.file(), QSettings::IniFormat);
        qt.beginGroup(QStringLiteral("Startup"));
        QCOMPARE(qt.value(QStringLiteral("BackPath")), QVariant(value));
        QCOMPARE(qt.childKeys().size(), 9);
        QCOMPARE(qt.value(QStringLiteral("HBottomVal")).toString(), QStringLiteral("-12"));
        QCOMPARE(qt.value(QStringLiteral("GuidesVisible")).toString(), QStringLiteral("True"));
    }

    void fileAsWritten()
    {
        QSettings::SettingsMap map;
        map.insert(QStringLiteral("Startup/BackPath"), QStringLiteral("a,b"));
        map.insert(QStringLiteral("Startup/HRightVal"), QStringLiteral("448"));
        QCOMPARE(settingsFileText(map), QByteArray("[Startup]\r\nBackPath=\"a,b\"\r\nHRightVal=\"448\"\r\n"));
    }

    // Files written by hand or by Qt's own INI writing.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("value");
        QTest::newRow("unquoted comma is part of the text") << QByteArray("K=/p/a, b.gif") << "/p/a, b.gif";
        QTest::newRow("blanks around an unquoted value go") << QByteArray("K =  x y \t") << "x y";
        QTest::newRow("quoted blanks stay") << QByteArray("K=\"  x  \"") << "  x  ";
        QTest::newRow("Qt's escapes") << QByteArray("K=back\\\\slash\\\"q\\\"\\t\\r\\n") << "back\\slash\"q\"\t\r\n";
        QTest::newRow("Qt's hex escape") << QByteArray("K=\"a\\x1\\x37\"") << QStringLiteral("a") + QChar(1) + u'7';
        QTest::newRow("Qt's doubled at sign") << QByteArray("K=@@x") << "@x";
        QTest::newRow("UTF-8") << QByteArray("K=caf\xC3\xA9") << QString::fromUtf8("café");
        QTest::newRow("LF line ends") << QByteArray("K=v\n") << "v";
    }

    void reading()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, value);
        const auto map = readSettingsFileText("; comment\r\n[Startup]\r\n" + line + "\r\n");
        QCOMPARE(map.value(QStringLiteral("Startup/K")), QVariant(value));
        QCOMPARE(map.size(), 1);
    }

    // A settings file of junk: what is no setting is dropped, a setting
    // whose value is no value of its kind falls back to its default, and the
    // file neither grows nor changes from one run to the next.
    void junkIsDropped_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("openFileName");
        QTest::addColumn<qint16>("hBottomVal");
        QTest::addColumn<bool>("guidesVisible");

        QTest::newRow("random bytes") << junk(8192, 1) << "" << qint16(640) << false;
        QTest::newRow("random bytes in lines under [Startup]")
            << "[Startup]\r\n" + junk(4096, 2, "\r\n").replace('\x07', '\n') << "" << qint16(640) << false;
        QTest::newRow("known keys, junk values, unknown keys")
            << "[Startup]\r\nOpenFileName=\"a\xFF\xFE\x01.vlm\"\r\nHBottomVal=\x01\x02lots\r\n"
               "GuidesVisible=maybe\r\nBackPath=\x00\x00\r\nUnknown=\"" + junk(512, 3, "\r\n\"")
                   + "\"\r\n[Other]\r\nK=" + junk(512, 4, "\r\n") + "\r\n" + junk(2048, 5)
            << "" << qint16(640) << false;
        QTest::newRow("valid settings among junk stay")
            << junk(1024, 6) + "\r\n[Startup]\r\nOpenFileName=\"kept, \xC3\xA9.vlm\"\r\nHBottomVal=\" 12\"\r\n"
                   "GuidesVisible=true\r\n" + junk(1024, 7, "[")
            << QString::fromUtf8("kept, é.vlm") << qint16(12) << true;
    }

    void junkIsDropped()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, openFileName);
        QFETCH(qint16, hBottomVal);
        QFETCH(bool, guidesVisible);

        PageDocument first;
        EditSession firstSession;
        const QByteArray afterOne = runOver(file, first, firstSession);
        QCOMPARE(firstSession.OpenFileName, openFileName);
        QCOMPARE(first.HBottomVal, hBottomVal);
        QCOMPARE(first.GuidesVisible, guidesVisible);
        QVERIFY2(afterOne.size() <= file.size(), afterOne.constData());

        PageDocument second;
        EditSession secondSession;
        QCOMPARE(runOver(afterOne, second, secondSession), afterOne);
        QCOMPARE(secondSession.OpenFileName, openFileName);

        // What remains is nothing but the nine settings.
        QVERIFY(!afterOne.contains('\0'));
        const auto map = readSettingsFileText(afterOne);
        QCOMPARE(map.size(), 9);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            QVERIFY2(it.key().startsWith("Startup/"), qPrintable(it.key()));
    }

    // A file the program wrote comes back byte for byte after a run that
    // changed nothing.
    void validFileStaysTheSame()
    {
        const QByteArray valid = "[Startup]\r\nBackImage=\"True\"\r\nBackPath=\"/p/back, 1.gif\"\r\n"
                                 "GuidesVisible=\"False\"\r\nHBottomVal=\"-12\"\r\nHRightVal=\"448\"\r\n"
                                 "ImageFileName=\"a\\tb\\x1\\x37.gif\"\r\nOpenFileName=\"\xC3\x9Cn\xC3\xAF.vlm\"\r\n"
                                 "SaveFileName=\"Page1.vlm\"\r\nSaveHtmlFileName=\"say \\\"hi\\\".html\"\r\n";
        PageDocument doc;
        EditSession session;
        QCOMPARE(runOver(valid, doc, session), valid);
        QCOMPARE(session.ImageFileName, QStringLiteral("a\tb") + QChar(1) + u'7' + QStringLiteral(".gif"));
        QCOMPARE(session.SaveHtmlFileName, QStringLiteral("say \"hi\".html"));
    }

    // The store stays where Qt's native settings of the program have always
    // been, so the settings of earlier runs are read after an update.
    void sameFileAsBefore()
    {
        Store store;
        QVERIFY(QDir().mkpath(QFileInfo(store.file()).path()));
        QFile earlier(store.file());
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("[Startup]\nOpenFileName=\"earlier, run.vlm\"\nHRightVal=300\n");
        earlier.close();
        QCOMPARE(store.services->setting(QStringLiteral("OpenFileName")),
                 std::optional<QString>(QStringLiteral("earlier, run.vlm")));
        QCOMPARE(store.services->setting(QStringLiteral("HRightVal")), std::optional<QString>(QStringLiteral("300")));

        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.folder.path());
        const QSettings native(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora DTP"),
                               QStringLiteral("Velmora DTP"));
        QCOMPARE(QFileInfo(native.fileName()).absoluteFilePath(), QFileInfo(store.file()).absoluteFilePath());
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
