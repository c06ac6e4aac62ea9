// The rich-text box the story editor and the font sample are made of, and
// the common dialog objects of the windows.

#include "ui/shell/CommonDialog.h"
#include "ui/widgets/RichTextBox.h"
#include "support/ScriptedServices.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace velmora;

enum class Attr { Colour, Bold, Italic, Underline };
Q_DECLARE_METATYPE(Attr)

using FilterList = QList<QStringList>;
Q_DECLARE_METATYPE(FilterList)

namespace {

// The character format of the character at index i of the text.
QTextCharFormat formatAt(RichTextBox &box, int i)
{
    QTextCursor c(box.document());
    c.setPosition(i + 1);
    return c.charFormat();
}

const QColor red(255, 0, 0);

void apply(RichTextBox &box, Attr attr, bool on)
{
    switch (attr) {
    case Attr::Colour: box.setSelColor(on ? red : QColor(Qt::black)); break;
    case Attr::Bold: box.setSelBold(on); break;
    case Attr::Italic: box.setSelItalic(on); break;
    case Attr::Underline: box.setSelUnderline(on); break;
    }
}

bool has(const QTextCharFormat &f, Attr attr)
{
    switch (attr) {
    case Attr::Colour: return f.foreground().color() == red;
    case Attr::Bold: return f.fontWeight() >= QFont::Bold;
    case Attr::Italic: return f.fontItalic();
    case Attr::Underline: return f.fontUnderline();
    }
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
        box.setText(QStringLiteral("something else"));
        box.setText(text);
        QCOMPARE(box.Text(), text);
    }

    void textStartsPlain()
    {
        RichTextBox box;
        box.setText(QStringLiteral("abc"));
        box.setSelStart(0);
        box.setSelLength(3);
        box.setSelBold(true);
        box.setSelColor(red);
        box.setText(QStringLiteral("xyz"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!has(formatAt(box, i), Attr::Bold));
            QVERIFY(!has(formatAt(box, i), Attr::Colour));
        }
        // And what is typed next is plain as well.
        box.setSelStart(3);
        box.setSelText(QStringLiteral("!"));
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
        box.setSelStart(start);
        box.setSelLength(length);
        QCOMPARE(box.SelStart(), start);
        QCOMPARE(box.SelLength(), length);
        QCOMPARE(box.SelText(), selected);
    }

    void selTextWrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("inserted");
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
        box.setSelStart(start);
        box.setSelLength(length);
        box.setSelText(inserted);
        QCOMPARE(box.Text(), text.left(start) + inserted + text.mid(start + length));
        QCOMPARE(box.SelStart(), start + inserted.size());
        QCOMPARE(box.SelLength(), 0);
        QCOMPARE(box.SelText(), QString());
    }

    void attributes_data()
    {
        QTest::addColumn<Attr>("attr");
        QTest::newRow("SelColor") << Attr::Colour;
        QTest::newRow("SelBold") << Attr::Bold;
        QTest::newRow("SelItalic") << Attr::Italic;
        QTest::newRow("SelUnderline") << Attr::Underline;
    }
    void attributes()
    {
        QFETCH(Attr, attr);
        RichTextBox box;
        const QString text = QStringLiteral("alpha beta gamma");
        box.setText(text);

        // On the selection, and only there.
        box.setSelStart(6);
        box.setSelLength(4);
        apply(box, attr, true);
        for (int i = 0; i < text.size(); ++i)
            QVERIFY2(has(formatAt(box, i), attr) == (i >= 6 && i < 10), qPrintable(QString::number(i)));
        QCOMPARE(box.Text(), text); // characters untouched

        // On what is inserted at the caret next.
        box.setSelStart(0);
        apply(box, attr, true);
        box.setSelText(QStringLiteral("XY"));
        QVERIFY(has(formatAt(box, 0), attr));
        QVERIFY(has(formatAt(box, 1), attr));
        QVERIFY(!has(formatAt(box, 2), attr));

        // Switched off again for the next insertion.
        box.setSelStart(box.Text().size());
        apply(box, attr, true);
        apply(box, attr, false);
        box.setSelText(QStringLiteral("Z"));
        QVERIFY(!has(formatAt(box, box.Text().size() - 1), attr));
        QCOMPARE(box.Text(), QStringLiteral("XYalpha beta gammaZ"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("found");
        QTest::newRow("any case, other case") << "Hello World" << "world" << 0 << 0 << 6;
        QTest::newRow("any case, tag") << "a <b>x</B>" << "</b>" << 0 << 0 << 6;
        QTest::newRow("match case, other case") << "Hello World" << "world" << 0 << 4 << -1;
        QTest::newRow("match case, same case") << "Hello World" << "World" << 0 << 4 << 6;
        QTest::newRow("match case, second one") << "b B b B" << "B" << 0 << 4 << 2;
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
        QCOMPARE(box.Find(what, start, options), found);
        if (found >= 0) {
            QCOMPARE(box.SelStart(), found);
            QCOMPARE(box.SelLength(), what.size());
            QCOMPARE(box.SelText(), text.mid(found, what.size()));
        }
        QCOMPARE(box.Text(), text);
    }

    void extendSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QString>("selected");
        QTest::newRow("inside a tag") << "x<FONT color=red>y" << 2 << 0 << ">" << "FONT color=red";
        QTest::newRow("grows from the selection's start") << "x<FONT color=red>y" << 2 << 3 << ">" << "FONT color=red";
        QTest::newRow("right before the end of the tag") << "<B>x" << 2 << 0 << ">" << "";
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
        box.setSelStart(start);
        box.setSelLength(length);
        box.extendSelectionToNextOf(characters);
        QCOMPARE(box.SelStart(), start);
        QCOMPARE(box.SelText(), selected);
    }

    void setFocusTakesTheKeyboard()
    {
        QWidget window;
        auto *other = new RichTextBox(&window);
        auto *box = new RichTextBox(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QVERIFY(!box->hasFocus());
        box->SetFocus();
        QVERIFY(box->hasFocus());
    }

    void fontSample()
    {
        RichTextBox box;
        box.setText(QStringLiteral("AaBbYyZz"));
        box.setSampleFont(QStringLiteral("Courier New"), 14, true, true);
        box.setBackColor(QColor(0, 128, 0));
        for (const QFont &f : {box.font(), formatAt(box, 0).font()}) {
            QCOMPARE(f.family(), QStringLiteral("Courier New"));
            QCOMPARE(f.pointSizeF(), 14.0);
            QVERIFY(f.bold());
            QVERIFY(f.italic());
        }
        QCOMPARE(box.palette().color(QPalette::Base), QColor(0, 128, 0));
        box.setSampleFont(QStringLiteral("Arial"), 9, false, false);
        QCOMPARE(formatAt(box, 7).font().family(), QStringLiteral("Arial"));
        QVERIFY(!formatAt(box, 7).font().bold());
    }

    // --- Common dialogs ---

    void filterEntries_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<FilterList>("entries");
        QTest::newRow("one pair") << "Velmora Files (*.vlm)|*.vlm"
                                  << FilterList{{"Velmora Files (*.vlm)", "*.vlm"}};
        QTest::newRow("two pairs") << "HTML Files (*.htm)|*.htm|All Files (*.*)|*.*"
                                   << FilterList{{"HTML Files (*.htm)", "*.htm"}, {"All Files (*.*)", "*.*"}};
        QTest::newRow("several patterns") << "Pictures|*.jpg;*.gif"
                                          << FilterList{{"Pictures", "*.jpg;*.gif"}};
        QTest::newRow("empty") << "" << FilterList{};
        QTest::newRow("description without pattern") << "Velmora Files" << FilterList{};
    }
    void filterEntries()
    {
        QFETCH(QString, filter);
        QFETCH(FilterList, entries);
        ScriptedServices s;
        CommonDialog d(s, nullptr);
        d.Filter = filter;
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
        QTest::newRow("typed without one") << "vlm" << "/home/u/page" << "/home/u/page.vlm";
        QTest::newRow("typed with it") << "vlm" << "/home/u/page.vlm" << "/home/u/page.vlm";
        QTest::newRow("typed with another") << "vlm" << "/home/u/page.txt" << "/home/u/page.txt";
        QTest::newRow("point in a folder name") << "htm" << "/home/u.x/page" << "/home/u.x/page.htm";
        QTest::newRow("no default") << "" << "/home/u/page" << "/home/u/page";
        QTest::newRow("no name") << "vlm" << "" << "";
    }
    void defaultExtension()
    {
        QFETCH(QString, ext);
        QFETCH(QString, name);
        QFETCH(QString, result);
        ScriptedServices s;
        CommonDialog d(s, nullptr);
        d.DefaultExt = ext;
        QCOMPARE(d.withDefaultExtension(name), result);
        // A name chosen in a dialog gets it too.
        s.saveScripts << [name](CommonDialog &shown) {
            shown.FileName = name;
            return true;
        };
        QVERIFY(d.ShowSave());
        QCOMPARE(d.FileName, result);
    }

    void flagValues()
    {
        QCOMPARE(CommonDialog::OverwritePrompt, 2);
        QCOMPARE(CommonDialog::PathMustExist, 2048);
        QCOMPARE(CommonDialog::FileMustExist, 4096);
        QCOMPARE(CommonDialog::OverwritePrompt + CommonDialog::PathMustExist, 2050);
        QCOMPARE(CommonDialog::PathMustExist + CommonDialog::FileMustExist, 6144);
    }

    void showAndCancel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<bool>("userChooses");
        QTest::addColumn<bool>("result");
        for (const char *kind : {"open", "save", "font"}) {
            QTest::addRow("%s, cancel, CancelError", kind) << kind << true << false << false;
            QTest::addRow("%s, cancel, no CancelError", kind) << kind << false << false << true;
            QTest::addRow("%s, choice, CancelError", kind) << kind << true << true << true;
            QTest::addRow("%s, choice, no CancelError", kind) << kind << false << true << true;
        }
    }
    void showAndCancel()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cancelError);
        QFETCH(bool, userChooses);
        QFETCH(bool, result);
        ScriptedServices s;
        CommonDialog d(s, nullptr);
        d.FileName = QStringLiteral("Page1.vlm");
        d.FontName = QStringLiteral("Arial");
        d.FontSize = 10;
        d.CancelError = cancelError;
        auto script = [&](CommonDialog &shown) {
            if (userChooses) {
                shown.FileName = QStringLiteral("/home/u/chosen.vlm");
                shown.FontName = QStringLiteral("Verdana");
                shown.FontSize = 12.5f;
            }
            return userChooses;
        };
        bool got = false;
        if (kind == "open") {
            s.openScripts << script;
            got = d.ShowOpen();
        } else if (kind == "save") {
            s.saveScripts << script;
            got = d.ShowSave();
        } else {
            s.fontScripts << script;
            got = d.ShowFont();
        }
        QCOMPARE(got, result);
        QCOMPARE(s.dialogCalls.size(), 1);
        QCOMPARE(s.dialogCalls.first().kind, kind);
        QCOMPARE(s.dialogCalls.first().cancelError, cancelError);
        if (userChooses) {
            QCOMPARE(d.FileName, QStringLiteral("/home/u/chosen.vlm"));
            QCOMPARE(d.FontName, QStringLiteral("Verdana"));
            QCOMPARE(d.FontSize, 12.5f);
        } else {
            QCOMPARE(d.FileName, QStringLiteral("Page1.vlm"));
            QCOMPARE(d.FontName, QStringLiteral("Arial"));
        }
    }

    void dialogSeesProperties_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("flags");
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
        CommonDialog d(s, nullptr);
        d.FileName = fileName;
        d.Filter = filter;
        d.DefaultExt = ext;
        d.Flags = flags;
        d.CancelError = true;
        QVERIFY(!(kind == "save" ? d.ShowSave() : d.ShowOpen())); // unscripted: cancelled
        QCOMPARE(s.dialogCalls.size(), 1);
        const ScriptedServices::DialogCall &call = s.dialogCalls.first();
        QCOMPARE(call.kind, kind);
        QCOMPARE(call.fileName, fileName);
        QCOMPARE(call.filter, filter);
        QCOMPARE(call.defaultExt, ext);
        QCOMPARE(call.flags, flags);
        QVERIFY(call.cancelError);
    }

    void fontDialogSeesFont()
    {
        ScriptedServices s;
        CommonDialog d(s, nullptr);
        d.Flags = CommonDialog::BothFonts;
        d.FontName = QStringLiteral("Times New Roman");
        d.FontSize = 10.5f;
        d.FontBold = true;
        d.FontItalic = false;
        d.CancelError = true;
        s.fontScripts << [](CommonDialog &shown) {
            shown.FontBold = false;
            shown.FontItalic = true;
            return true;
        };
        QVERIFY(d.ShowFont());
        const ScriptedServices::DialogCall &call = s.dialogCalls.first();
        QCOMPARE(call.fontName, QStringLiteral("Times New Roman"));
        QCOMPARE(call.fontSize, 10.5f);
        QVERIFY(call.fontBold);
        QVERIFY(!call.fontItalic);
        QCOMPARE(call.flags, int(CommonDialog::BothFonts));
        QVERIFY(!d.FontBold);
        QVERIFY(d.FontItalic);
    }
};

QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
