// The page output and the help page from the menu: what is written, what the
// desktop is asked to open, and what the user is told when writing fails.

#include "support/RunningProgram.h"

#include <QFile>
#include <QtTest>

using namespace velmora;

class TestPageOutput : public QObject
{
    Q_OBJECT
private slots:
    void outputWritesThePageAndOpensIt()
    {
        RunningProgram p;
        p.addTextBox();
        p.menu("Output");
        const QString path = QDir(p.services.outputFolder()).filePath(QStringLiteral("output.html"));
        QCOMPARE(p.services.openedFiles, QStringList{path});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("</HTML>\r\n"));
        QVERIFY(!bytes.endsWith("\r\n\r\n"));
        QVERIFY(bytes.contains("<DIV id=\"layer1\">"));
        QVERIFY(p.services.messages.isEmpty());
    }

    void anUnwritablePageIsReportedAndNotOpened()
    {
        RunningProgram p;
        // A folder that cannot exist: its parent is a file.
        QFile blocker(QDir(p.services.folder.path()).filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        p.services.outputDir = blocker.fileName() + QStringLiteral("/out");
        p.menu("Output");
        QVERIFY(p.services.openedFiles.isEmpty());
        QCOMPARE(p.services.messages.size(), 1);
        const auto &m = p.services.messages.constFirst();
        QCOMPARE(m.title, QStringLiteral("Page Not Written"));
        QCOMPARE(m.icon, MsgIcon::Critical);
        QVERIFY(m.text.startsWith(QStringLiteral("The page could not be written to\r\n")));
        QVERIFY(m.text.contains(QStringLiteral("output.html")));
    }

    void helpOpensTheHelpPage()
    {
        RunningProgram p;
        p.menu("HelpSys");
        QCOMPARE(p.services.openedFiles, QStringList{p.services.resourcePath(QStringLiteral("help.html"))});
        QVERIFY(QFile::exists(p.services.openedFiles.constFirst()));
    }
};

QTEST_MAIN(TestPageOutput)
#include "tst_pageoutput.moc"
