/*
 * Checks the three text encoders and decoders that a project file uses. encodePageText gives
 * ASCII-only bytes and changes each non-ASCII character according to where it stands. In text,
 * attribute values and the title it becomes a numeric character reference. Inside a style element
 * it becomes a CSS escape, and inside a script it becomes UTF-16 JavaScript escapes; the page's
 * real tags decide which part is which. encodeProjectText writes Windows-1252 when every character
 * fits and the bytes would not decode as UTF-8 as a whole, and UTF-8 otherwise. decodeFileText
 * reads valid UTF-8 as UTF-8 and anything else as Windows-1252, so each project row reads back to
 * its text.
 */
#include "core/projectfile/TextEncoding.h"

#include <QtTest>

using namespace velmora;

class TestTextEncoding : public QObject
{
    Q_OBJECT
private slots:
    // Every page is plain ASCII; only characters beyond ASCII change, each to
    // the form that the part of the page it stands in reads back.
    void pageText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // ASCII passes through as it is, controls and existing entities included.
        QTest::newRow("ASCII, controls included") << QStringLiteral("<P>a, b\t&amp;\x01</P>\r\n")
                                                  << QByteArray("<P>a, b\t&amp;\x01</P>\r\n");
        QTest::newRow("Latin-1 letters") << QString::fromUtf8("café ÿ") << QByteArray("caf&#233; &#255;");
        QTest::newRow("Windows-1252 extras") << QString::fromUtf8("€ “q” …")
                                             << QByteArray("&#8364; &#8220;q&#8221; &#8230;");
        QTest::newRow("CJK") << QString::fromUtf8("a中b") << QByteArray("a&#20013;b");
        // A character outside the BMP becomes one reference to its full code point, not one per
        // surrogate.
        QTest::newRow("outside the BMP, one reference") << QString::fromUtf8("x😀") << QByteArray("x&#128512;");
        // An unpaired surrogate has no code point, so it is written as the reference of the
        // replacement character U+FFFD.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("&#65533;");
        QTest::newRow("C1 control") << QString(QChar(0x81)) << QByteArray("&#129;");
        QTest::newRow("attribute value and title")
            << QString::fromUtf8("<TITLE>ü</TITLE><IMG alt=\"é\" src='€.gif'>")
            << QByteArray("<TITLE>&#252;</TITLE><IMG alt=\"&#233;\" src='&#8364;.gif'>");
        // Inside the style each CSS escape ends with a blank, so "é " becomes \E9 followed by two
        // blanks. After </STYLE>, text takes references again.
        QTest::newRow("style sheet: CSS escapes, then references again")
            << QString::fromUtf8("<STYLE type=\"text/css\">\r\n<!--\r\n#l {font-family: Fé Sans; content: \"😀\"}\r\n-->\r\n</STYLE>é")
            << QByteArray("<STYLE type=\"text/css\">\r\n<!--\r\n#l {font-family: F\\E9  Sans; content: \"\\1F600 \"}\r\n-->\r\n</STYLE>&#233;");
        // Without that closing blank, the following 1 would be read as part of the hex number.
        QTest::newRow("CSS escape before a hex digit") << QString::fromUtf8("<style>é1</style>")
                                                       << QByteArray("<style>\\E9 1</style>");
        // Script text is escaped per UTF-16 unit, so the emoji takes two escapes. The end tag is
        // found in any letter case and with a blank before ">".
        QTest::newRow("script: JavaScript escapes, UTF-16 units")
            << QString::fromUtf8("<script type=\"text/javascript\">t = \"é😀\";</Script >ü")
            << QByteArray("<script type=\"text/javascript\">t = \"\\u00E9\\uD83D\\uDE00\";</Script >&#252;");
        // Script and style count only as real tags, not inside attribute values, comments or the
        // title.
        QTest::newRow("script tag inside an attribute value is no script")
            << QString::fromUtf8("<A title=\"<script>\">é</A>") << QByteArray("<A title=\"<script>\">&#233;</A>");
        QTest::newRow("style tag inside a comment is no style")
            << QString::fromUtf8("<!-- <STYLE> -->é") << QByteArray("<!-- <STYLE> -->&#233;");
        QTest::newRow("style tag inside the title is text")
            << QString::fromUtf8("<TITLE><style>é</TITLE>ü") << QByteArray("<TITLE><style>&#233;</TITLE>&#252;");
        QTest::newRow("end tag must be whole: </styles> does not end a style")
            << QString::fromUtf8("<style></styles>é</style>ü") << QByteArray("<style></styles>\\E9 </style>&#252;");
        // An unclosed style keeps escaping to the end of the text.
        QTest::newRow("unclosed style runs to the end") << QString::fromUtf8("<style>a é")
                                                        << QByteArray("<style>a \\E9 ");
        QTest::newRow("a lone < is text") << QString::fromUtf8("1 < 2 é <") << QByteArray("1 < 2 &#233; <");
    }

    void pageText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QByteArray page = encodePageText(text);
        QCOMPARE(page, bytes);
        // Every byte of every page is below 0x80.
        for (char b : page)
            QVERIFY2(uchar(b) < 0x80, page.constData());
    }

    void projectText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Every character fits Windows-1252, at one byte each.
        QTest::newRow("all fits: Windows-1252") << QString::fromUtf8("é€") << QByteArray("\xE9\x80");
        // A single character outside Windows-1252 makes the whole text UTF-8.
        QTest::newRow("one does not fit: all UTF-8")
            << QString::fromUtf8("é€中") << QByteArray("\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD");
        // Windows-1252 would give C3 A9 ... C2 A3, which reads back as "é and £".
        QTest::newRow("fits, but its bytes are UTF-8: all UTF-8")
            << QString::fromUtf8("Ã© and Â£") << QByteArray("\xC3\x83\xC2\xA9 and \xC3\x82\xC2\xA3");
        // The file as a whole is no UTF-8, so it reads back as Windows-1252.
        QTest::newRow("fits, only part of it looks like UTF-8: Windows-1252")
            << QString::fromUtf8("é and Ã©") << QByteArray("\xE9 and \xC3\xA9");
        QTest::newRow("fits, high bytes that are no UTF-8: Windows-1252")
            << QString::fromUtf8("Ã and ©") << QByteArray("\xC3 and \xA9");
    }

    void projectText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeProjectText(text), bytes);
        // The chosen bytes must decode back to the same text.
        QCOMPARE(decodeFileText(bytes), text);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("plain") << "plain";
        QTest::newRow("UTF-8 with a multi-byte sequence") << QByteArray("caf\xC3\xA9") << QString::fromUtf8("café");
        // One byte that breaks UTF-8 makes the whole input Windows-1252.
        QTest::newRow("invalid UTF-8 is Windows-1252") << QByteArray("na\xEFve") << QString::fromUtf8("naïve");
        QTest::newRow("truncated sequence is Windows-1252") << QByteArray("a\xC3") << QString::fromUtf8("aÃ");
        QTest::newRow("euro byte") << QByteArray("\x80") << QString::fromUtf8("€");
        // A byte that Windows-1252 leaves undefined becomes the control character with the same
        // value.
        QTest::newRow("undefined byte kept as a control") << QByteArray("\x81") << QString(QChar(0x81));
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeFileText(bytes), text);
    }
};

QTEST_GUILESS_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
