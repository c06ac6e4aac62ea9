/*
 * Checks the HTML that writePage and previewPage build from a page document, and the window size
 * that previewSize reports. Each test starts from startDocument, sets fields as "Name=value" texts
 * through setFields, and compares the output with text assembled here from the shared head,
 * headEnd, whiteBody and pageEnd pieces, so a change in any fixed part of the output shows in
 * every test. Text boxes use slots up to 12 and image boxes slots 13 to 24, and image slot m reads
 * its web, WebH, WebW and link values at index m - 12. snapshot comparisons check that writing or
 * previewing leaves every field of the document as it was.
 */
#include "support/DocumentFixture.h"
#include "core/htmlpage/PageWriter.h"
#include "core/htmlpage/PreviewPage.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Builds the fixed start of every page, up to the opening of the style comment, with CRLF line
// ends. The title is inserted as given, so callers pass the title the writer is expected to use,
// such as the default one when none is set.
QString head(const QString &title)
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                          "\r\n<HTML>\r\n<HEAD>\r\n<TITLE>")
        + title + QStringLiteral("</TITLE>\r\n<STYLE type=\"text/css\">\r\n\r\n<!--\r\n\r\n");
}

// Closes the style comment and the head. In the preview the content follows this directly, while
// the full page first adds a BODY line.
const QString headEnd = QStringLiteral("-->\r\n</STYLE>\r\n\r\n</HEAD>\r\n\r\n");
// Expected BODY line of a page that has no background picture, as the start-up document gives it.
const QString whiteBody = QStringLiteral("<BODY bgcolor=\"#FFFFFF\">\r\n\r\n");
// Last text of every page, with no line end after it, which lets imageElement check its DIV with
// endsWith.
const QString pageEnd = QStringLiteral("</BODY>\r\n</HTML>");

// The rule of text slot n with its start values and overflow "hidden".
QString startTextRule(int n)
{
    // Top and left both come out as 4n - 2 millimetres, so slot 3 sits at 10mm and slot 4 at 14mm.
    // The other values are the start values every slot shares, and no blank follows top: or left:
    // because the start values hold none.
    return QStringLiteral(
               "#layer%1 {position: absolute; top:%2mm; left:%2mm; height:40mm; max-height:40mm; "
               "width:40mm; max-width:40mm; overflow: hidden; padding:0mm; margin: 0mm; "
               "font-family: Times New Roman; font-size: 10pt; line-height: 120%; "
               "color: RGB(0,0,0); font-style: normal; Font-weight: normal; letter-spacing:0em; "
               "text-align: Left; border-style: solid; border-color: RGB(0,0,0); "
               "border-width:0mm; Background-color: transparent; z-index: 2}")
        .arg(n)
        .arg(4 * n - 2);
}

// Every colour component gets its own number, so a component written into the wrong place shows as
// a mismatch. Visited links get no bold, italic or underline and hover links no italic, which
// distinctLinkLines expects as normal and none.
const QStringList distinctLinks = {
    "Activate=true",
    "LinkTextRed=1", "LinkTextGreen=2", "LinkTextBlue=3",
    "LinkBackgroundRed=4", "LinkBackgroundGreen=5", "LinkBackgroundBlue=6",
    "LinkBold=bold", "LinkItalic=italic", "LinkUnderline=underline",
    "VisitedTextRed=7", "VisitedTextGreen=8", "VisitedTextBlue=9",
    "VisitedBackgroundRed=10", "VisitedBackgroundGreen=11", "VisitedBackgroundBlue=12",
    "HoverTextRed=13", "HoverTextGreen=14", "HoverTextBlue=15",
    "HoverBackgroundRed=16", "HoverBackgroundGreen=17", "HoverBackgroundBlue=18",
    "HoverBold=bold", "HoverUnderline=underline",
};

// The three link rules these fields should produce, one per line with an empty line after them;
// each colour is written as RGB(red,green,blue) from its three component fields.
const QString distinctLinkLines = QStringLiteral(
    "a:link{color: RGB(1,2,3); background-color: RGB(4,5,6); font-weight: bold; "
    "font-style: italic; text-decoration: underline}\r\n"
    "a:visited{color: RGB(7,8,9); background-color: RGB(10,11,12); font-weight: normal; "
    "font-style: normal; text-decoration: none}\r\n"
    "a:hover{color: RGB(13,14,15); background-color: RGB(16,17,18); font-weight: bold; "
    "font-style: normal; text-decoration: underline}\r\n"
    "\r\n");

// Splits the page at CRLF and returns the first line that starts with the prefix. When no line
// matches it returns a marker naming the prefix, so a failed QCOMPARE shows which line was not
// found instead of an empty string.
QString lineStartingWith(const QString &page, const QString &prefix)
{
    for (const QString &line : page.split(QStringLiteral("\r\n")))
        if (line.startsWith(prefix))
            return line;
    return QStringLiteral("<no line starting with %1>").arg(prefix);
}

} // namespace

// Data-driven Qt tests: each name_data slot declares columns and adds rows, and the slot of the
// same name runs once per row, reading the row's values with QFETCH.
class TestPageWriter : public QObject
{
    Q_OBJECT
private slots:
    void wholePage_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("expected");

        // With no fields set no box is active and the title falls back to the default, so the page
        // holds only the fixed parts.
        QTest::newRow("no active box")
            << QStringList{}
            << head("Velmora DTP Output") + headEnd + whiteBody + pageEnd;

        // Only slot 3 is active; slot 12 is named but set false, and it adds no rule and no DIV.
        // HideScroll3 is set to hidden because startTextRule writes overflow: hidden. The story
        // goes into the DIV as is, markup included.
        QTest::newRow("text slot 3 only, no link styles")
            << QStringList{"HTMLTitle=Page", "TextBoxActive3=true", "HideScroll3=hidden",
                           "StoryTemp3=<B>Hello</B>, world", "TextBoxActive12=false"}
            << head("Page") + startTextRule(3) + "\r\n\r\n" + headEnd + whiteBody
                   + "<DIV id=\"layer3\">\r\n<B>Hello</B>, world</DIV>\r\n\r\n" + pageEnd;

        // Fields are given out of slot order, 12 before 4, yet the page lists rules and DIVs by
        // slot: 4, 12, then image 13. Link rules come before box rules. With BackImage on, the
        // BODY names the background picture, followed by a blank, and carries no bgcolor. web1 is
        // set, so the image keeps its given 120 by 160 pixels and its link.
        QTest::newRow("link styles, background picture, text and image boxes in slot order")
            << (QStringList{"HTMLTitle=All", "TextBoxActive12=true", "HideScroll12=hidden",
                            "StoryTemp12=last", "TextBoxActive4=true", "HideScroll4=hidden",
                            "StoryTemp4=first", "ImageBoxActive13=true", "web1=true",
                            "WebH1=120", "WebW1=160", "Filepath13=pics/cat.gif",
                            "link1=http://example.com/", "BackImage=true",
                            "BackPath=pics/paper.gif", "BackgroundColor=123456"}
                + distinctLinks)
            << head("All") + distinctLinkLines + startTextRule(4) + "\r\n\r\n"
                   + startTextRule(12) + "\r\n\r\n"
                   + "#layer13 {position: absolute; top:50mm; left:50mm; height:40mm; "
                     "width: 40mm; margin: 0mm; z-index: 2}\r\n\r\n"
                   + headEnd + "<BODY background=\"pics/paper.gif\"> \r\n\r\n"
                   + "<DIV id=\"layer4\">\r\nfirst</DIV>\r\n\r\n"
                   + "<DIV id=\"layer12\">\r\nlast</DIV>\r\n\r\n"
                   + "<DIV id=\"layer13\">\r\n<A HREF=\"http://example.com/\"><IMG height=\"120\" "
                     "width=\"160\" src=\"pics/cat.gif\" alt=\"pics/cat.gif\" border=\"0\"></A>"
                     "\r\n</DIV>\r\n\r\n"
                   + pageEnd;
    }

    void wholePage()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        auto doc = startDocument();
        setFields(*doc, fields);
        // The whole page is compared at once, so any extra or misplaced line fails the row.
        QCOMPARE(writePage(*doc), expected);
    }

    void textRule_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("widths");
        QTest::addColumn<QString>("writtenSize");

        // Every row sets the same field values, so only the slot, the font size and the story
        // change the rule; widths holds the width part, which some slots write with a blank that
        // the others lack.
        const QString plain = QStringLiteral("width:50mm; max-width:50mm");
        QTest::newRow("slot 1 (topmm1)") << 1 << "10" << "x" << plain << "10";
        // Slot 2 writes a blank after width: and slot 9 after max-width:; the other slots listed
        // write neither.
        QTest::newRow("slot 2: blank after width") << 2 << "10" << "x"
                                                   << "width: 50mm; max-width:50mm" << "10";
        QTest::newRow("slot 9: blank after max-width") << 9 << "10" << "x"
                                                       << "width:50mm; max-width: 50mm" << "10";
        QTest::newRow("slot 12") << 12 << "10" << "x" << plain << "10";
        // With an empty story the font size is written as 0, whatever FontSize holds.
        QTest::newRow("empty story: size 0") << 5 << "14" << "" << plain << "0";
        // FontSize is rounded to a whole number with halves going to the even neighbour: 10.5
        // gives 10 and 11.5 gives 12, while 11.6 simply rounds up to 12.
        QTest::newRow("10.5 rounds to even 10") << 6 << "10.5" << "x" << plain << "10";
        QTest::newRow("11.5 rounds to even 12") << 6 << "11.5" << "x" << plain << "12";
        QTest::newRow("11.6 rounds up") << 6 << "11.6" << "x" << plain << "12";
        // A FontSize that is not a number is written as 0 and the page is still produced.
        QTest::newRow("not a number counts as 0") << 6 << "big" << "x" << plain << "0";
    }

    void textRule()
    {
        QFETCH(int, slot);
        QFETCH(QString, fontSize);
        QFETCH(QString, story);
        QFETCH(QString, widths);
        QFETCH(QString, writtenSize);

        auto doc = startDocument();
        const QString n = QString::number(slot);
        // Slot 1 keeps its top in a field spelled topmm1, the other slots in Topmm followed by the
        // slot. The leading blanks in " 44.5" and " 2" reach the page, which is why the rule reads
        // top: 44.5mm and left: 2mm while height:30mm has no blank.
        setFields(*doc, {(slot == 1 ? "topmm1" : "Topmm" + n) + "= 44.5", "Leftmm" + n + "= 2",
                         "Heightmm" + n + "=30", "Widthmm" + n + "=50", "HideScroll" + n + "=scroll",
                         "Padding" + n + "=1.5", "FontFamily" + n + "=Arial",
                         "FontSize" + n + "=" + fontSize, "LineHeight" + n + "=150",
                         "FontColor" + n + "=RGB(1,2,3)", "FontStyle" + n + "=italic",
                         "FontWeight" + n + "=bold", "LetterSpacing" + n + "=.1",
                         "TextAlign" + n + "=Justify", "BorderColor" + n + "=RGB(4,5,6)",
                         "BorderWidth" + n + "=.5", "BackColor" + n + "=RGB(7,8,9)",
                         "Zorder" + n + "=3", "StoryTemp" + n + "=" + story,
                         "TextBoxActive" + n + "=true"});
        const QString page = writePage(*doc);

        // Values are written as the fields hold them with units appended: LetterSpacing .1 becomes
        // .1em and BorderWidth .5 becomes .5mm. The first arg fills %1 with the slot; the
        // two-string arg fills %2 and %3 in one pass, so a % in the width text is not replaced
        // again.
        const QString rule =
            QStringLiteral("#layer%1 {position: absolute; top: 44.5mm; left: 2mm; height:30mm; "
                           "max-height:30mm; %2; overflow: scroll; padding:1.5mm; margin: 0mm; "
                           "font-family: Arial; font-size: %3pt; line-height: 150%; "
                           "color: RGB(1,2,3); font-style: italic; Font-weight: bold; "
                           "letter-spacing:.1em; text-align: Justify; border-style: solid; "
                           "border-color: RGB(4,5,6); border-width:.5mm; "
                           "Background-color: RGB(7,8,9); z-index: 3}")
                .arg(slot)
                .arg(widths, writtenSize);
        // Only this slot's rule line is compared; the blank at the end of the prefix keeps slot 1
        // from matching the line of #layer12.
        QCOMPARE(lineStartingWith(page, "#layer" + n + " "), rule);
        // The DIV holds the story exactly, so an empty story gives an empty DIV.
        const QString div = "<DIV id=\"layer" + n + "\">\r\n" + story + "</DIV>\r\n\r\n";
        QVERIFY2(page.contains(div), qPrintable(page));
    }

    // Every image slot in both modes; the rows show the slots that differ.
    void imageRule_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("rule");

        // Expected rules when web is set: no border and no padding. Which of top:, left:, height:
        // and width: are followed by a blank varies by slot, so each slot has its own line.
        const char *exact[] = {
            "#layer13 {position: absolute; top:50mm; left:60mm; height:40mm; width: 10mm; margin: 0mm; z-index: 3}",
            "#layer14 {position: absolute; top: 50mm; left: 60mm; height: 40mm; width: 10mm; margin: 0mm; z-index: 3}",
            "#layer15 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; margin: 0mm; z-index: 3}",
            "#layer16 {position: absolute; top:50mm; left:60mm; height:40mm; width: 10mm; margin: 0mm; z-index: 3}",
            "#layer17 {position: absolute; top:50mm; left:60mm; height:40mm; width: 10mm; margin: 0mm; z-index: 3}",
            "#layer18 {position: absolute; top:50mm; left:60mm; height:40mm; width: 10mm; margin: 0mm; z-index: 3}",
            "#layer19 {position: absolute; top:50mm; left:60mm; height:40mm; width: 10mm; margin: 0mm; z-index: 3}",
            "#layer20 {position: absolute; top: 50mm; left:60mm; height:40mm; width:10mm; margin: 0mm; z-index: 3}",
            "#layer21 {position: absolute; top:50mm; left:60mm; height:40mm; width: 10mm; margin: 0mm; z-index: 3}",
            "#layer22 {position: absolute; top:50mm; left:60mm; height:40mm; width: 10mm; margin: 0mm; z-index: 3}",
            "#layer23 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; margin: 0mm; z-index: 3}",
            "#layer24 {position: absolute; top:50mm; left:60mm; height:40mm; width: 10mm; margin: 0mm; z-index: 3}",
        };
        // Expected rules when web is cleared: the box also gets a solid border in BorderColor with
        // BorderWidth in millimetres and zero padding. The blanks vary here too, for example slot
        // 13 writes height: 40mm and slot 17 writes border-width: 1mm.
        const char *scaled[] = {
            "#layer13 {position: absolute; top:50mm; left:60mm; height: 40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width:1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer14 {position: absolute; top:50mm; left:60mm; height: 40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width:1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer15 {position: absolute; top:50mm; left:60mm; height:40mm; width: 10mm; border-style: solid; border-color: RGB(1,2,3); border-width:1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer16 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width:1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer17 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width: 1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer18 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width: 1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer19 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width: 1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer20 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width: 1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer21 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width: 1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer22 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width: 1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer23 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width: 1mm; padding: 0mm; margin: 0mm; z-index: 3}",
            "#layer24 {position: absolute; top:50mm; left:60mm; height:40mm; width:10mm; border-style: solid; border-color: RGB(1,2,3); border-width: 1mm; padding: 0mm; margin: 0mm; z-index: 3}",
        };
        // Index m - 13 maps slot 13 to the first entry of each array, so both arrays hold one line
        // per slot in slot order.
        for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
            QTest::addRow("exact size, slot %d", m) << m << true << QString(exact[m - 13]);
            QTest::addRow("scaled, slot %d", m) << m << false << QString(scaled[m - 13]);
        }
    }

    void imageRule()
    {
        QFETCH(int, slot);
        QFETCH(bool, exact);
        QFETCH(QString, rule);

        auto doc = startDocument();
        const QString m = QString::number(slot);
        // An image slot reads its size mode from web at slot - 12, so slot 13 uses web1 and slot
        // 24 uses web12.
        const QString k = QString::number(slot - 12);
        setFields(*doc, {"ImageBoxActive" + m + "=true", "Topmm" + m + "=50", "Leftmm" + m + "=60",
                         "Heightmm" + m + "=40", "Widthmm" + m + "=10",
                         "BorderColor" + m + "=RGB(1,2,3)", "BorderWidth" + m + "=1",
                         "Zorder" + m + "=3", "web" + k + (exact ? "=true" : "=false")});
        // Only image fields are set, so the first #layer line on the page is this slot's rule.
        QCOMPARE(lineStartingWith(writePage(*doc), "#layer"), rule);
    }

    void imageElement_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("div");

        // web3, WebH3 and WebW3 belong to image slot 15, the slot every row uses.
        const QStringList exactSize = {"web3=true", "WebH3=20", "WebW3=30"};
        // An empty link3 gives the bare image with border 0 and no anchor around it.
        QTest::newRow("exact size without link")
            << exactSize + QStringList{"link3="}
            << "<IMG height=\"20\" width=\"30\" src=\"pics/a b.gif\" alt=\"pics/a b.gif\" border=\"0\">";
        QTest::newRow("exact size with link")
            << exactSize + QStringList{"link3=http://example.com/x.html"}
            << "<A HREF=\"http://example.com/x.html\"><IMG height=\"20\" width=\"30\" "
               "src=\"pics/a b.gif\" alt=\"pics/a b.gif\" border=\"0\"></A>";
        // With web3 false the pixel size comes from the box size in millimetres, 40 by 10 giving
        // 151 by 38, and both the link and the border attribute are left out.
        QTest::newRow("scaled 40 x 10 mm, link ignored")
            << QStringList{"web3=false", "link3=http://example.com/", "Heightmm15=40",
                           "Widthmm15=10"}
            << "<IMG height=\"151\" width=\"38\" src=\"pics/a b.gif\" alt=\"pics/a b.gif\">";
        // The leading blank in " 44.5" still reads as a number, giving 168 pixels, while a word
        // such as wide counts as 0.
        QTest::newRow("scaled, signed length and a word")
            << QStringList{"web3=false", "Heightmm15= 44.5", "Widthmm15=wide"}
            << "<IMG height=\"168\" width=\"0\" src=\"pics/a b.gif\" alt=\"pics/a b.gif\">";
    }

    void imageElement()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, div);
        auto doc = startDocument();
        // The path with a blank in it is written into both src and alt unchanged.
        setFields(*doc, QStringList{"ImageBoxActive15=true", "Filepath15=pics/a b.gif"} + fields);
        const QString page = writePage(*doc);
        // The image DIV is the last thing before pageEnd, so the expected text is checked at the
        // very end of the page.
        const QString expected = "<DIV id=\"layer15\">\r\n" + div + "\r\n</DIV>\r\n\r\n" + pageEnd;
        QVERIFY2(page.endsWith(expected), qPrintable(page));
    }

    void title_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("written");

        // Titles of up to three blanks fall back to the default title; four blanks or any other
        // text are kept, blanks included.
        QTest::newRow("empty") << "" << "Velmora DTP Output";
        QTest::newRow("one blank") << " " << "Velmora DTP Output";
        QTest::newRow("two blanks") << "  " << "Velmora DTP Output";
        QTest::newRow("three blanks") << "   " << "Velmora DTP Output";
        QTest::newRow("four blanks stay") << "    " << "    ";
        QTest::newRow("own title") << " My page " << " My page ";
    }

    // Writing the page changes nothing in the document; the default title
    // goes into the document only when asked, and nothing else changes then.
    void title()
    {
        QFETCH(QString, title);
        QFETCH(QString, written);
        auto doc = startDocument();
        doc->HTMLTitle = title;
        // snapshot lists every field as Name=value, so comparing two snapshots catches a change to
        // any field.
        QStringList before = snapshot(*doc);
        const QString page = writePage(*doc);
        // The page shows the default title for a blank-only title, while the field itself keeps
        // its blanks.
        QCOMPARE(lineStartingWith(page, "<TITLE>"), "<TITLE>" + written + "</TITLE>");
        QCOMPARE(snapshot(*doc), before);

        // applyDefaultTitle stores the title the page would show, so afterwards the field equals
        // written.
        applyDefaultTitle(*doc);
        QCOMPARE(doc->HTMLTitle, written);
        // The expected snapshot is the earlier one with only its HTMLTitle entry replaced.
        before.replaceInStrings(QRegularExpression("^HTMLTitle=.*$"), "HTMLTitle=" + written);
        QCOMPARE(snapshot(*doc), before);
        // The page of the titled document is the page written before.
        QCOMPARE(writePage(*doc), page);
    }

    void previewPage_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("expected");

        // box4 has text box 4 active plus a background colour and picture; the preview ignores
        // both and writes no BODY line at all.
        const QStringList box4 = {"TextBoxActive4=true", "HideScroll4=hidden", "StoryTemp4=Hi",
                                  "BackgroundColor=123456", "BackImage=true", "BackPath=p.gif"};
        // What the preview gives when there is nothing to show: the fixed head with the preview
        // title, then the page end.
        const QString emptyPreview = head("Text Preview") + headEnd + pageEnd;

        // Selecting slot 4 writes its rule and DIV only. The rule puts the box at 1mm from top and
        // left, where the full page uses 14mm, and has blanks after colons where the full page has
        // none, as in height: 40mm.
        QTest::newRow("text box 4 selected, with link styles")
            << box4 + distinctLinks << 4
            << head("Text Preview") + distinctLinkLines
                   + "#layer4 {position: absolute; top: 1mm; left: 1mm; height: 40mm; "
                     "max-height: 40mm; width: 40mm; max-width: 40mm; overflow: hidden; "
                     "padding: 0mm; margin: 0mm; font-family: Times New Roman; font-size: 10pt; "
                     "line-height: 120%; color: RGB(0,0,0); font-style: normal; "
                     "Font-weight: normal; letter-spacing: 0em; text-align: Left; "
                     "border-style: solid; border-color: RGB(0,0,0); border-width: 0mm; "
                     "Background-color: transparent; z-index: 2}\r\n\r\n"
                   + headEnd + "<DIV id=\"layer4\">\r\nHi</DIV>\r\n\r\n" + pageEnd;
        // A story alone is not enough: box 4 is not active, so nothing is shown.
        QTest::newRow("selected text box not on the page")
            << QStringList{"StoryTemp4=Hi"} << 4 << emptyPreview;
        // Selecting an image slot gives an empty preview even though that box is active.
        QTest::newRow("image box selected")
            << box4 + QStringList{"ImageBoxActive13=true"} << 13 << emptyPreview;
        // Selection 0 names no box, so the preview is empty.
        QTest::newRow("nothing selected") << box4 << 0 << emptyPreview;
    }

    void previewPage()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, selected);
        QFETCH(QString, expected);
        auto doc = startDocument();
        setFields(*doc, fields);
        const QStringList before = snapshot(*doc);
        // The preview is built from the document without changing any of its fields.
        QCOMPARE(velmora::previewPage(*doc, selected), expected);
        QCOMPARE(snapshot(*doc), before);
    }

    void previewSize()
    {
        auto doc = startDocument();
        setFields(*doc, {"Heightmm6=40", "Widthmm6=20"});
        // For a box of 40 by 20 millimetres the view is about 2668 by 1534; qRound absorbs the
        // fraction.
        const PreviewSize s = velmora::previewSize(*doc, 6);
        QCOMPARE(qRound(s.viewHeight), 2668);
        QCOMPARE(qRound(s.viewWidth), 1534);
        // The window exceeds the view by a fixed 600 in height and 320 in width.
        QCOMPARE(s.windowHeight, s.viewHeight + 600);
        QCOMPARE(s.windowWidth, s.viewWidth + 320);
    }
};

QTEST_GUILESS_MAIN(TestPageWriter)
#include "tst_pagewriter.moc"
