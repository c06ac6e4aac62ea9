/*
 * Checks three text conversions, each as a Qt data-driven pair in which the `_data` slot adds
 * named rows and the slot of the same name fetches and compares them. `encodePageText` gives
 * single-byte Windows-1252 and writes any character outside it as a decimal character reference.
 * `encodeProjectText` uses Windows-1252 for the whole text only when every character fits and the
 * bytes would not also read as valid UTF-8; otherwise it uses UTF-8. `decodeFileText` reads valid
 * UTF-8 as UTF-8 and anything else as Windows-1252.
 */
#include "files/TextEncoding.h"

#include <QtTest>

using namespace velmora;

class TestTextEncoding : public QObject
{
    Q_OBJECT
private slots:
    void pageText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << "<P>a, b</P>" << QByteArray("<P>a, b</P>");
        QTest::newRow("Latin-1 letters") << QString::fromUtf8("café ÿ") << QByteArray("caf\xE9 \xFF");
        // Windows-1252 puts these characters in 0x80–0x9F: € at 0x80, the curly quotes at 0x93 and
        // 0x94, and the ellipsis at 0x85.
        QTest::newRow("Windows-1252 extras") << QString::fromUtf8("€ “q” …") << QByteArray("\x80 \x93q\x94 \x85");
        QTest::newRow("CJK becomes a reference") << QString::fromUtf8("a中b") << QByteArray("a&#20013;b");
        // The emoji is a surrogate pair in the QString, yet it yields one reference to its code
        // point 128512, not two references.
        QTest::newRow("outside the BMP, one reference") << QString::fromUtf8("x😀") << QByteArray("x&#128512;");
        QTest::newRow("mixed") << QString::fromUtf8("é中€") << QByteArray("\xE9&#20013;\x80");
        // An unpaired surrogate has no code point of its own, so it becomes a reference to U+FFFD
        // (65533).
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("&#65533;");
    }

    void pageText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodePageText(text), bytes);
    }

    void projectText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("all fits: Windows-1252") << QString::fromUtf8("é€") << QByteArray("\xE9\x80");
        QTest::newRow("one does not fit: all UTF-8")
            << QString::fromUtf8("é€中") << QByteArray("\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD");
        // Windows-1252 would give C3 A9 ... C2 A3, which reads back as "é and £".
        QTest::newRow("fits, but its bytes are UTF-8: all UTF-8")
            << QString::fromUtf8("Ã© and Â£") << QByteArray("\xC3\x83\xC2\xA9 and \xC3\x82\xC2\xA3");
        // The file as a whole is no UTF-8, so it reads back as Windows-1252.
        QTest::newRow("fits, only part of it looks like UTF-8: Windows-1252")
            << QString::fromUtf8("é and Ã©") << QByteArray("\xE9 and \xC3\xA9");
        // 0xC3 followed by a space is no valid UTF-8 sequence, so this text keeps Windows-1252.
        QTest::newRow("fits, high bytes that are no UTF-8: Windows-1252")
            << QString::fromUtf8("Ã and ©") << QByteArray("\xC3 and \xA9");
    }

    void projectText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeProjectText(text), bytes);
        // The round trip proves that whichever encoding `encodeProjectText` chose is the one
        // `decodeFileText` recognises.
        QCOMPARE(decodeFileText(bytes), text);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("plain") << "plain";
        QTest::newRow("UTF-8 with a multi-byte sequence") << QByteArray("caf\xC3\xA9") << QString::fromUtf8("café");
        QTest::newRow("invalid UTF-8 is Windows-1252") << QByteArray("na\xEFve") << QString::fromUtf8("naïve");
        // A lead byte at the end with no continuation byte makes the whole input invalid UTF-8.
        QTest::newRow("truncated sequence is Windows-1252") << QByteArray("a\xC3") << QString::fromUtf8("aÃ");
        QTest::newRow("euro byte") << QByteArray("\x80") << QString::fromUtf8("€");
        // 0x81 has no Windows-1252 character, and it decodes to U+0081 rather than to a
        // replacement character.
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
