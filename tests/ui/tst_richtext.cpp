// The rich-text box the story editor and the font sample are made of, and
// the common dialog objects of the windows.

#include "ui/shell/DialogRequest.h"
#include "ui/widgets/RichTextBox.h"
#include "support/ScriptedServices.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace velmora;

// Each value is one character attribute that apply can set and has can read back.
enum class Attr { Colour, Bold, Italic, Underline };
Q_DECLARE_METATYPE(Attr)

using FilterList = QList<QStringList>;
// The list of description and pattern pairs must be declared as a meta type to be used as a test
// data column.
Q_DECLARE_METATYPE(FilterList)

namespace {

// The character format of the character at index i of the text.
QTextCharFormat formatAt(RichTextBox &box, int i)
{
    QTextCursor c(box.document());
    // A text cursor's character format is the format of the character just before the cursor, so
    // position i + 1 reads the character at index i.
    c.setPosition(i + 1);
    return c.charFormat();
}

// Colour rows use this red as "on", and has checks for exactly this value.
const QColor red(255, 0, 0);

void apply(RichTextBox &box, Attr attr, bool on)
{
    switch (attr) {
    // Turning the colour off sets black, which has does not count as red.
    case Attr::Colour: box.setSelectionColour(on ? red : QColor(Qt::black)); break;
    case Attr::Bold: box.setSelectionBold(on); break;
    case Attr::Italic: box.setSelectionItalic(on); break;
    case Attr::Underline: box.setSelectionUnderline(on); break;
    }
}

bool has(const QTextCharFormat &f, Attr attr)
{
    switch (attr) {
    case Attr::Colour: return f.foreground().color() == red;
    // Any weight from bold upward counts as bold.
    case Attr::Bold: return f.fontWeight() >= QFont::Bold;
    case Attr::Italic: return f.fontItalic();
    case Attr::Underline: return f.fontUnderline();
    }
    // Reached only by a value outside the enum.
    return false;
}

} // namespace

class TestRichText : public QObject
{
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Hello world");
        QTest::newRow("empty") << QString();
        QTest::newRow("tags") << QStringLiteral("<B>bold</B> and <FONT color=\"red\">red</FONT>");
        QTest::newRow("line breaks") << QStringLiteral("one\ntwo\n\nfour");
        QTest::newRow("accents") << QStringLiteral("caf\u00e9 \u00a9 \u2014");
    }
    void text()
    {
        QFETCH(QString, text);
        RichTextBox box;
        // Other text is set first, so the check shows that setText replaces the text rather than
        // adding to it.
        box.setText(QStringLiteral("something else"));
        box.setText(text);
        // The text comes back as it was given, with tags, line breaks and accented characters kept
        // and an empty text kept empty.
        QCOMPARE(box.storyText(), text);
    }

    void textStartsPlain()
    {
        RichTextBox box;
        box.setText(QStringLiteral("abc"));
        box.setSelectionStart(0);
        box.setSelectionLength(3);
        // The old text is made bold and red before it is replaced, so any format carried over
        // would show in the new text.
        box.setSelectionBold(true);
        box.setSelectionColour(red);
        box.setText(QStringLiteral("xyz"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!has(formatAt(box, i), Attr::Bold));
            QVERIFY(!has(formatAt(box, i), Attr::Colour));
        }
        // And what is typed next is plain as well.
        box.setSelectionStart(3);
        // Text inserted at the end after setText is plain too.
        box.replaceSelection(QStringLiteral("!"));
        QVERIFY(!has(formatAt(box, 3), Attr::Bold));
    }

    void selection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("selected");
        QTest::newRow("caret at 0") << "Hello world" << 0 << 0 << "";
        QTest::newRow("caret in the middle") << "Hello world" << 5 << 0 << "";
        QTest::newRow("first word") << "Hello world" << 0 << 5 << "Hello";
        QTest::newRow("last word") << "Hello world" << 6 << 5 << "world";
        QTest::newRow("all") << "Hello world" << 0 << 11 << "Hello world";
        // A line break counts as one character: start 1 and length 3 select "b", the break and
        // "c".
        QTest::newRow("across a line break") << "ab\ncd" << 1 << 3 << "b\nc";
        QTest::newRow("after a line break") << "ab\ncd" << 3 << 2 << "cd";
    }
    void selection()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        RichTextBox box;
        box.setText(text);
        box.setSelectionStart(start);
        box.setSelectionLength(length);
        QCOMPARE(box.selectionStart(), start);
        QCOMPARE(box.selectionLength(), length);
        QCOMPARE(box.selectedStoryText(), selected);
    }

    void selTextWrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("inserted");
        // Inserting "<B>hello</B>" in place of "hello" at 4 gives "say <B>hello</B> now". Tags are
        // inserted as plain characters.
        QTest::newRow("wrap a word") << "say hello now" << 4 << 5 << "<B>hello</B>";
        QTest::newRow("insert at caret") << "ab" << 1 << 0 << "<BR>";
        QTest::newRow("insert at the end") << "ab" << 2 << 0 << "&nbsp;";
        QTest::newRow("insert at the start") << "ab" << 0 << 0 << "<P>";
        QTest::newRow("delete the selection") << "abcdef" << 2 << 2 << "";
        QTest::newRow("replace everything") << "abc" << 0 << 3 << "xyz";
        QTest::newRow("after a line break") << "ab\ncd" << 3 << 1 << "C";
    }
    void selTextWrite()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, inserted);
        RichTextBox box;
        box.setText(text);
        box.setSelectionStart(start);
        box.setSelectionLength(length);
        box.replaceSelection(inserted);
        // The expected text is what comes before the selection, then the inserted text, then what
        // follows the selection.
        QCOMPARE(box.storyText(), text.left(start) + inserted + text.mid(start + length));
        // The caret ends just after the inserted text with nothing selected. In the first row that
        // is 4 + 12 = 16.
        QCOMPARE(box.selectionStart(), start + inserted.size());
        QCOMPARE(box.selectionLength(), 0);
        QCOMPARE(box.selectedStoryText(), QString());
    }

    void attributes_data()
    {
        QTest::addColumn<Attr>("attr");
        QTest::newRow("selection colour") << Attr::Colour;
        QTest::newRow("bold") << Attr::Bold;
        QTest::newRow("italic") << Attr::Italic;
        QTest::newRow("underline") << Attr::Underline;
    }
    void attributes()
    {
        QFETCH(Attr, attr);
        RichTextBox box;
        const QString text = QStringLiteral("alpha beta gamma");
        box.setText(text);

        // On the selection, and only there.
        box.setSelectionStart(6);
        box.setSelectionLength(4);
        apply(box, attr, true);
        for (int i = 0; i < text.size(); ++i)
            QVERIFY2(has(formatAt(box, i), attr) == (i >= 6 && i < 10), qPrintable(QString::number(i)));
        QCOMPARE(box.storyText(), text); // characters untouched

        // On what is inserted at the caret next.
        box.setSelectionStart(0);
        // With a caret and no selection, the attribute applies to the next text typed: "XY" gets
        // it, and the "a" that follows at index 2 does not.
        apply(box, attr, true);
        box.replaceSelection(QStringLiteral("XY"));
        QVERIFY(has(formatAt(box, 0), attr));
        QVERIFY(has(formatAt(box, 1), attr));
        QVERIFY(!has(formatAt(box, 2), attr));

        // Switched off again for the next insertion.
        box.setSelectionStart(box.storyText().size());
        apply(box, attr, true);
        // Turning it off before typing takes back the pending format, so "Z" is plain.
        apply(box, attr, false);
        box.replaceSelection(QStringLiteral("Z"));
        QVERIFY(!has(formatAt(box, box.storyText().size() - 1), attr));
        QCOMPARE(box.storyText(), QStringLiteral("XYalpha beta gammaZ"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("start");
        // Rows with options 4 are the match-case rows, and 0 ignores case.
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("found");
        QTest::newRow("any case, other case") << "Hello World" << "world" << 0 << 0 << 6;
        // Tags are searched as plain characters: "</b>" matches "</B>" at index 6 when case is
        // ignored.
        QTest::newRow("any case, tag") << "a <b>x</B>" << "</b>" << 0 << 0 << 6;
        QTest::newRow("match case, other case") << "Hello World" << "world" << 0 << 4 << -1;
        QTest::newRow("match case, same case") << "Hello World" << "World" << 0 << 4 << 6;
        QTest::newRow("match case, second one") << "b B b B" << "B" << 0 << 4 << 2;
        // The search finds matches that begin at the start index or after it; there is none after
        // 4 in "abcabc", and a start past the end finds nothing.
        QTest::newRow("at the start index") << "abcabc" << "abc" << 3 << 0 << 3;
        QTest::newRow("after the start index") << "abcabc" << "abc" << 1 << 0 << 3;
        QTest::newRow("none after the start") << "abcabc" << "abc" << 4 << 0 << -1;
        QTest::newRow("absent") << "abcabc" << "xyz" << 0 << 0 << -1;
        QTest::newRow("absent, match case") << "abcabc" << "ABC" << 0 << 4 << -1;
        QTest::newRow("start past the end") << "abc" << "a" << 10 << 0 << -1;
        QTest::newRow("after a line break") << "ab\ncd" << "CD" << 0 << 0 << 3;
        QTest::newRow("whole text") << "abc" << "ABC" << 0 << 0 << 0;
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(int, start);
        QFETCH(int, options);
        QFETCH(int, found);
        RichTextBox box;
        box.setText(text);
        QCOMPARE(box.findText(what, start, options), found);
        // A match is left selected, and finding never changes the text.
        if (found >= 0) {
            QCOMPARE(box.selectionStart(), found);
            QCOMPARE(box.selectionLength(), what.size());
            QCOMPARE(box.selectedStoryText(), text.mid(found, what.size()));
        }
        QCOMPARE(box.storyText(), text);
    }

    void extendSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QString>("selected");
        // The selection grows from its start up to, but not including, the next of the given
        // characters: from index 2 it stops before the ">" at 16.
        QTest::newRow("inside a tag") << "x<FONT color=red>y" << 2 << 0 << ">" << "FONT color=red";
        // A selection that was already there is dropped, and the result grows again from the same
        // start.
        QTest::newRow("grows from the selection's start") << "x<FONT color=red>y" << 2 << 3 << ">" << "FONT color=red";
        // When the start is on the character itself, the selection is empty.
        QTest::newRow("right before the end of the tag") << "<B>x" << 2 << 0 << ">" << "";
        // With none of the characters after the start, the selection runs to the end of the text.
        QTest::newRow("no end of tag: to the end") << "<B x" << 1 << 0 << ">" << "B x";
        QTest::newRow("first of two tags") << "<B><I>" << 1 << 0 << ">" << "B";
        QTest::newRow("up to the next tag") << "ab<cd" << 0 << 0 << "<" << "ab";
    }
    void extendSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, characters);
        QFETCH(QString, selected);
        RichTextBox box;
        box.setText(text);
        box.setSelectionStart(start);
        box.setSelectionLength(length);
        box.extendSelectionToNextOf(characters);
        // The selection's start never moves.
        QCOMPARE(box.selectionStart(), start);
        QCOMPARE(box.selectedStoryText(), selected);
    }

    void setFocusTakesTheKeyboard()
    {
        QWidget window;
        auto *other = new RichTextBox(&window);
        auto *box = new RichTextBox(&window);
        window.show();
        window.activateWindow();
        // Keyboard focus needs an active window, so the test waits until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The other box takes the focus first, so the check shows that the call moves it.
        other->setFocus();
        QVERIFY(!box->hasFocus());
        box->setFocus(Qt::OtherFocusReason);
        QVERIFY(box->hasFocus());
    }

    void fontSample()
    {
        RichTextBox box;
        box.setText(QStringLiteral("AaBbYyZz"));
        box.setSampleFont(QStringLiteral("Courier New"), 14, true, true);
        box.setBackgroundColour(QColor(0, 128, 0));
        // The sample font is on the widget and on the text's characters alike: family, size, bold
        // and italic.
        for (const QFont &f : {box.font(), formatAt(box, 0).font()}) {
            QCOMPARE(f.family(), QStringLiteral("Courier New"));
            QCOMPARE(f.pointSizeF(), 14.0);
            QVERIFY(f.bold());
            QVERIFY(f.italic());
        }
        // The background colour goes to the palette's base colour.
        QCOMPARE(box.palette().color(QPalette::Base), QColor(0, 128, 0));
        box.setSampleFont(QStringLiteral("Arial"), 9, false, false);
        // A second call restyles text that is already there: the last character becomes Arial and
        // is no longer bold.
        QCOMPARE(formatAt(box, 7).font().family(), QStringLiteral("Arial"));
        QVERIFY(!formatAt(box, 7).font().bold());
    }

    // --- Common dialogs ---

    void filterEntries_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<FilterList>("entries");
        // A filter is description and pattern pairs separated by "|", and a pattern may hold
        // several masks separated by ";".
        QTest::newRow("one pair") << "Velmora Files (*.vlm)|*.vlm"
                                  << FilterList{{"Velmora Files (*.vlm)", "*.vlm"}};
        QTest::newRow("two pairs") << "HTML Files (*.htm)|*.htm|All Files (*.*)|*.*"
                                   << FilterList{{"HTML Files (*.htm)", "*.htm"}, {"All Files (*.*)", "*.*"}};
        QTest::newRow("several patterns") << "Pictures|*.jpg;*.gif"
                                          << FilterList{{"Pictures", "*.jpg;*.gif"}};
        QTest::newRow("empty") << "" << FilterList{};
        // A description without a pattern gives no entry, and an empty filter gives none.
        QTest::newRow("description without pattern") << "Velmora Files" << FilterList{};
    }
    void filterEntries()
    {
        QFETCH(QString, filter);
        QFETCH(FilterList, entries);
        ScriptedServices s;
        // The services are scripted and the parent is null, so no real dialog is shown.
        DialogRequest d(s, nullptr);
        d.filter = filter;
        FilterList got;
        for (const auto &e : d.filterEntries())
            got.append({e.description, e.pattern});
        QCOMPARE(got, entries);
    }

    void defaultExtension_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        // The default extension is added only when the file name has none of its own.
        QTest::newRow("typed without one") << "vlm" << "/home/u/page" << "/home/u/page.vlm";
        QTest::newRow("typed with it") << "vlm" << "/home/u/page.vlm" << "/home/u/page.vlm";
        QTest::newRow("typed with another") << "vlm" << "/home/u/page.txt" << "/home/u/page.txt";
        // A point in a folder name is not an extension, so ".htm" is still added.
        QTest::newRow("point in a folder name") << "htm" << "/home/u.x/page" << "/home/u.x/page.htm";
        QTest::newRow("no default") << "" << "/home/u/page" << "/home/u/page";
        // With no default extension or no name, the name is returned unchanged.
        QTest::newRow("no name") << "vlm" << "" << "";
    }
    void defaultExtension()
    {
        QFETCH(QString, ext);
        QFETCH(QString, name);
        QFETCH(QString, result);
        ScriptedServices s;
        DialogRequest d(s, nullptr);
        d.defaultSuffix = ext;
        QCOMPARE(d.withDefaultExtension(name), result);
        // A name chosen in a dialog gets it too.
        s.saveScripts << [name](DialogRequest &shown) {
            shown.fileName = name;
            return true;
        };
        QVERIFY(d.chooseFileToSave());
        QCOMPARE(d.fileName, result);
    }

    void flagValues()
    {
        QCOMPARE(DialogRequest::OverwritePrompt, 2);
        QCOMPARE(DialogRequest::PathMustExist, 2048);
        QCOMPARE(DialogRequest::FileMustExist, 4096);
        // Flags are combined by adding their values. These two sums are the values the save and
        // open rows of dialogSeesProperties expect.
        QCOMPARE(DialogRequest::OverwritePrompt + DialogRequest::PathMustExist, 2050);
        QCOMPARE(DialogRequest::PathMustExist + DialogRequest::FileMustExist, 6144);
    }

    void showAndCancel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<bool>("userChooses");
        QTest::addColumn<bool>("result");
        for (const char *kind : {"open", "save", "font"}) {
            // Cancel returns false only when cancelFails is set; without it a cancel returns true.
            // A choice returns true either way.
            QTest::addRow("%s, cancel, cancelFails", kind) << kind << true << false << false;
            QTest::addRow("%s, cancel, no cancelFails", kind) << kind << false << false << true;
            QTest::addRow("%s, choice, cancelFails", kind) << kind << true << true << true;
            QTest::addRow("%s, choice, no cancelFails", kind) << kind << false << true << true;
        }
    }
    void showAndCancel()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cancelError);
        QFETCH(bool, userChooses);
        QFETCH(bool, result);
        ScriptedServices s;
        DialogRequest d(s, nullptr);
        d.fileName = QStringLiteral("Page1.vlm");
        d.fontFamily = QStringLiteral("Arial");
        d.fontSize = 10;
        d.cancelFails = cancelError;
        auto script = [&](DialogRequest &shown) {
            if (userChooses) {
                shown.fileName = QStringLiteral("/home/u/chosen.vlm");
                shown.fontFamily = QStringLiteral("Verdana");
                shown.fontSize = 12.5f;
            }
            // The script's return value is whether the user chose something; cancelling leaves the
            // request's fields unchanged.
            return userChooses;
        };
        bool got = false;
        if (kind == "open") {
            s.openScripts << script;
            got = d.chooseFileToOpen();
        } else if (kind == "save") {
            s.saveScripts << script;
            got = d.chooseFileToSave();
        } else {
            s.fontScripts << script;
            got = d.chooseFont();
        }
        QCOMPARE(got, result);
        // Each kind shows exactly one dialog, and the call records its kind and the cancelFails
        // setting.
        QCOMPARE(s.dialogCalls.size(), 1);
        QCOMPARE(s.dialogCalls.first().kind, kind);
        QCOMPARE(s.dialogCalls.first().cancelError, cancelError);
        if (userChooses) {
            QCOMPARE(d.fileName, QStringLiteral("/home/u/chosen.vlm"));
            QCOMPARE(d.fontFamily, QStringLiteral("Verdana"));
            QCOMPARE(d.fontSize, 12.5f);
        } else {
            // After a cancel the file name and font family are the ones set before the dialog.
            QCOMPARE(d.fileName, QStringLiteral("Page1.vlm"));
            QCOMPARE(d.fontFamily, QStringLiteral("Arial"));
        }
    }

    void dialogSeesProperties_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("flags");
        // Save rows pass 2050, which is OverwritePrompt plus PathMustExist. The project open row
        // passes 6144, which is PathMustExist plus FileMustExist, and the image row passes only
        // PathMustExist.
        QTest::newRow("save project") << "save" << "Page1.vlm" << "Velmora Files (*.vlm)|*.vlm" << "vlm" << 2050;
        QTest::newRow("save page") << "save" << "" << "HTML Files (*.htm)|*.htm" << "htm" << 2050;
        QTest::newRow("open project") << "open" << "" << "Velmora Files (*.vlm)|*.vlm" << "vlm" << 6144;
        QTest::newRow("open image") << "open" << "/p/a.jpg" << "Pictures|*.jpg;*.gif" << "" << 2048;
    }
    void dialogSeesProperties()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fileName);
        QFETCH(QString, filter);
        QFETCH(QString, ext);
        QFETCH(int, flags);
        ScriptedServices s;
        DialogRequest d(s, nullptr);
        d.fileName = fileName;
        d.filter = filter;
        d.defaultSuffix = ext;
        d.flags = flags;
        d.cancelFails = true;
        // No script is queued, so the dialog counts as cancelled, and with cancelFails set the
        // call returns false.
        QVERIFY(!(kind == "save" ? d.chooseFileToSave() : d.chooseFileToOpen())); // unscripted: cancelled
        QCOMPARE(s.dialogCalls.size(), 1);
        const ScriptedServices::DialogCall &call = s.dialogCalls.first();
        QCOMPARE(call.kind, kind);
        // The dialog is shown with the request's name, filter, default extension and flags exactly
        // as set.
        QCOMPARE(call.fileName, fileName);
        QCOMPARE(call.filter, filter);
        QCOMPARE(call.defaultExt, ext);
        QCOMPARE(call.flags, flags);
        QVERIFY(call.cancelError);
    }

    void fontDialogSeesFont()
    {
        ScriptedServices s;
        DialogRequest d(s, nullptr);
        // The font dialog gets the request's font, size, bold, italic and flags.
        d.flags = DialogRequest::BothFonts;
        d.fontFamily = QStringLiteral("Times New Roman");
        d.fontSize = 10.5f;
        d.bold = true;
        d.italic = false;
        d.cancelFails = true;
        // The script clears bold and sets italic, as a user would.
        s.fontScripts << [](DialogRequest &shown) {
            shown.bold = false;
            shown.italic = true;
            return true;
        };
        QVERIFY(d.chooseFont());
        const ScriptedServices::DialogCall &call = s.dialogCalls.first();
        QCOMPARE(call.fontName, QStringLiteral("Times New Roman"));
        QCOMPARE(call.fontSize, 10.5f);
        QVERIFY(call.fontBold);
        QVERIFY(!call.fontItalic);
        QCOMPARE(call.flags, int(DialogRequest::BothFonts));
        // The choices made in the dialog come back into the request.
        QVERIFY(!d.bold);
        QVERIFY(d.italic);
    }
};

QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
