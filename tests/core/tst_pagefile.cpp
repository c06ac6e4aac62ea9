/*
 * Tests writePageFile, which writes generated HTML to disk in ASCII. Characters beyond ASCII
 * become numeric references in markup and backslash escapes in style sheets and scripts, a CRLF is
 * added after the last line, and an existing file is replaced in full. One data-driven test passes
 * both the full page from writePage and the box-1 text preview from previewPage through a document
 * filled by the fixture, then compares exact bytes. When the target cannot be opened the write
 * returns false and, if an error string is given, fills it with a sentence.
 */
#include "support/DocumentFixture.h"
#include "core/htmlpage/PageFile.h"
#include "core/htmlpage/PageWriter.h"
#include "core/htmlpage/PreviewPage.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A marker is returned instead of an empty array when opening fails, so an unreadable file never
// matches expected content.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestPageFile : public QObject
{
    Q_OBJECT
private slots:
    void writesPageAndOneLineEnd()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("output.html");
        QString error;

        // Each non-ASCII character in the input comes out as a decimal reference, and one CRLF
        // follows the final </HTML>.
        QVERIFY(writePageFile(path, QString::fromUtf8("<P>\xE4\xB8\xAD caf\xC3\xA9</P>\r\n</HTML>"), &error));
        QCOMPARE(contents(path), QByteArray("<P>&#20013; caf&#233;</P>\r\n</HTML>\r\n"));

        // A second, shorter page replaces the first completely.
        QVERIFY(writePageFile(path, "</HTML>", &error));
        // No bytes of the longer first page remain, so the file is truncated, not overwritten in
        // place.
        QCOMPARE(contents(path), QByteArray("</HTML>\r\n"));
        QVERIFY(error.isEmpty());
    }

    // A page with letters of Windows-1252 and beyond is the same page, byte
    // for byte, with each of those letters spelt in ASCII: a reference in
    // text and attributes, an escape in the style sheet and in a script.
    void charactersBeyondAscii_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QByteArray>("expected");

        // The expected bytes are assembled from shared pieces. The two rows differ only in the
        // title, the spacing and offsets of the style rule, and the BODY tag, which the preview
        // leaves out.
        const QByteArray head = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                                "\r\n<HTML>\r\n<HEAD>\r\n<TITLE>";
        const QByteArray styleStart = "</TITLE>\r\n<STYLE type=\"text/css\">\r\n\r\n<!--\r\n\r\n";
        const QByteArray headEnd = "\r\n\r\n-->\r\n</STYLE>\r\n\r\n</HEAD>\r\n\r\n";
        const QByteArray div = "<DIV id=\"layer1\">\r\n<P title=\"&#252;\">&#233;&#8364;&#252; &#128512;</P>"
                               "<SCRIPT>t = \"\\u00E9\\uD83D\\uDE00\";</SCRIPT></DIV>\r\n\r\n";
        const QByteArray end = "</BODY>\r\n</HTML>\r\n";

        // In the style rule the font name's non-ASCII letter becomes a CSS hex escape ended by a
        // space, which is why two spaces come before Sans.
        QTest::newRow("page") << false
                              << head + "Caf&#233; &#8364;&#252;&#128512;" + styleStart
                                     + "#layer1 {position: absolute; top:2mm; left:2mm; height:40mm; "
                                       "max-height:40mm; width:40mm; max-width:40mm; overflow: hidden; "
                                       "padding:0mm; margin: 0mm; font-family: F\\E9  Sans; font-size: 10pt; "
                                       "line-height: 120%; color: RGB(0,0,0); font-style: normal; "
                                       "Font-weight: normal; letter-spacing:0em; text-align: Left; "
                                       "border-style: solid; border-color: RGB(0,0,0); border-width:0mm; "
                                       "Background-color: transparent; z-index: 2}"
                                     + headEnd + "<BODY bgcolor=\"#FFFFFF\">\r\n\r\n" + div + end;
        QTest::newRow("text preview") << true
                                      << head + "Text Preview" + styleStart
                                             + "#layer1 {position: absolute; top: 1mm; left: 1mm; height: 40mm; "
                                               "max-height: 40mm; width: 40mm; max-width: 40mm; overflow: hidden; "
                                               "padding: 0mm; margin: 0mm; font-family: F\\E9  Sans; "
                                               "font-size: 10pt; line-height: 120%; color: RGB(0,0,0); "
                                               "font-style: normal; Font-weight: normal; letter-spacing: 0em; "
                                               "text-align: Left; border-style: solid; border-color: RGB(0,0,0); "
                                               "border-width: 0mm; Background-color: transparent; z-index: 2}"
                                             + headEnd + div + end;
    }

    void charactersBeyondAscii()
    {
        QFETCH(bool, preview);
        QFETCH(QByteArray, expected);
        auto doc = startDocument();
        // Box 1 is made active with its story in StoryTemp1, and the title and font name carry
        // non-ASCII letters, so each context's escaping shows in the output.
        setFields(*doc, {QString::fromUtf8("HTMLTitle=Café €ü😀"), "TextBoxActive1=true",
                         "HideScroll1=hidden", QString::fromUtf8("FontFamily1=Fé Sans"),
                         QString::fromUtf8("StoryTemp1=<P title=\"ü\">é€ü 😀</P><SCRIPT>t = \"é😀\";</SCRIPT>")});

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("page.html");
        QString error;
        // previewPage is asked for box 1, which it places at 1mm instead of the page's 2mm.
        QVERIFY2(writePageFile(path, preview ? previewPage(*doc, 1) : writePage(*doc), &error), qPrintable(error));
        QCOMPARE(contents(path), expected);
    }

    void reportsUnwritablePath()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString notAFolder = dir.filePath("plain-file");
        // A plain file now sits where a folder is expected, so the later path through it cannot be
        // opened; a null error pointer is accepted.
        QVERIFY(writePageFile(notAFolder, "x", nullptr));

        QString error;
        // The failed write must leave an error sentence ending in a full stop and must not touch
        // the existing file, and it still returns false when no error string is given.
        QVERIFY(!writePageFile(notAFolder + "/output.html", "</HTML>", &error));
        QVERIFY2(!error.isEmpty() && error.endsWith(u'.'), qPrintable(error));
        QCOMPARE(contents(notAFolder), QByteArray("x\r\n"));
        QVERIFY(!writePageFile(notAFolder + "/output.html", "</HTML>", nullptr));
    }
};

QTEST_GUILESS_MAIN(TestPageFile)
#include "tst_pagefile.moc"
