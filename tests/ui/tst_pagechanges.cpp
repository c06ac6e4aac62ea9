// What the menu commands, the canvas's prompts, the global move and the story
// editor announce on the one path for changes to the page.

#include "core/document/PageChanges.h"
#include "core/projectfile/ProjectRecord.h"
#include "ui/canvas/GlobalMoveWindow.h"
#include "ui/prompts/DeleteBoxPrompt.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "ui/story/StoryEditor.h"
#include "ui/widgets/RichTextBox.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Writes the changes as "part:slot" in order, joined by spaces, so a failed QCOMPARE prints both
// lists readably; two presence changes for slots 1 and 2 give the same part number followed by :1
// and :2.
QString shown(const QList<PageChange> &changes)
{
    QStringList parts;
    for (const PageChange &c : changes)
        parts << QStringLiteral("%1:%2").arg(int(c.part)).arg(c.slot);
    return parts.join(u' ');
}

} // namespace

// Each test sets up its boxes first and then calls record(), so only the announcements made by the
// action under test are compared, in the order they were made.
class TestPageChanges : public ProgramTestCase
{
    Q_OBJECT

    QList<PageChange> announced;

    // The announcements from here on, in this test's program; what came
    // before (the boxes a test sets up) is not recorded.
    void record()
    {
        announced.clear();
        // Each change is appended in the order it is signalled; record is called once per test, on
        // that test's own program.
        connect(&p->mdi.changes(), &PageChanges::changed, this, [this](PageChange c) { announced << c; });
    }

private slots:

    void addingBoxes()
    {
        record();
        p->addTextBoxes(2);
        p->menu("NewImage");
        // Text boxes take slots 1 and 2, while the new image box takes slot 13.
        QCOMPARE(shown(announced), shown({PageChange::presence(1), PageChange::presence(2), PageChange::presence(13)}));
        QVERIFY(p->doc.TextBoxActive[2] && p->doc.ImageBoxActive[13]);
    }

    // A full page adds nothing and announces nothing.
    void addingBeyondTheLimit()
    {
        // Twelve text boxes fill the page.
        p->addTextBoxes(12);
        record();
        p->addTextBox();
        QVERIFY(announced.isEmpty());
    }

    void deletingBoxes_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Yes") << true;
        QTest::newRow("Cancel") << false;
    }
    void deletingBoxes()
    {
        QFETCH(bool, confirm);
        p->addTextBoxes(2);
        p->menu("NewImage");
        record();
        p->click(2, Qt::RightButton);
        DeleteTextBoxPrompt &text = p->mdi.childWindow<DeleteTextBoxPrompt>();
        // Yes deletes the box and Cancel keeps it; the same choice is made on both prompts.
        QTest::mouseClick(confirm ? control<QPushButton>(text, "CmdYes") : control<QPushButton>(text, "CmdCancel"), Qt::LeftButton);
        p->click(13, Qt::RightButton);
        DeleteImageBoxPrompt &image = p->mdi.childWindow<DeleteImageBoxPrompt>();
        QTest::mouseClick(confirm ? control<QPushButton>(image, "CmdYes") : control<QPushButton>(image, "CmdCancel"), Qt::LeftButton);
        const QList<PageChange> expected = confirm ? QList{PageChange::presence(2), PageChange::presence(13)} : QList<PageChange>{};
        // The image panel's own reset commits the box it still shows on the
        // way out; what tells that the boxes are gone is their presence.
        QList<PageChange> presence;
        // Box changes are dropped, because the image panel's reset may announce one even when
        // nothing is deleted.
        for (const PageChange &c : announced)
            if (c.part != ChangedPart::Box)
                presence << c;
        QCOMPARE(shown(presence), shown(expected));
        QCOMPARE(p->doc.TextBoxActive[2], !confirm);
        QCOMPARE(p->doc.ImageBoxActive[13], !confirm);
    }

    // Every moved box is announced once, after its new place is in the document.
    void globalMove_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QList<int>>("moved");
        QTest::newRow("text and images") << "OptionBoth" << QList{1, 2, 13};
        QTest::newRow("text only") << "OptionText" << QList{1, 2};
        QTest::newRow("images only") << "OptionImage" << QList{13};
    }
    void globalMove()
    {
        QFETCH(QString, scope);
        QFETCH(QList<int>, moved);
        p->addTextBoxes(2);
        p->menu("NewImage");
        p->menu("MGlobal");
        GlobalMoveWindow *w = p->mdi.loadedChildWindow<GlobalMoveWindow>();
        QVERIFY(w);
        w->findChild<QScrollBar *>(QStringLiteral("HScrollTop"))->setValue(20);
        w->findChild<QAbstractButton *>(scope)->setChecked(true);
        QList<QString> topsAtAnnouncement;
        record();
        // Connected after record's own connection, this reads each slot's Topmm at the moment of
        // its announcement; matching the final value proves the document was updated before the
        // signal.
        const auto watch = connect(&p->mdi.changes(), &PageChanges::changed, this,
                                   [&](PageChange c) { topsAtAnnouncement << p->doc.Topmm[c.slot]; });
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("CmdApply")), Qt::LeftButton);
        disconnect(watch);
        QList<PageChange> expected;
        for (int slot : moved) {
            expected << PageChange::box(slot);
            // expected.size() - 1 is this slot's position in the order of announcements.
            QCOMPARE(topsAtAnnouncement.at(expected.size() - 1), p->doc.Topmm[slot]);
        }
        QCOMPARE(shown(announced), shown(expected));
    }

    // Out of range: nothing moves, nothing is announced.
    void globalMoveRefused()
    {
        p->addTextBox();
        p->menu("MGlobal");
        GlobalMoveWindow *w = p->mdi.loadedChildWindow<GlobalMoveWindow>();
        // A left position of -200 is out of range, so Apply refuses the whole move.
        w->findChild<QScrollBar *>(QStringLiteral("HScrollLeft"))->setValue(-200);
        record();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("CmdApply")), Qt::LeftButton);
        QVERIFY(announced.isEmpty());
    }

    void placeText_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("announces");
        QTest::newRow("text box") << 2 << true;
        QTest::newRow("image box") << 13 << false;
        QTest::newRow("nothing selected") << 0 << false;
    }
    // Only a selected text box receives the placed story; an image box or no selection places
    // nothing and announces nothing.
    void placeText()
    {
        QFETCH(int, selected);
        QFETCH(bool, announces);
        p->addTextBoxes(2);
        p->menu("NewImage");
        p->session().TextImageIdent = qint16(selected);
        p->menu("Story");
        StoryEditor *editor = p->mdi.loadedChildWindow<StoryEditor>();
        QVERIFY(editor);
        control<RichTextBox>(editor, "RichTextBox1")->setText(QStringLiteral("Placed words"));
        record();
        QTest::mouseClick(control<QPushButton>(editor, "CmdPlace"), Qt::LeftButton);
        QCOMPARE(shown(announced), shown(announces ? QList{PageChange::story(selected)} : QList<PageChange>{}));
    }

    void newPage()
    {
        p->addTextBox();
        record();
        p->menu("Newdoc");
        SavePreviousPrompt *prompt = p->mdi.loadedChildWindow<SavePreviousPrompt>();
        QVERIFY(prompt);
        // Nothing changes while the prompt asks; choosing No then resets the page as a single
        // whole-page change.
        QVERIFY(announced.isEmpty()); // nothing changes while the prompt asks
        QTest::mouseClick(control<QPushButton>(prompt, "CmdNo"), Qt::LeftButton);
        QCOMPARE(shown(announced), shown({PageChange::wholePage()}));
        QVERIFY(!p->doc.TextBoxActive[1]);
    }

    // The reset before the file and the opened file itself are whole-page
    // changes; the last one comes when the windows show the opened page.
    void openPage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("opened.vlm"));
        // A document built from start values with its own title, written to disk so that opening
        // it is told apart by HTMLTitle.
        PageDocument d;
        applyStartValues(d);
        d.HTMLTitle = QStringLiteral("Opened");
        QString error;
        QVERIFY2(writeRecordFile(path, d, &error), qPrintable(error));
        QString titleAtLast;
        record();
        // Keeps the title current at the latest announcement, so the last whole-page change must
        // come only once the opened page is in the document.
        const auto watch = connect(&p->mdi.changes(), &PageChanges::changed, this, [&] { titleAtLast = p->doc.HTMLTitle; });
        p->mdi.openFileFromCommandLine(path);
        disconnect(watch);
        QVERIFY(!announced.isEmpty());
        for (const PageChange &c : announced)
            QCOMPARE(c, PageChange::wholePage());
        QCOMPARE(titleAtLast, QStringLiteral("Opened"));
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn.
QTEST_MAIN(TestPageChanges)
#include "tst_pagechanges.moc"
