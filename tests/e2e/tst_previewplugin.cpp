// The browser engine stays out of the program: only the preview plug-in links
// it, and the program reaches it through the plug-in's factory.

#include "ui/shell/PreviewView.h"

#include <QDir>
#include <QPluginLoader>
#include <QProcess>
#include <QtTest>

namespace {

QString inProgramFolder(const char *name)
{
    return QDir(qEnvironmentVariable("VELMORA_PROGRAM_DIR")).filePath(QString::fromLatin1(name));
}

// The shared libraries a binary needs, directly or through others.
QString neededLibraries(const QString &binary)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {binary});
    if (!ldd.waitForFinished(30000) || ldd.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(ldd.readAllStandardOutput());
}

} // namespace

class TestPreviewPlugin : public QObject
{
    Q_OBJECT

private slots:
    void onlyThePluginLinksTheEngine_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::addColumn<bool>("linksEngine");
        QTest::newRow("program") << inProgramFolder("velmora-dtp") << false;
        QTest::newRow("preview plug-in") << inProgramFolder("libvelmora-preview.so") << true;
    }
    void onlyThePluginLinksTheEngine()
    {
        QFETCH(QString, binary);
        QFETCH(bool, linksEngine);
        QVERIFY2(QFileInfo::exists(binary), qPrintable(binary + " has not been built"));
        const QString needed = neededLibraries(binary);
        QVERIFY2(needed.contains(QStringLiteral("libQt6Core")), qPrintable("ldd failed on " + binary));
        QCOMPARE(needed.contains(QStringLiteral("WebEngine")), linksEngine);
    }

    void pluginOffersTheViewFactory()
    {
        QPluginLoader loader(inProgramFolder("libvelmora-preview.so"));
        QVERIFY2(qobject_cast<velmora::PreviewViewFactory *>(loader.instance()),
                 qPrintable(loader.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestPreviewPlugin)
#include "tst_previewplugin.moc"
