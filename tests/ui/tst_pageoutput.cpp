// The page output and the help page from the menu: what is written, what the
// desktop is asked to open, and what the user is told when writing fails; and
// a help page that explains every command and window the user can meet.

#include "ui/prompts/NoticeWindow.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "ui/preview/PreviewWindow.h"
#include "ui/check/CheckWindow.h"
#include "ui/panels/GuidesWindow.h"
#include "ui/panels/ColourMixer.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/LinkStyleWindow.h"
#include "ui/panels/PageTitleWindow.h"
#include "ui/panels/ImagePathWindow.h"
#include "ui/story/StoryEditor.h"
#include "support/RunningProgram.h"

#include <QAbstractButton>
#include <QFile>
#include <QMenuBar>
#include <QTextDocument>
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

    // Every menu command, every window's caption and every caption of its
    // buttons, check boxes and option buttons (and the characters of the
    // story editor's symbol buttons) is named in the help page's text.
    void helpNamesEveryCommandAndWindow()
    {
        RunningProgram p;
        QFile file(p.services.resourcePath(QStringLiteral("help.html")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument page;
        page.setHtml(QString::fromLatin1(file.readAll()));
        const QString help = page.toPlainText();

        QStringList missing;
        auto named = [&](QString caption) {
            caption = caption.remove(u'&').trimmed();
            if (!caption.isEmpty() && !help.contains(caption))
                missing << caption;
        };
        for (const QAction *command : p.mdi.menuBar()->actions())
            named(command->text());
        MainWindow &m = p.mdi;
        const QList<ChildWindow *> windows = {
            &m.canvas(), &m.childWindow<TextBoxPanel>(), &m.childWindow<ImageBoxPanel>(), &m.childWindow<ImagePathWindow>(),
            &m.childWindow<ColourMixer>(), &m.childWindow<LinkStyleWindow>(), &m.childWindow<PageTitleWindow>(),
            &m.childWindow<GuidesWindow>(), &m.childWindow<GlobalMoveWindow>(), &m.childWindow<DeleteTextBoxPrompt>(),
            &m.childWindow<DeleteImageBoxPrompt>(), &m.childWindow<SavePreviousPrompt>(), &m.childWindow<StoryEditor>(),
            &m.childWindow<PreviewWindow>(), &m.childWindow<NoticeWindow>(), &m.childWindow<CheckWindow>(),
        };
        for (ChildWindow *window : windows) {
            if (window != &m.canvas())
                named(window->windowTitle());
            for (const QAbstractButton *control : window->findChildren<QAbstractButton *>()) {
                named(control->text());
                named(control->accessibleName());
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in help.html: ") + missing.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TestPageOutput)
#include "tst_pageoutput.moc"
