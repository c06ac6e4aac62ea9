// The story editor window driven as a user drives it: opened from the menu,
// the canvas and the text panel; its layout and size snap; its buttons on the
// editor's text; Place Text into the document and the panel; the preview
// timer held while the editor or the find box has the focus.

#include "ui/prompts/NoticeWindow.h"
#include "ui/widgets/RichTextBox.h"
#include "core/document/Units.h"
#include "ui/story/StoryEditor.h"
#include "core/story/StoryMarkup.h"
#include "core/story/StoryBuffer.h"
#include "support/ProgramTestCase.h"
#include "support/WindowControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {
// The symbol buttons are named "CmdSymbol(0)" to "CmdSymbol(13)".
QPushButton *symbolButton(const StoryEditor &e, int i)
{
    // The index goes straight into the object name, so symbolButton(e, 13) looks up the button
    // named CmdSymbol(13).
    const QString name = QStringLiteral("CmdSymbol(%1)").arg(i);
    QPushButton *b = e.findChild<QPushButton *>(name);
    // A missing button stops the whole test run through qFatal instead of handing a null pointer
    // to the geometry or click checks.
    if (!b)
        qFatal("No symbol button %s", qPrintable(name));
    return b;
}
} // namespace

class TestStoryEditor : public ProgramTestCase
{
    Q_OBJECT


    StoryEditor *editor() { return p->mdi.loadedChildWindow<StoryEditor>(); }
    // Opening goes through the Story menu command, and the editor is then fetched from the
    // workspace, so the returned reference is only valid while that child window stays loaded.
    StoryEditor &openFromMenu()
    {
        p->menu("Story");
        return *editor();
    }
    QAction *storyItem() { return p->mdi.menuItem(QStringLiteral("Story")); }
    // Returns null both when no notice window is loaded and when one is loaded but hidden, so
    // bool(shownMessage()) means a notice is on screen right now.
    NoticeWindow *shownMessage()
    {
        NoticeWindow *m = p->mdi.loadedChildWindow<NoticeWindow>();
        return m && m->isVisible() ? m : nullptr;
    }
    // The colour of character i of the editor's text.
    static QColor colourAt(StoryEditor &e, int i)
    {
        // The cursor is built on the editor's document, so the colour read is the one the editor
        // painted, not the one in the story markup.
        QTextCursor c(control<RichTextBox>(e, "RichTextBox1")->document());
        // QTextCursor::charFormat reports the format of the character just before the cursor, so
        // position i + 1 reads character i; colourAt(e, 2) on "ab<B>cd</B>" therefore reads the
        // '<'.
        c.setPosition(i + 1);
        return c.charFormat().foreground().color();
    }
    static void select(StoryEditor &e, int start, int length)
    {
        // Start is set before length, so the length is counted from the new start.
        control<RichTextBox>(e, "RichTextBox1")->setSelectionStart(start);
        control<RichTextBox>(e, "RichTextBox1")->setSelectionLength(length);
    }
    // A double click as the desktop delivers it: press, release, double
    // click, release.
    static void doubleClick(QWidget *w)
    {
        // The plain press and release come first, as the desktop sends them, so the handlers see
        // the single click (which selects a box) before the double click arrives.
        QTest::mousePress(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
    }
    // Text box n on the page with a story placed in it.
    void boxWithStory(int n, const QString &storyTemp)
    {
        // The boxes are added before the story slots are filled, so slot n refers to a box that
        // exists on the page.
        p->addTextBoxes(n);
        p->doc.StoryTemp[n] = storyTemp;
        // Story holds the same text as StoryTemp with each double quote turned into '|', the form
        // that placeText expects Place Text to write. For example, HREF="a.html" becomes
        // HREF=|a.html|.
        p->doc.Story[n] = QString(storyTemp).replace(u'"', u'|');
    }

private slots:
    void init()
    {
        // Each test starts a fresh program, so an editor, a notice or story slots left over from
        // the previous test cannot leak into the next one.
        startProgram();
        p->mdi.activateWindow();
        // The focus and preview timer checks depend on the workspace being the active window;
        // without this wait, setFocus and hasFocus could report nothing.
        QVERIFY(QTest::qWaitForWindowActive(&p->mdi));
    }

    void layoutAtInnerHeight400()
    {
        StoryEditor &e = openFromMenu();
        // The difference between the outer window and its content area is the frame, measured
        // rather than assumed. Adding it back in the resize makes the inside exactly 480 by 400.
        const int frameHeight = e.height() - e.content()->height();
        const int frameWidth = e.width() - e.content()->width();
        e.resize(480 + frameWidth, 400 + frameHeight);
        // The layout happens after the resize event has been handled, so the test waits for the
        // content height instead of reading it at once.
        QTRY_COMPARE(e.content()->height(), 400);
        QCOMPARE(control<RichTextBox>(e, "RichTextBox1")->geometry(), QRect(3, 28, 474, 270));
        QCOMPARE(control<QPushButton>(e, "CmdBold")->geometry(), QRect(3, 301, 41, 22));
        QCOMPARE(control<QPushButton>(e, "CmdPara")->geometry(), QRect(277, 301, 65, 22));
        QCOMPARE(control<QPushButton>(e, "CmdLeftWrap")->geometry(), QRect(3, 326, 59, 22));
        QCOMPARE(symbolButton(e, 0)->geometry(), QRect(5, 351, 22, 22));
        // Symbol buttons sit on a 24 pixel pitch, 22 wide with a 2 pixel gap, so button 13 starts
        // at 5 + 24 * 13 = 317.
        QCOMPARE(symbolButton(e, 13)->geometry(), QRect(5 + 24 * 13, 351, 22, 22));
        QCOMPARE(control<QPushButton>(e, "CmdPlace")->geometry(), QRect(140, 376, 134, 22));
        QCOMPARE(control<QPushButton>(e, "CmdClose")->geometry(), QRect(277, 376, 65, 22));
        // The top row keeps its place.
        QCOMPARE(control<QLineEdit>(e, "Text1")->geometry(), QRect(251, 0, 228, 28));
    }

    void sizeSnap_data()
    {
        QTest::addColumn<int>("widthTwips");
        QTest::addColumn<int>("heightTwips");
        QTest::addColumn<int>("snappedWidth");  // pixels
        QTest::addColumn<int>("snappedHeight");
        // Twips are divided by 15 to get pixels. For example, 4500 by 6000 twips is a request for
        // 300 by 400 pixels, and the width snaps up to 356 while the height of 400 is kept.
        QTest::newRow("too narrow") << 4500 << 6000 << 356 << 400;
        QTest::newRow("too low") << 6000 << 3000 << 400 << 220;
        QTest::newRow("both") << 3000 << 1500 << 356 << 220;
        // Wide enough in twips, but the frame leaves the button rows too little room inside.
        QTest::newRow("buttons cut off inside") << 5160 << 3300 << 356 << 220;
        // 5400 twips is 360 pixels, above the 356 floor, so the width stays as asked; 3300 twips
        // is 220 pixels, already at the height floor.
        QTest::newRow("large enough") << 5400 << 3300 << 360 << 220;
    }
    void sizeSnap()
    {
        QFETCH(int, widthTwips);
        QFETCH(int, heightTwips);
        QFETCH(int, snappedWidth);
        QFETCH(int, snappedHeight);
        StoryEditor &e = openFromMenu();
        // Integer division truncates, so a width in twips that is not a multiple of 15 asks for
        // the pixel width just below it.
        e.resize(widthTwips / 15, heightTwips / 15);
        // The snap may arrive through a later resize, so the size is waited for first.
        QTRY_COMPARE(e.size(), QSize(snappedWidth, snappedHeight));
        // Pending events are then drained and the size checked again, to show the snapped size
        // holds rather than bouncing back to the requested one.
        QCoreApplication::processEvents();
        QCOMPARE(e.size(), QSize(snappedWidth, snappedHeight));
        // The controls follow the snapped size.
        QCOMPARE(control<QPushButton>(e, "CmdClose")->y(), e.content()->height() - 24);
    }

    // At every width the window keeps, down to its smallest, every control
    // stands whole inside the window and clear of the others, and the find
    // box still holds a word or two.
    void usableAtItsSmallestSize_data()
    {
        QTest::addColumn<int>("width"); // outer, in pixels, as the user drags it
        // 200 pixels is far below the floor, so the window must grow; the rows at and around 343
        // and 344 probe both sides of twipsToPixels(5345).
        QTest::newRow("dragged below the limit") << 200;
        QTest::newRow("at the limit") << 343;
        QTest::newRow("just above the limit") << 344;
        QTest::newRow("snapped width") << 356;
        QTest::newRow("a little wider") << 380;
        QTest::newRow("as laid out") << 493;
    }
    void usableAtItsSmallestSize()
    {
        QFETCH(int, width);
        StoryEditor &e = openFromMenu();
        // Also as low as it goes.
        e.resize(width, 150);
        // A requested height of 150 is below the floor, so the height must settle at
        // twipsToPixels(3300), the same 220 pixel floor used in sizeSnap.
        QTRY_COMPARE(e.height(), twipsToPixels(3300));
        QCoreApplication::processEvents();
        // Widths the window keeps stay at least as asked, and narrower requests must reach at
        // least twipsToPixels(5345). qMin lets one check cover both kinds of row.
        QVERIFY(e.width() >= qMin(width, twipsToPixels(5345)));

        const QRect inside = e.content()->rect();
        QList<QWidget *> controls;
        // Only direct children of the content are collected, so widgets inside a control, such as
        // a line edit's own parts, are not counted as controls.
        for (QWidget *w : e.content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                controls << w;
        // The count of 35 visible controls guards the overlap check: if controls were hidden to
        // make them fit, the count would drop and the test would fail here.
        QCOMPARE(controls.size(), 35);
        QStringList faults;
        // Each pair is compared once because j starts at i + 1. All faults are gathered before
        // failing, so one run reports every clipped or overlapping control.
        for (int i = 0; i < controls.size(); ++i) {
            const QRect place = controls[i]->geometry();
            if (!inside.contains(place))
                faults << QStringLiteral("%1 reaches out of the window").arg(controls[i]->objectName());
            if (place.isEmpty())
                faults << QStringLiteral("%1 has no room").arg(controls[i]->objectName());
            for (int j = i + 1; j < controls.size(); ++j)
                if (place.intersects(controls[j]->geometry()))
                    faults << QStringLiteral("%1 overlaps %2").arg(controls[i]->objectName(), controls[j]->objectName());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        const QFontMetrics fm(control<QLineEdit>(e, "Text1")->font());
        // Beyond fitting, the find box must stay wide enough for the sample words in its own font,
        // and the editor tall enough for three lines.
        QVERIFY(control<QLineEdit>(e, "Text1")->width() >= fm.horizontalAdvance(QStringLiteral("find a word")));
        QVERIFY(control<RichTextBox>(e, "RichTextBox1")->height() >= 3 * fm.lineSpacing());
    }

    void captions()
    {
        boxWithStory(3, QStringLiteral("ab<B>cd</B>"));
        // Opened from the menu with no box chosen, the caption ends in a blank.
        QCOMPARE(openFromMenu().windowTitle(), QStringLiteral("Story Editor "));
        doubleClick(p->box(3));
        StoryEditor &e = *editor();
        QCOMPARE(e.windowTitle(), QStringLiteral("Story Editor - Text Box Contents"));
        QCOMPARE(control<RichTextBox>(e, "RichTextBox1")->storyText(), QStringLiteral("ab<B>cd</B>"));
        // The double click on box 3 records that box in the session, and Place Text writes to the
        // recorded box.
        QCOMPARE(p->session().TextImageIdent, 3);
        // In front of the text panel, ready for typing, after the whole double click.
        QCOMPARE(p->mdi.workspace()->subWindowList(QMdiArea::StackingOrder).last(), &e);
        QVERIFY(control<RichTextBox>(e, "RichTextBox1")->hasFocus());
        // Character 2 is the '<' of <B> and character 5 is the 'd' inside the tags: tags are
        // painted blue and text black.
        QCOMPARE(colourAt(e, 2), TagBlue);
        QCOMPARE(colourAt(e, 5), TextBlack);
        // The clipboard is the program's session field, not the system clipboard, so the paste is
        // independent of the desktop.
        p->s.clipboard = QStringLiteral("<I>x</I>");
        QTest::mouseClick(control<QPushButton>(e, "CmdPaste"), Qt::LeftButton);
        // The paste changes the caption to "Story Editor" with no trailing blank, so the text is
        // no longer marked as the box's contents.
        QCOMPARE(e.windowTitle(), QStringLiteral("Story Editor"));
        // The pasted text goes in at position 0, ahead of the loaded story, and character 0, its
        // '<', is painted blue.
        QCOMPARE(control<RichTextBox>(e, "RichTextBox1")->storyText(), QStringLiteral("<I>x</I>ab<B>cd</B>"));
        QCOMPARE(colourAt(e, 0), TagBlue);
    }

    void menuItemWhileOpen_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << "menu";
        QTest::newRow("canvas double click") << "canvas";
        QTest::newRow("content label double click") << "label";
    }
    void menuItemWhileOpen()
    {
        QFETCH(QString, way);
        boxWithStory(2, QStringLiteral("story"));
        // The box is selected first, so the Story item is enabled before any of the three ways of
        // opening the editor is tried.
        p->click(2);
        QVERIFY(storyItem()->isEnabled());
        if (way == u"menu")
            p->menu("Story");
        else if (way == u"canvas")
            doubleClick(p->box(2));
        else
            doubleClick(control<QLabel>(p->panel(), "LabelContent"));
        QVERIFY(editor() && editor()->isVisible());
        // While the editor is open, the Story menu item is greyed.
        QVERIFY(!storyItem()->isEnabled());
        QTest::mouseClick(control<QPushButton>(editor(), "CmdClose"), Qt::LeftButton);
        // Closing unloads the editor, since the workspace no longer finds a loaded one, and the
        // item is enabled again.
        QVERIFY(!editor());
        QVERIFY(storyItem()->isEnabled());
        // Its next use loads it afresh.
        QCOMPARE(control<RichTextBox>(openFromMenu(), "RichTextBox1")->storyText(), QString());
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Story Editor "));
    }

    void previewTimerHeldWhileEditing_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("timerRuns");
        QTest::newRow("editor") << "RichTextBox1" << false;
        QTest::newRow("find box") << "Text1" << false;
        QTest::newRow("a button") << "CmdClose" << true;
        QTest::newRow("the canvas") << "canvas" << true;
    }
    void previewTimerHeldWhileEditing()
    {
        QFETCH(QString, focused);
        StoryEditor &e = openFromMenu();
        // The editor opens ready for typing.
        QVERIFY(control<RichTextBox>(e, "RichTextBox1")->hasFocus());
        // The editor opens with focus in its text, so the preview timer starts out held.
        QVERIFY(!p->mdi.previewTimer()->isActive());
        control<QPushButton>(e, "CmdClose")->setFocus();
        // Moving focus to a button releases the timer and moving it to the find box holds it
        // again. Both steps run before the row's own target is focused, so every row starts from a
        // held timer.
        QVERIFY(p->mdi.previewTimer()->isActive());
        control<QLineEdit>(e, "Text1")->setFocus();
        QVERIFY(!p->mdi.previewTimer()->isActive());
        // Box 13 on the canvas stands for focus outside the editor; every other row names a child
        // of the editor.
        QWidget *target = focused == u"canvas" ? static_cast<QWidget *>(p->box(13))
                                               : e.findChild<QWidget *>(focused);
        QVERIFY(target);
        target->setFocus();
        // Checking that focus really landed keeps a refused setFocus from passing as "timer runs".
        QVERIFY(target->hasFocus());
        QTEST(p->mdi.previewTimer()->isActive(), "timerRuns");
    }

    void previewTimerRunsAfterClosingFromTheEditor()
    {
        StoryEditor &e = openFromMenu();
        control<RichTextBox>(e, "RichTextBox1")->setFocus();
        QVERIFY(!p->mdi.previewTimer()->isActive());
        // Closing while the editor text holds the focus must still release the timer, since the
        // editor never sees a change of focus to a button.
        e.close();
        QVERIFY(p->mdi.previewTimer()->isActive());
    }

    void boldThroughTheWindow_data()
    {
        QTest::addColumn<bool>("accessKey");
        QTest::newRow("click") << false;
        // Alt+D is sent to the editor text box, not to the workspace, so it reaches the editor's
        // own Bold access key. The check at the end shows the menu bar's Alt+D did not also add a
        // text box.
        QTest::newRow("Alt+D") << true;
    }
    void boldThroughTheWindow()
    {
        QFETCH(bool, accessKey);
        StoryEditor &e = openFromMenu();
        control<RichTextBox>(e, "RichTextBox1")->setText(QStringLiteral("a word here"));
        control<RichTextBox>(e, "RichTextBox1")->setFocus();
        // Selects "word", starting at 2 with length 4, in "a word here".
        select(e, 2, 4);
        if (accessKey)
            QTest::keyClick(control<RichTextBox>(e, "RichTextBox1"), Qt::Key_D, Qt::AltModifier);
        else
            QTest::mouseClick(control<QPushButton>(e, "CmdBold"), Qt::LeftButton);
        QCOMPARE(control<RichTextBox>(e, "RichTextBox1")->storyText(), QStringLiteral("a <B>word</B> here"));
        // The caret ends after the closing tag: "a " is 2, "<B>" 3, "word" 4 and "</B>" 4, which
        // adds up to 13.
        QCOMPARE(control<RichTextBox>(e, "RichTextBox1")->selectionStart(), 13);
        // FVar keeps the selected word without the tags that were added.
        QCOMPARE(e.FVar, QStringLiteral("word"));
        QCOMPARE(colourAt(e, 2), TagBlue);
        QCOMPARE(colourAt(e, 5), TextBlack);
        QVERIFY(control<RichTextBox>(e, "RichTextBox1")->hasFocus());
        QVERIFY(!shownMessage());
        // No text box was added by the menu bar's Alt+D.
        QVERIFY(!p->canvas().isOnPage(1));
        // What is typed next is plain black.
        QTest::keyClicks(control<RichTextBox>(e, "RichTextBox1"), QStringLiteral("z"));
        // The "z" typed at 13 takes character 13, and its colour and weight show the tag format
        // did not carry over to new typing.
        QCOMPARE(colourAt(e, 13), TextBlack);
        QTextCursor c(control<RichTextBox>(e, "RichTextBox1")->document());
        // Position 14 reads the format of character 13, the z, as in colourAt.
        c.setPosition(14);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Normal));
    }

    void refusedSelections_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        // A lone '<' is refused for Bold and Cut but may be copied. Three blanks are refused even
        // for Copy. The refused rows expect an empty clipboard and unchanged text.
        QTest::newRow("bold on <") << "ab<cd" << 2 << 1 << "CmdBold" << true << "" << "ab<cd";
        QTest::newRow("cut of <") << "ab<cd" << 2 << 1 << "CmdCut" << true << "" << "ab<cd";
        QTest::newRow("copy of <") << "ab<cd" << 2 << 1 << "CmdCopy" << false << "<" << "ab<cd";
        QTest::newRow("copy of three blanks") << "   <cd" << 0 << 3 << "CmdCopy" << true << "" << "   <cd";
        // Cutting "cd" after the '<' works, leaving "ab<" and putting "cd" on the clipboard.
        QTest::newRow("cut of a word") << "ab<cd" << 3 << 2 << "CmdCut" << false << "cd" << "ab<";
    }
    void refusedSelections()
    {
        QFETCH(QString, before);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, button);
        QFETCH(bool, refused);
        StoryEditor &e = openFromMenu();
        control<RichTextBox>(e, "RichTextBox1")->setText(before);
        select(e, start, length);
        QTest::mouseClick(e.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(bool(shownMessage()), refused);
        if (refused) {
            // The notice title begins with two blanks.
            QCOMPARE(shownMessage()->windowTitle(), QStringLiteral("  No Text Selected"));
            QCOMPARE(shownMessage()->LblMsg()->text(), QStringLiteral("You must select some text."));
        }
        QTEST(p->s.clipboard, "clipboard");
        QTEST(control<RichTextBox>(e, "RichTextBox1")->storyText(), "after");
    }

    void find_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        // The search ignores case, so "WORD" matches the first "word" at 2 rather than "Word" at
        // 10.
        QTest::newRow("in capitals") << "WORD" << 2 << 4;
        QTest::newRow("missing") << "nothing" << 0 << 0;
    }
    void find()
    {
        QFETCH(QString, what);
        StoryEditor &e = openFromMenu();
        control<RichTextBox>(e, "RichTextBox1")->setText(QStringLiteral("a word, a Word"));
        QTest::keyClicks(control<QLineEdit>(e, "Text1"), what);
        // The search is clicked twice and the same result is expected both times, so a second
        // click does not move on to the next match.
        for (int repeat = 0; repeat < 2; ++repeat) {
            QTest::mouseClick(control<QPushButton>(e, "CmdFind"), Qt::LeftButton);
            QTEST(control<RichTextBox>(e, "RichTextBox1")->selectionStart(), "start");
            QTEST(control<RichTextBox>(e, "RichTextBox1")->selectionLength(), "length");
        }
        // An empty selection after the search stands for a miss, and only then may a notice be
        // shown.
        const bool missed = control<RichTextBox>(e, "RichTextBox1")->selectionLength() == 0;
        QCOMPARE(bool(shownMessage()), missed);
        if (missed) {
            QCOMPARE(shownMessage()->windowTitle(), QStringLiteral("  No Match"));
            QCOMPARE(shownMessage()->LblMsg()->text(), QStringLiteral("Text not Found."));
            // The next notice has the default texts again.
            select(e, 0, 0);
            QTest::mouseClick(control<QPushButton>(e, "CmdBold"), Qt::LeftButton);
            QCOMPARE(shownMessage()->windowTitle(), QStringLiteral("  No Text Selected"));
        }
    }

    void f11RecoloursWithoutMovingTheCaret()
    {
        StoryEditor &e = openFromMenu();
        control<RichTextBox>(e, "RichTextBox1")->setText(QStringLiteral("ab<B>cd</B>"));
        control<RichTextBox>(e, "RichTextBox1")->setFocus();
        // Places the caret inside the tagged text at 6, with nothing selected.
        select(e, 6, 0);
        // F11 recolours the text without moving the caret or changing the story.
        QTest::keyClick(control<RichTextBox>(e, "RichTextBox1"), Qt::Key_F11);
        QCOMPARE(control<RichTextBox>(e, "RichTextBox1")->selectionStart(), 6);
        QCOMPARE(control<RichTextBox>(e, "RichTextBox1")->storyText(), QStringLiteral("ab<B>cd</B>"));
        QCOMPARE(colourAt(e, 3), TagBlue);
        QCOMPARE(colourAt(e, 6), TextBlack);
        // It also opens no file.
        QCOMPARE(p->s.openedFiles, QStringList());
    }

    void symbolButtons_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("less than") << 0 << "&lt;";
        QTest::newRow("registered") << 4 << "<SUP>&reg;</SUP>";
        QTest::newRow("euro") << 8 << "&euro;";
    }
    void symbolButtons()
    {
        QFETCH(int, i);
        StoryEditor &e = openFromMenu();
        QPushButton *b = symbolButton(e, i);
        // Symbol buttons show an icon and no text.
        QVERIFY(!b->icon().isNull());
        QVERIFY(b->text().isEmpty());
        QTest::mouseClick(b, Qt::LeftButton);
        // Button 0 inserts the entity for '<', and button 4 inserts its entity wrapped in
        // superscript tags.
        QTEST(control<RichTextBox>(e, "RichTextBox1")->storyText(), "inserted");
        // After the click, the focus goes back to the editor text.
        QVERIFY(control<RichTextBox>(e, "RichTextBox1")->hasFocus());
    }

    void placeText_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("storyTemp");
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("shown"); // by the text panel's content label
        // With length 0 the whole text is placed. In StoryTemp the '|' becomes &#124; and quotes
        // stay. Story has the quotes turned into '|'. The label shows the text as typed.
        QTest::newRow("whole text") << 0 << 0 << "<A HREF=\"a.html\">a</A> b&#124;c" << "<A HREF=|a.html|>a</A> b&#124;c"
                                    << "<A HREF=\"a.html\">a</A> b|c";
        // Start 17 is just past the 17 characters of the opening anchor tag, so the 5 characters
        // are "a</A>".
        QTest::newRow("the selection") << 17 << 5 << "a</A>" << "a</A>" << "a</A>";
    }
    void placeText()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        boxWithStory(2, QString());
        // Double-clicking box 2 makes it the box Place Text writes to.
        doubleClick(p->box(2));
        StoryEditor &e = *editor();
        control<RichTextBox>(e, "RichTextBox1")->setText(QStringLiteral("<A HREF=\"a.html\">a</A> b|c"));
        select(e, start, length);
        QTest::mouseClick(control<QPushButton>(e, "CmdPlace"), Qt::LeftButton);
        QTEST(p->doc.StoryTemp[2], "storyTemp");
        QTEST(p->doc.Story[2], "story");
        QTEST(control<QLabel>(p->panel(), "LabelContent")->text(), "shown");
        QVERIFY(!shownMessage());
        // The box shows it when selected again.
        p->click(1);
        p->click(2);
        QTEST(control<QLabel>(p->panel(), "LabelContent")->text(), "shown");
    }

    void placeTextWithNoBoxSelected()
    {
        StoryEditor &e = openFromMenu();
        control<RichTextBox>(e, "RichTextBox1")->setText(QStringLiteral("text"));
        // No box has been double-clicked, so the session names box 0 and Place Text has no target.
        QCOMPARE(p->session().TextImageIdent, 0);
        QTest::mouseClick(control<QPushButton>(e, "CmdPlace"), Qt::LeftButton);
        QVERIFY(shownMessage());
        QCOMPARE(shownMessage()->windowTitle(), QStringLiteral("  No Text Selected"));
        // Every slot from FirstTextSlot to LastTextSlot is checked to show nothing was written
        // anywhere.
        for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
            QVERIFY(p->doc.StoryTemp[n].isEmpty());
    }

    void contentLabel_data()
    {
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("a story") << "x<P>y" << "x<P>y" << "Story Editor - Text Box Contents";
        // A story of only blanks leaves the editor's own text and the menu caption unchanged.
        QTest::newRow("two blanks") << "  " << "<B>kept</B>" << "Story Editor ";
    }
    void contentLabel()
    {
        QFETCH(QString, story);
        boxWithStory(4, story);
        StoryEditor &e = openFromMenu();
        control<RichTextBox>(e, "RichTextBox1")->setText(QStringLiteral("<B>kept</B>"));
        // Clicking box 4 fills the panel's label, and double-clicking the label loads that story
        // into the editor that is already open.
        p->click(4);
        doubleClick(control<QLabel>(p->panel(), "LabelContent"));
        // It is the same editor window, not a second one.
        QCOMPARE(editor(), &e);
        QTEST(control<RichTextBox>(e, "RichTextBox1")->storyText(), "shown");
        QTEST(e.windowTitle(), "caption");
        // Recoloured in either case.
        QCOMPARE(colourAt(e, 1), TagBlue);
    }
};

QTEST_MAIN(TestStoryEditor)
#include "tst_storyeditor.moc"
