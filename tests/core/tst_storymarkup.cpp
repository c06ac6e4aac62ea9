// The story editor's commands on an editing buffer, without a window: what
// each command makes of a text and a selection (text, caret, colours), tag
// colouring, Find and Place Text.

#include "core/document/PageDocument.h"
#include "core/story/StoryBuffer.h"
#include "core/story/StoryMarkup.h"
#include "core/story/StoryPlace.h"
#include "core/story/TagColouring.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace velmora;

Q_DECLARE_METATYPE(WrapCommand)
Q_DECLARE_METATYPE(InsertCommand)
Q_DECLARE_METATYPE(PlaceResult)

namespace {

// The tag-colouring rows paint this over the whole text before colouring. It is neither TagBlue
// nor TextBlack, so a character that keeps it shows as g.
const QColor green(0, 160, 0);

// One letter per character of the text: B blue, k black, g green, - no
// colour of its own, and a line feed where the text has one.
QString colours(const QTextDocument &doc)
{
    QString out;
    // Blocks are walked in order, and fragments within each block. The line feed between blocks is
    // no fragment, so it is written by hand before each block but the first, and an empty document
    // gives an empty string.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block != doc.begin())
            out += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            QChar c = u'-';
            // A fragment with no foreground property of its own is "-", kept apart from one set
            // explicitly to black, which is "k".
            if (f.charFormat().hasProperty(QTextFormat::ForegroundBrush)) {
                const QColor col = f.charFormat().foreground().color();
                // Any colour other than the three known ones becomes "?", which no expected string
                // contains.
                c = col == TagBlue ? u'B' : col == TextBlack ? u'k' : col == green ? u'g' : u'?';
            }
            // Each fragment adds its letter once per character, so the string is as long as the
            // text, line feeds included.
            out += QString(f.length(), c);
        }
    }
    return out;
}

// doc is declared before buffer, so it is built first and destroyed last, and the buffer never
// outlives the document it edits.
struct Fixture {
    QTextDocument doc;
    StoryBuffer buffer{&doc};
    Fixture(const QString &text, int start, int length)
    {
        buffer.setText(text);
        buffer.select(start, length);
    }
    // Colours every character by selecting the whole story, then selects the old selection start
    // again, so a test goes on from a caret rather than from the earlier selection.
    void colourAll(const QColor &colour)
    {
        const int caret = buffer.selectionStart();
        buffer.select(0, int(buffer.storyText().size()));
        buffer.setSelectionColour(colour);
        buffer.select(caret);
    }
};

// The %1 takes LEFT or RIGHT. The expected caret is at the first "150" in the tag, the width's
// value.
const QString img = QStringLiteral("<IMG SRC=\"clear.gif\" WIDTH=150 HEIGHT=150 ALIGN=%1>");

} // namespace

class TestStoryMarkup : public QObject
{
    Q_OBJECT
private slots:
    void wrap_data()
    {
        QTest::addColumn<WrapCommand>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("colours");

        // Worked row: "word" at 2..6 is wrapped. The caret lands at 13, which is 2, plus 3 for
        // "<B>", plus 4 for the word, plus 4 for "</B>", just past the closing tag. The tags turn
        // blue and the word black, and the rest has no colour of its own.
        QTest::newRow("bold on a word") << WrapCommand::Bold << "a word here" << 2 << 4 << true
                                        << "a <B>word</B> here" << 13 << "--BBBkkkkBBBB-----";
        // A refused wrap leaves the text as it was, but the caret still moves to the selection's
        // end, here 1 + 1 = 2.
        QTest::newRow("bold on <") << WrapCommand::Bold << "x<y" << 1 << 1 << false << "x<y" << 2 << "---";
        QTest::newRow("bold on >") << WrapCommand::Bold << "x>y" << 1 << 1 << false << "x>y" << 2 << "---";
        // Three selected blanks are refused, while four, in the next row, are wrapped.
        QTest::newRow("bold on three blanks") << WrapCommand::Bold << "a   b" << 1 << 3 << false << "a   b" << 4
                                              << "-----";
        QTest::newRow("bold on four blanks") << WrapCommand::Bold << "a    b" << 1 << 4 << true
                                             << "a<B>    </B>b" << 12 << "-BBBkkkkBBBB-";
        QTest::newRow("bold with no selection") << WrapCommand::Bold << "ab" << 1 << 0 << false << "ab" << 1 << "--";
        QTest::newRow("italic") << WrapCommand::Italic << "xy" << 0 << 2 << true << "<I>xy</I>" << 9 << "BBBkkBBBB";
        QTest::newRow("bold and italic") << WrapCommand::BoldItalic << "x" << 0 << 1 << true << "<B><I>x</I></B>"
                                         << 15 << "BBBBBBkBBBBBBBB";
        QTest::newRow("underline") << WrapCommand::Underline << "x" << 0 << 1 << true << "<U>x</U>" << 8
                                   << "BBBkBBBB";
        QTest::newRow("subscript") << WrapCommand::Subscript << "2" << 0 << 1 << true << "<SUB>2</SUB>" << 12
                                   << "BBBBBkBBBBBB";
        QTest::newRow("superscript") << WrapCommand::Superscript << "2" << 0 << 1 << true << "<SUP>2</SUP>" << 12
                                     << "BBBBBkBBBBBB";
        // The paragraph mark goes before the word and the line break after it. The caret ends at
        // 20, the end of the new text, and each line feed starts a new block in the colour string.
        QTest::newRow("sub-heading") << WrapCommand::SubHeading << "Top" << 0 << 3 << true
                                     << "\n<P>\n<B>Top</B><BR>\n" << 20 << "\nBBB\nBBBkkkBBBBBBBB\n";
        // The 16-character opening tag has an empty address. The caret at 13 is 4 plus the 9
        // characters of '<A HREF="', inside the quotes just before ".html".
        QTest::newRow("hyperlink") << WrapCommand::Hyperlink << "see home" << 4 << 4 << true
                                   << "see <A HREF=\".html\">home</A>" << 13
                                   << "----BBBBBBBBBBBBBBBBkkkkBBBB";
        QTest::newRow("hyperlink refused") << WrapCommand::Hyperlink << "a > b" << 2 << 1 << false << "a > b" << 3
                                           << "-----";
    }
    void wrap()
    {
        QFETCH(WrapCommand, command);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        Fixture f(text, start, length);
        QString selected;
        QTEST(Wrap(f.buffer, command, &selected), "accepted");
        // Wrap hands back the selected text whether or not it accepts, and an empty one when
        // nothing is selected.
        QCOMPARE(selected, text.mid(start, length));
        QTEST(f.buffer.storyText(), "result");
        QTEST(f.buffer.selectionStart(), "caret");
        // In every row, accepted or refused, the selection ends up empty.
        QCOMPARE(f.buffer.selectionLength(), 0);
        QTEST(colours(f.doc), "colours");
    }

    void wrapAttributes()
    {
        // The tags and the word take the command's face; what is typed next does not.
        Fixture f(QStringLiteral("word"), 0, 4);
        Wrap(f.buffer, WrapCommand::BoldItalic);
        // Every fragment of the first block, the two tags and the word alike, must be bold and
        // italic.
        for (auto it = f.doc.begin().begin(); !it.atEnd(); ++it) {
            QCOMPARE(it.fragment().charFormat().fontWeight(), int(QFont::Bold));
            QVERIFY(it.fragment().charFormat().fontItalic());
        }
        QCOMPARE(f.buffer.insertion().fontWeight(), int(QFont::Normal));
        QVERIFY(!f.buffer.insertion().fontItalic());
        QCOMPARE(f.buffer.insertion().foreground().color(), TextBlack);
    }

    // Like the wrap rows, but Insert's result is not checked, so there is no accepted column.
    void insert_data()
    {
        QTest::addColumn<InsertCommand>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("colours");

        // The selected "b" is replaced by a break. The caret at 6 follows the line feed, and the
        // block after it is empty.
        QTest::newRow("break replaces the selection") << InsertCommand::Break << "ab" << 1 << 1 << "a<BR>\n" << 6
                                                      << "-BBBB\n";
        // At a caret nothing is removed: the paragraph mark goes in before "ab", which keeps no
        // colour, and the caret lands after it at 5.
        QTest::newRow("new paragraph at a caret") << InsertCommand::NewPara << "ab" << 0 << 0 << "\n<P>\nab" << 5
                                                  << "\nBBB\n--";
        QTest::newRow("new paragraph replaces the selection") << InsertCommand::NewPara << "ab" << 0 << 2
                                                              << "\n<P>\n" << 5 << "\nBBB\n";
        // The two entities, 12 characters in all, go in at 1 and leave the caret at 13. Unlike
        // tags they get no colour.
        QTest::newRow("double space") << InsertCommand::DoubleSpace << "ab" << 1 << 0 << "a&nbsp;&nbsp;b" << 13
                                      << "--------------";
        // The image tag replaces the selected "x" and is blue from end to end. The caret is at 2
        // plus the offset of the first "150" in the tag.
        QTest::newRow("left wrap over a word") << InsertCommand::LeftWrap << "a x b" << 2 << 1
                                               << "a " + img.arg("LEFT") + " b" << 2 + int(img.indexOf("150"))
                                               << "--" + QString(img.arg("LEFT").size(), u'B') + "--";
        QTest::newRow("right wrap at a caret") << InsertCommand::RightWrap << "" << 0 << 0 << img.arg("RIGHT") << int(img.indexOf("150"))
                                               << QString(img.arg("RIGHT").size(), u'B');
    }
    void insert()
    {
        QFETCH(InsertCommand, command);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        Fixture f(text, start, length);
        Insert(f.buffer, command);
        QTEST(f.buffer.storyText(), "result");
        QTEST(f.buffer.selectionStart(), "caret");
        QCOMPARE(f.buffer.selectionLength(), 0);
        QTEST(colours(f.doc), "colours");
    }

    void wrapLeavesCaretBeforeTheWidth()
    {
        Fixture f(QStringLiteral("text"), 0, 4);
        Insert(f.buffer, InsertCommand::LeftWrap);
        // After the left wrap, the three characters from the caret on are the width's 150.
        QCOMPARE(f.buffer.storyText().mid(f.buffer.selectionStart(), 3), QStringLiteral("150"));
        QVERIFY(!f.buffer.storyText().contains(QStringLiteral("XcUlMaGdY")));
    }

    // Each row gives an index into the symbol list and what InsertSymbol writes. Entities come out
    // black, while the registered and trade mark signs are raised in blue SUP tags.
    void symbol_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("colours");
        QTest::newRow("less than") << 0 << "a&lt;" << "-kkkk";
        QTest::newRow("copyright") << 3 << "a&copy;" << "-kkkkkk";
        QTest::newRow("registered") << 4 << "a<SUP>&reg;</SUP>" << "-BBBBBkkkkkBBBBBB";
        QTest::newRow("trade mark") << 5 << "a<SUP>TM</SUP>" << "-BBBBBkkBBBBBB";
        QTest::newRow("three quarters") << 13 << "a&frac34;" << "-kkkkkkkk";
    }
    void symbol()
    {
        QFETCH(int, i);
        Fixture f(QStringLiteral("ab"), 1, 1);
        // "b" is made bold before it is replaced, so the row also shows that the bold does not
        // carry over to the next typing.
        f.buffer.setSelectionBold(true);
        InsertSymbol(f.buffer, i);
        QTEST(f.buffer.storyText(), "result");
        QTEST(colours(f.doc), "colours");
        // The caret ends after the inserted symbol, at the end of the text.
        QCOMPARE(f.buffer.selectionStart(), f.buffer.storyText().size());
        QCOMPARE(f.buffer.insertion().fontWeight(), int(QFont::Normal));
    }

    void typingRule()
    {
        Fixture f(QString(), 0, 0);
        // The insertion format of the empty buffer takes colour, bold, italic and underline before
        // the rule is applied to it.
        f.buffer.setSelectionColour(TagBlue);
        f.buffer.setSelectionBold(true);
        f.buffer.setSelectionItalic(true);
        f.buffer.setSelectionUnderline(true);
        applyTypingRule(f.buffer);
        f.buffer.replaceSelection(QStringLiteral("x"));
        const QTextCharFormat typed = f.doc.begin().begin().fragment().charFormat();
        QCOMPARE(typed.foreground().color(), TextBlack);
        QCOMPARE(typed.fontWeight(), int(QFont::Normal));
        QVERIFY(!typed.fontItalic());
        QVERIFY(typed.fontUnderline()); // underline is left as it was
    }

    void tagColouring_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colours");
        // Everything starts green, so the characters that neither pass reaches show.
        QTest::newRow("two letters, a one-letter tag, a letter") << "ab<i>c" << "kgBBBk";
        // As in the first row, the character just before the first tag keeps the green it had.
        QTest::newRow("text before the first tag") << "ab<B>cd</B>ef" << "kgBBBkkBBBBkk";
        QTest::newRow("starts with a tag") << "<P>x<BR>" << "BBBkBBBB";
        QTest::newRow("no angle brackets") << "hello" << "kkkkk";
        // An unclosed tag is blue to the end of the text, and both letters before it are black.
        QTest::newRow("a tag left open") << "ab<c" << "kkBB";
        // A ">" with no "<" before it is blue, together with the character just before it.
        QTest::newRow("a lone >") << "ab>c" << "kBBk";
        // Only the first ">" closes the tag. The second one is black text.
        QTest::newRow("two > in a row") << "<a>>b<c>" << "BBBkkBBB";
        QTest::newRow("lines") << "a\n<P>\nb" << "k\nBBB\nk";
        QTest::newRow("empty") << "" << "";
    }
    void tagColouring()
    {
        QFETCH(QString, text);
        Fixture f(text, 0, 0);
        f.colourAll(green);
        colourTags(f.buffer);
        QTEST(colours(f.doc), "colours");
        // Colouring changes formats only, never the text.
        QCOMPARE(f.buffer.storyText(), text);
    }

    void tagColouringKeepsTheCaret()
    {
        // The caret at 6 sits inside "cd". After colouring it stays there with nothing selected,
        // and the next typing format is black.
        Fixture f(QStringLiteral("ab<B>cd</B>"), 6, 0);
        colourTags(f.buffer);
        QCOMPARE(f.buffer.selectionStart(), 6);
        QCOMPARE(f.buffer.selectionLength(), 0);
        QCOMPARE(f.buffer.insertion().foreground().color(), TextBlack);
    }

    void find_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        // Matching ignores letter case: "WORD" hits "word" at 7, after "A <B>a ".
        QTest::newRow("word in capitals") << "WORD" << true << 7 << 4;
        // The search runs over the markup as plain text, so "d</b" matches across the closing tag
        // at 10.
        QTest::newRow("across a tag") << "d</b" << true << 10 << 4;
        // A miss leaves the caret where it was, at 2.
        QTest::newRow("not there") << "words" << false << 2 << 0;
        QTest::newRow("empty") << "" << false << 2 << 0;
    }
    void find()
    {
        QFETCH(QString, what);
        Fixture f(QStringLiteral("A <B>a word</B>, a Word"), 2, 0);
        // Always the first hit, however often it is repeated.
        for (int repeat = 0; repeat < 2; ++repeat) {
            // The second pass lands on 7 again, not on the later "Word" at 19, so the search does
            // not go on from the current selection.
            QTEST(DoFind(f.buffer, what), "found");
            QTEST(f.buffer.selectionStart(), "start");
            QTEST(f.buffer.selectionLength(), "length");
        }
    }

    void place_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("storyTemp");
        // With nothing or only two blanks selected, the whole text is placed. Three blanks or a
        // word place just the selection.
        QTest::newRow("nothing selected") << "" << "ab" << "ab" << "ab";
        QTest::newRow("two blanks selected") << "  " << "a  b" << "a  b" << "a  b";
        QTest::newRow("three blanks selected") << "   " << "a   b" << "   " << "   ";
        QTest::newRow("a word selected") << "b" << "a b" << "b" << "b";
        // In Story each double quote becomes a bar, while StoryTemp keeps the quotes.
        QTest::newRow("quotes") << "" << "<A HREF=\"x.html\">x</A>" << "<A HREF=|x.html|>x</A>"
                                << "<A HREF=\"x.html\">x</A>";
        // A typed bar is stored as &#124; in both arrays, so in Story it is never taken for a
        // quote.
        QTest::newRow("a typed bar") << "" << "a|b \"c\"" << "a&#124;b |c|" << "a&#124;b \"c\"";
    }
    void place()
    {
        QFETCH(QString, selected);
        QFETCH(QString, whole);
        PageDocument doc;
        QCOMPARE(PlaceText(doc, 3, storyToPlace(selected, whole)), PlaceResult::Placed);
        QTEST(doc.Story[3], "story");
        QTEST(doc.StoryTemp[3], "storyTemp");
        // No row may leave a double quote in Story.
        QVERIFY(!doc.Story[3].contains(u'"'));
        // What a project file gives back after it is saved and opened again.
        QCOMPARE(displayedStory(doc.Story[3]), doc.StoryTemp[3]);
        // The editor shows the story as it was typed, typed bars included.
        QCOMPARE(storyForEditor(doc.StoryTemp[3]), storyToPlace(selected, whole));
        // Only the slot given is written, and its neighbours stay empty.
        QVERIFY(doc.Story[2].isEmpty() && doc.Story[4].isEmpty());
    }

    void placeWithoutATextBox_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<PlaceResult>("result");
        // Slot 0 (none selected) and slot 13 (an image box) are refused, each with its own result.
        QTest::newRow("nothing selected") << 0 << PlaceResult::NoBox;
        QTest::newRow("an image box") << 13 << PlaceResult::ImageBox;
    }
    void placeWithoutATextBox()
    {
        QFETCH(int, selected);
        PageDocument doc;
        QTEST(PlaceText(doc, selected, QStringLiteral("x\"y")), "result");
        // On refusal no text slot gets anything, in either array.
        for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
            QVERIFY(doc.Story[n].isEmpty() && doc.StoryTemp[n].isEmpty());
    }
};

QTEST_MAIN(TestStoryMarkup)
#include "tst_storymarkup.moc"
