// The page check as a user meets it, with the engine's probe scripted: the
// Check Page window and its list, the red marks on the canvas, the check
// again after a change, the box selected from the list, and Save HTML's
// question when the page has problems.

#include "core/document/PageChanges.h"
#include "ui/check/CheckWindow.h"
#include "ui/check/SaveCheck.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "ui/shell/SplashWindow.h"
#include "core/projectfile/ProjectRecord.h"
#include "support/FileContents.h"
#include "support/DocumentFixture.h"
#include "support/RunningProgram.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QTreeWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

const QString Caption = QStringLiteral("Check Page");
const QString OverflowLine = QStringLiteral("layer1: text overflows its box by 12.4 mm");
const QString MissingLine = QStringLiteral("layer13: picture pics/gone.png does not load: there is no such file");

QJsonArray numbers(std::initializer_list<double> values)
{
    QJsonArray a;
    for (double v : values)
        a << v;
    return a;
}

QJsonObject layer(int slot, double left, double top)
{
    return {{"slot", slot},
            {"order", slot},
            {"z", 2},
            {"box", numbers({left, top, 151, 151})},
            {"overflow", "hidden"},
            {"scrollHeight", 151},
            {"clientHeight", 151},
            {"opaque", false},
            {"pictures", QJsonArray()},
            {"links", QJsonArray()},
            {"fonts", QJsonArray()}};
}

// Text box 1 longer than its box by 47 pixels, and a picture of image box 13
// that is not there.
QString measuresWithProblems()
{
    QJsonObject text = layer(1, 7.5, 7.5);
    text["scrollHeight"] = 198;
    QJsonObject image = layer(13, 189, 189);
    image["pictures"] = QJsonArray{QJsonObject{{"url", "file:///nowhere/pics/gone.png"},
                                               {"written", "pics/gone.png"},
                                               {"loaded", false},
                                               {"natural", numbers({0, 0})},
                                               {"shown", numbers({151, 151})},
                                               {"box", numbers({189, 189, 151, 151})}}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"layers", QJsonArray{text, image}}}).toJson());
}

QStringList rowsOf(const QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
    }
    return rows;
}

// A page of one text box and one image box.
struct CheckedProgram : RunningProgram {
    QTemporaryDir folder;

    CheckedProgram()
    {
        services.outputDir = folder.path();
        addTextBox();
        mdi.addImageBox();
        mdi.splash()->close();
    }

    QTreeWidget *list() { return mdi.childWindow<CheckWindow>().findChild<QTreeWidget *>(QStringLiteral("ListProblems")); }

    // Opens Check Page and waits for its first check.
    CheckWindow &openCheck()
    {
        menu("CheckPage");
        CheckWindow &window = mdi.childWindow<CheckWindow>();
        if (window.checking()) {
            QSignalSpy done(&window, &CheckWindow::checked);
            done.wait(5000);
        }
        return window;
    }

    QStringList marked()
    {
        QStringList marks;
        for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot)
            if (box(slot)->problemMark())
                marks << QString::number(slot);
        return marks;
    }
};

} // namespace

Q_DECLARE_METATYPE(velmora::MsgAnswer)

class TestCheckPage : public QObject
{
    Q_OBJECT

private slots:
    // The engine starts only when a page is checked; Output is a quick look
    // that never checks.
    void startUpAndOutputLeaveTheEngineAlone()
    {
        CheckedProgram p;
        p.menu("Output");
        QCOMPARE(p.services.probe.probesMade, 0);
        QVERIFY(p.services.probe.pages.isEmpty());
        QVERIFY(QFile::exists(QDir(p.folder.path()).filePath(QStringLiteral("output.html"))));
    }

    void menuCommandAtTheEnd()
    {
        CheckedProgram p;
        QAction *last = p.mdi.menuBar()->actions().constLast();
        QCOMPARE(last->objectName(), QStringLiteral("CheckPage"));
        QCOMPARE(last->text(), QStringLiteral("Chec&k Page"));
    }

    // Each problem with its box, a plain sentence and the measure, and a red
    // mark on each box that has one.
    void windowListsTheProblems()
    {
        CheckedProgram p;
        p.services.probe.measures = [](const QString &, const QString &) { return measuresWithProblems(); };
        CheckWindow &window = p.openCheck();
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), Caption);
        QCOMPARE(rowsOf(p.list()),
                 (QStringList{"layer1|The story is longer than its box: the browser cuts off the end.|12.4 mm",
                              "layer13|The picture does not load: there is no such file.|pics/gone.png"}));
        QCOMPARE(p.list()->topLevelItem(0)->toolTip(1), OverflowLine);
        QCOMPARE(p.marked(), (QStringList{"1", "13"}));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("LabelStatus"))->text(),
                 QStringLiteral("2 problems found. Double-click one to select its box."));
        // The page checked is the page as it would be saved, in the folder it
        // would be saved in; checking it left the document as it was.
        QCOMPARE(p.services.probe.pages.size(), 1);
        QVERIFY(p.services.probe.pages.constFirst().contains(QStringLiteral("<DIV id=\"layer13\">")));
        QCOMPARE(p.services.probe.pageFiles.constFirst(), QDir(p.folder.path()).filePath(QStringLiteral("output.html")));
        QVERIFY(p.doc.HTMLTitle.isEmpty());

        window.close();
        QCOMPARE(p.marked(), QStringList());
    }

    void cleanPageListsNothing()
    {
        CheckedProgram p;
        CheckWindow &window = p.openCheck();
        QCOMPARE(p.list()->topLevelItemCount(), 0);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("LabelStatus"))->text(), QStringLiteral("No problems found."));
        QCOMPARE(p.marked(), QStringList());
    }

    // A double click on a line works as a click on the box on the canvas.
    void doubleClickSelectsTheBox_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("slot");
        QTest::newRow("text box") << 0 << 1;
        QTest::newRow("image box") << 1 << 13;
    }
    void doubleClickSelectsTheBox()
    {
        QFETCH(int, row);
        QFETCH(int, slot);
        CheckedProgram p;
        p.services.probe.measures = [](const QString &, const QString &) { return measuresWithProblems(); };
        p.openCheck();
        p.mdi.childWindow<TextBoxPanel>().hide();
        if (ImageBoxPanel *panel = p.mdi.loadedChildWindow<ImageBoxPanel>())
            panel->hide();
        p.mdi.session().TextImageIdent = 0;

        QTreeWidget *list = p.list();
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QVERIFY(!rect.isEmpty());
        // A double click begins with a click, as the user's does.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(int(p.mdi.session().TextImageIdent), 0);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(int(p.mdi.session().TextImageIdent), slot);
        if (isTextSlot(slot)) {
            QVERIFY(p.mdi.childWindow<TextBoxPanel>().isVisible());
        } else {
            QVERIFY(p.mdi.loadedChildWindow<ImageBoxPanel>() && p.mdi.loadedChildWindow<ImageBoxPanel>()->isVisible());
            QVERIFY(!p.mdi.childWindow<TextBoxPanel>().isVisible());
        }
    }

    // While the window is open each change is followed by a check, once a
    // burst of changes has settled.
    void checksAgainAfterChanges()
    {
        CheckedProgram p;
        p.services.probe.measures = [](const QString &, const QString &) { return measuresWithProblems(); };
        CheckWindow &window = p.openCheck();
        QCOMPARE(p.services.probe.pages.size(), 1);

        p.services.probe.measures = nullptr; // the page is clean now
        QSignalSpy checked(&window, &CheckWindow::checked);
        for (int i = 0; i < 3; ++i)
            p.mdi.changes().announce(PageChange::box(1));
        QVERIFY(window.checking());
        QCOMPARE(p.services.probe.pages.size(), 1); // not at once
        QVERIFY(checked.wait(5000));
        QCOMPARE(p.services.probe.pages.size(), 2);
        QCOMPARE(p.list()->topLevelItemCount(), 0);
        QCOMPARE(p.marked(), QStringList());

        // Closed, the window follows nothing.
        window.close();
        p.mdi.changes().announce(PageChange::box(1));
        QTest::qWait(CheckWindow::RecheckDelayMs * 2);
        QCOMPARE(p.services.probe.pages.size(), 2);
    }

    // An engine that cannot start: the window goes, with one message.
    void engineThatCannotStart()
    {
        CheckedProgram p;
        p.services.probeMakingError = QStringLiteral("The page cannot be checked: its browser library could not be loaded.");
        p.menu("CheckPage");
        QTRY_COMPARE(p.services.messages.size(), 1);
        const ScriptedServices::Message &m = p.services.messages.constFirst();
        QCOMPARE(m.title, Caption);
        QCOMPARE(m.text, p.services.probeMakingError);
        QCOMPARE(m.icon, MsgIcon::Critical);
        QVERIFY(!p.mdi.loadedChildWindow<CheckWindow>());
        QTest::qWait(50);
        QCOMPARE(p.services.messages.size(), 1);
    }

    // The file the page is checked as, so that its names resolve where the
    // page will be.
    void pageCheckedWhereItWillBe()
    {
        CheckedProgram p;
        QCOMPARE(pagePathForCheck(p.mdi), QDir(p.folder.path()).filePath(QStringLiteral("output.html")));
        p.mdi.session().SaveFileName = QStringLiteral("/projects/brochure.vlm");
        QCOMPARE(pagePathForCheck(p.mdi), QStringLiteral("/projects/brochure.html"));
        p.mdi.session().SaveHtmlFileName = QStringLiteral("/site/index.html");
        QCOMPARE(pagePathForCheck(p.mdi), QStringLiteral("/site/index.html"));
    }

    // Save HTML checks the page as the chosen file will hold it; problems are
    // shown and the user chooses.
    void saveHtmlAsksWhenProblemsAreFound_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Save Anyway") << MsgAnswer::Ok << true;
        QTest::newRow("Cancel") << MsgAnswer::Cancel << false;
    }
    void saveHtmlAsksWhenProblemsAreFound()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, saved);
        CheckedProgram p;
        p.services.probe.measures = [](const QString &, const QString &) { return measuresWithProblems(); };
        const QString target = QDir(p.folder.path()).filePath(QStringLiteral("spring.html"));
        p.services.saveScripts << choose(target);
        p.services.answers = {answer};
        p.menu("HTML");

        QCOMPARE(p.services.messages.size(), 1);
        const ScriptedServices::Message &m = p.services.messages.constFirst();
        QCOMPARE(m.title, Caption);
        QCOMPARE(m.buttons, MsgButtons::SaveAnywayCancel);
        QCOMPARE(m.icon, MsgIcon::Warning);
        QCOMPARE(m.text, QStringLiteral("The page check found 2 problems:\r\n\r\n") + OverflowLine + QStringLiteral("\r\n")
                             + MissingLine + QStringLiteral("\r\n\r\nSave the page as it is?"));
        QCOMPARE(p.services.probe.pageFiles, QStringList{target});
        QCOMPARE(QFile::exists(target), saved);
        if (saved)
            QCOMPARE(contents(target), p.services.probe.pages.constFirst().toLatin1() + "\r\n");
    }

    // A file handed over while Save HTML waits for the check is opened once
    // the save is done, not under it.
    void handOverWaitsForTheSave()
    {
        CheckedProgram p;
        const QString other = QDir(p.folder.path()).filePath(QStringLiteral("other.vlm"));
        {
            auto doc = testing::startDocument();
            testing::setFields(*doc, {QStringLiteral("TextBoxActive5=true"), QStringLiteral("Story5=Other")});
            QVERIFY(writeRecordFile(other, *doc, nullptr));
        }
        p.services.probe.answerDelayMs = 400;
        p.services.probe.measures = [&p, other](const QString &, const QString &) {
            p.mdi.takeHandOver(other);
            return QStringLiteral("{\"layers\":[]}");
        };
        const QString target = QDir(p.folder.path()).filePath(QStringLiteral("mine.html"));
        p.services.saveScripts << choose(target);
        p.menu("HTML");
        QVERIFY(contents(target).contains("<DIV id=\"layer13\">"));
        // The hand-over's own prompt (Save Previous File?) comes after the save.
        QVERIFY(!p.mdi.loadedChildWindow<SavePreviousPrompt>());
        QTRY_VERIFY(p.mdi.loadedChildWindow<SavePreviousPrompt>());
    }

    void saveHtmlOfACleanPageAsksNothing()
    {
        CheckedProgram p;
        const QString target = QDir(p.folder.path()).filePath(QStringLiteral("clean.html"));
        p.services.saveScripts << choose(target);
        p.menu("HTML");
        QCOMPARE(p.services.probe.pages.size(), 1);
        QVERIFY(p.services.messages.isEmpty());
        QVERIFY(QFile::exists(target));
    }

    // Saving does not depend on the engine: without it the page is saved
    // unchecked, the user told why once.
    void saveHtmlWithoutTheEngine()
    {
        CheckedProgram p;
        p.services.probeMakingError = QStringLiteral("The page cannot be checked: its browser library could not be loaded.");
        for (const char *name : {"first.html", "second.html"}) {
            const QString target = QDir(p.folder.path()).filePath(QString::fromLatin1(name));
            p.services.saveScripts << choose(target);
            p.menu("HTML");
            QVERIFY(QFile::exists(target));
        }
        QCOMPARE(p.services.messages.size(), 1);
        QCOMPARE(p.services.messages.constFirst().text,
                 p.services.probeMakingError + QStringLiteral("\r\n\r\nThe page is saved without a check."));
        QCOMPARE(p.services.messages.constFirst().buttons, MsgButtons::Ok);
    }

    // An engine that does not answer: the check fails, and the next one gets
    // a new probe rather than waiting behind the stuck one.
    void engineThatDoesNotAnswer()
    {
        ScriptedServices services;
        PageChecker checker(services);
        checker.setTimeout(100);
        services.probe.answerDelayMs = 60 * 1000;
        const CheckOutcome stuck = checker.checkNow(QStringLiteral("<HTML></HTML>"), QStringLiteral("/pages/a.html"));
        QVERIFY(!stuck.checked);
        QCOMPARE(stuck.error, QStringLiteral("The page cannot be checked: the browser engine did not finish "
                                             "measuring it within 0.1 seconds."));
        services.probe.answerDelayMs = 0;
        const CheckOutcome next = checker.checkNow(QStringLiteral("<HTML></HTML>"), QStringLiteral("/pages/a.html"));
        QVERIFY(next.checked);
        QCOMPARE(services.probe.probesMade, 2);
    }

    void longListsAreShortened()
    {
        QStringList lines;
        for (int i = 1; i <= 17; ++i)
            lines << QStringLiteral("layer%1: box lies wholly outside the A4 page").arg(i);
        const QString text = saveQuestionText(lines);
        QVERIFY(text.startsWith(QStringLiteral("The page check found 17 problems:\r\n\r\nlayer1:")));
        QVERIFY(text.contains(QStringLiteral("layer15:")));
        QVERIFY(!text.contains(QStringLiteral("layer16:")));
        QVERIFY(text.endsWith(QStringLiteral("... and 2 more (Check Page lists them all).\r\n\r\nSave the page as it is?")));
        QCOMPARE(saveQuestionText({OverflowLine}),
                 QStringLiteral("The page check found a problem:\r\n\r\n") + OverflowLine
                     + QStringLiteral("\r\n\r\nSave the page as it is?"));
    }
};

QTEST_MAIN(TestCheckPage)
#include "tst_checkpage.moc"
