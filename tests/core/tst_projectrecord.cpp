/*
 * Checks the single-line project record: recordBytes writes one value per name in
 * recordFieldNames, 598 in all, and readRecord or readRecordFile fill a document from such bytes
 * or refuse them as a whole. Texts are written in double quotes, numbers bare and Booleans as
 * #TRUE# or #FALSE#, with one CRLF at the end. The helpers split a record into raw values and join
 * them back, so rows can damage one value by its position. snapshot comparisons check that a
 * refused read changes nothing and that fields outside the record survive a read.
 */
#include "support/DocumentFixture.h"
#include "core/projectfile/ProjectRecord.h"

#include <QtTest>

#include <QRandomGenerator>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The raw values of a record written by the program, split at the commas that
// stand outside double quotes.
QStringList splitRecord(const QByteArray &bytes)
{
    // Latin-1 maps each byte to one character, so a value's bytes come back unchanged whatever
    // encoding the record uses. Only a final CRLF is cut off.
    QString text = QString::fromLatin1(bytes);
    if (text.endsWith("\r\n"))
        text.chop(2);
    // Starting with one empty value means each comma outside quotes opens the next value. Quote
    // marks toggle the quoted state and stay in the value, so a text value keeps its quotes, as
    // the replacements in startValues rows expect.
    QStringList values(1);
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u',' && !quoted)
            values.append(QString());
        else
            values.last() += c;
    }
    return values;
}

QByteArray joinRecord(const QStringList &values)
{
    // Values are joined with commas, closed with one CRLF and encoded as UTF-8, so a replaced
    // value with characters beyond ASCII reaches the reader as UTF-8 bytes.
    return (values.join(u',') + "\r\n").toUtf8();
}

// The start-up record as values, with some of them replaced (1-based positions).
QStringList startValues(const QMap<int, QString> &replace = {})
{
    // Keys are positions counted from 1 as in layout_data: key 34 replaces index 33, which holds
    // Story1.
    auto doc = startDocument();
    QStringList values = splitRecord(recordBytes(*doc));
    for (auto it = replace.cbegin(); it != replace.cend(); ++it)
        values[it.key() - 1] = it.value();
    return values;
}

// Every recorded field gets a value no other field has; texts include commas,
// line breaks and characters beyond ASCII.
void setDistinctValues(PageDocument &doc)
{
    // i counts fields from 1 in record order, so each field's value follows from its position.
    int i = 0;
    for (const QString &name : recordFieldNames()) {
        ++i;
        auto f = doc.field(name);
        switch (f->type()) {
        case FieldType::Text: f->text() = QStringLiteral("v%1, %2").arg(i).arg(name); break;
        // (i * 113) % 65536 - 32768 stays within qint16: i = 1 gives -32655, and i = 290 gives
        // 32770 - 32768 = 2.
        case FieldType::Int16: f->int16() = qint16((i * 113) % 65536 - 32768); break;
        case FieldType::Int32: f->int32() = i; break;
        case FieldType::Single: f->single() = float(i) / 8.0f; break; // 7 digits hold it
        // Every third field is true, so both true and false occur.
        case FieldType::Boolean: f->boolean() = i % 3 == 0; break;
        }
    }
    // The text case wrote a made-up value into AppIdent, the first field; it is reset to
    // AppIdentText because readRecord refuses any other identification.
    doc.AppIdent = AppIdentText;
    // A comma, CRLF line breaks and characters beyond ASCII in the stories test quoting and
    // encoding.
    doc.Story[1] = QStringLiteral("First line, with a comma\r\nsecond line é €\r\n");
    doc.Story[2] = QStringLiteral("<P ALIGN=|center|>quoted</P>");
    doc.HTMLTitle = QStringLiteral("Title, with comma");
}

} // namespace

class TestProjectRecord : public QObject
{
    Q_OBJECT
private slots:
    void startupRecord()
    {
        auto doc = startDocument();
        const QByteArray bytes = recordBytes(*doc);
        QVERIFY(bytes.startsWith(
            "\"Velmora DTP Version 2.0 - TOLVENSHARD\",\"FFFFFF\",255,255,255,"
            "\"2\",\"2\",\"40\",\"40\",\"\",\"Times New Roman\",\"10\",\"RGB(0,0,0)\",0,0,0,"
            "\"normal\",\"normal\",\"0\",\"120\",\"Left\",\"RGB(0,0,0)\",0,0,0,\"0\",\"0\","
            "\"transparent\",255,255,255,\"2\",#FALSE#,\"\","
            "\"6\",\"6\","));
        QVERIFY(bytes.endsWith(",\"none\",\"normal\",\"normal\",#FALSE#\r\n"));
        // The line breaks inside Story1 sit within quotes, and the test expects the record to hold
        // exactly one line end.
        QCOMPARE(bytes.count('\n'), 1);
        // splitRecord keeps commas inside quotes, so the value count equals the number of recorded
        // fields.
        QCOMPARE(splitRecord(bytes).size(), RecordValueCount);
    }

    // Landmarks of the record layout (1-based positions).
    void layout_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("field");
        // Text slots take 29 values each (topmm1 at 6, Topmm2 at 35, Topmm12 at 6 + 11 * 29 = 325)
        // and image slots 13 each (ImageBoxActive13 at 354, ImageBoxActive24 at 354 + 11 * 13 =
        // 497). HideScroll1 is named twice, at 10 and again at 510.
        const struct { int pos; const char *name; } rows[] = {
            {1, "AppIdent"}, {5, "BackgroundColorBlue"}, {6, "topmm1"}, {10, "HideScroll1"},
            {33, "TextBoxActive1"}, {34, "Story1"}, {35, "Topmm2"}, {325, "Topmm12"},
            {353, "Story12"}, {354, "ImageBoxActive13"}, {360, "Aspect13"},
            {366, "Zorder13"}, {497, "ImageBoxActive24"}, {509, "Zorder24"},
            {510, "HideScroll1"}, {521, "HideScroll12"}, {522, "web1"}, {534, "WebH1"},
            {546, "WebW1"}, {558, "link1"}, {569, "link12"}, {570, "HTMLTitle"},
            {571, "LinkTextRed"}, {579, "HoverTextBlue"}, {580, "LinkBackgroundRed"},
            {588, "HoverBackgroundBlue"}, {589, "LinkUnderline"}, {590, "LinkBold"},
            {591, "LinkItalic"}, {597, "HoverItalic"}, {598, "Activate"},
        };
        for (const auto &r : rows)
            QTest::addRow("%d %s", r.pos, r.name) << r.pos << QString(r.name);
    }

    void layout()
    {
        QFETCH(int, position);
        QFETCH(QString, field);
        // A count and a name are both checked, so a field added or moved anywhere shows here.
        QCOMPARE(recordFieldNames().size(), RecordValueCount);
        QCOMPARE(recordFieldNames().at(position - 1), field);
    }

    void singleText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // Single values are written with at most 7 significant digits, no trailing zeros and no
        // zero before the point: 0.75 gives .75 and 4/3 gives 1.333333.
        QTest::newRow("one") << 1.0f << "1";
        QTest::newRow("three quarters") << 0.75f << ".75";
        QTest::newRow("four thirds") << 4.0f / 3.0f << "1.333333";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("negative half") << -0.5f << "-.5";
        QTest::newRow("whole hundred") << 100.0f << "100";
        QTest::newRow("7 digits kept") << 123456.7f << "123456.7";
        // 12345678 keeps 7 digits, 1234568, and a zero fills the eighth place: 12345680.
        QTest::newRow("8th digit rounded") << 12345678.0f << "12345680";
        QTest::newRow("small") << 0.000123456789f << ".0001234568";
        // 9.9999999f rounds up at the seventh digit and carries over to 10.
        QTest::newRow("rounds up to a power of ten") << 9.9999999f << "10";
    }

    void singleText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(recordSingleText(value), text);

        // And in its place in the record (Aspect13 is value 360).
        auto doc = startDocument();
        doc->Aspect[13] = value;
        // The value in the record must be the same text recordSingleText gives.
        QCOMPARE(splitRecord(recordBytes(*doc)).at(359), text);
    }

    // Every recorded field survives; fields the file does not hold are left alone.
    void roundTrip()
    {
        auto source = startDocument();
        setDistinctValues(*source);
        const QByteArray bytes = recordBytes(*source);

        auto target = startDocument();
        // These fields are set on the target before the read; the loop below checks that each one
        // the record does not hold keeps its value.
        setFields(*target, {"GuidesVisible=true", "StoryTemp3=kept", "BackPath=kept.gif",
                            "HBottomVal=1234", "FontBoldSet55=true", "Topmm55=9"});
        const QStringList before = snapshot(*target);
        QCOMPARE(readRecord(bytes, *target), ReadResult::Ok);

        const QStringList recorded = recordFieldNames();
        // Every field of the target is checked: recorded ones must equal the source, the others
        // must keep their old Name=value entry.
        for (const QString &entry : before) {
            const QString name = entry.section(u'=', 0, 0);
            const QString now = target->field(name)->toString();
            if (recorded.contains(name))
                QCOMPARE(now, source->field(name)->toString());
            else
                QCOMPARE(name + u'=' + now, entry);
        }
        // Writing the read document again must give the very same bytes.
        QCOMPARE(recordBytes(*target), bytes);
    }

    void readDetails_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");

        // Blanks may come before the opening quote of a text, and anything after the closing quote
        // up to the next comma is dropped.
        QTest::newRow("blanks before a quoted text")
            << joinRecord(startValues({{2, "   \"ABCDEF\""}})) << "BackgroundColor" << "ABCDEF";
        QTest::newRow("anything after the closing quote is skipped")
            << joinRecord(startValues({{2, "\"ABCDEF\" junk"}})) << "BackgroundColor" << "ABCDEF";
        // Unquoted values lose blanks at both ends, whether the field holds a number or a text.
        QTest::newRow("unquoted number trimmed")
            << joinRecord(startValues({{3, "  12  "}})) << "BackgroundColorRed" << "12";
        QTest::newRow("unquoted text trimmed")
            << joinRecord(startValues({{6, " 7.5 "}})) << "topmm1" << "7.5";
        // 254.5 lies halfway between 254 and 255 and goes to the even 254.
        QTest::newRow("decimal in a whole-number field rounds half to even")
            << joinRecord(startValues({{3, "254.5"}})) << "BackgroundColorRed" << "254";
        // Inside quotes, commas and CRLF belong to the text.
        QTest::newRow("text with commas and line breaks")
            << joinRecord(startValues({{34, "\"a, b\r\n\r\nc,\""}})) << "Story1" << "a, b\r\n\r\nc,";
        // CRLF standing where a comma stood also separates values.
        QTest::newRow("line end between values")
            << QByteArray(joinRecord(startValues()).replace(",255,", "\r\n255\r\n"))
            << "BackgroundColorGreen" << "255";
        // HideScroll1 is held at 10 and 510, and the later copy is the one the field keeps. The
        // next row checks slot 4 at 10 + 3 * 29 = 97 and 510 + 3 = 513.
        QTest::newRow("second HideScroll copy wins: hidden")
            << joinRecord(startValues({{10, "\"scroll\""}, {510, "\"hidden\""}}))
            << "HideScroll1" << "hidden";
        QTest::newRow("second HideScroll copy wins: scroll")
            << joinRecord(startValues({{97, "\"hidden\""}, {513, "\"scroll\""}}))
            << "HideScroll4" << "scroll";
        // Values past the 598th are dropped without refusing the record.
        QTest::newRow("values after the 598th ignored")
            << joinRecord(startValues({{598, "#TRUE#"}}) + QStringList{"\"extra\"", "5", "#FALSE#"})
            << "Activate" << "#TRUE#";
        // Bytes that are not valid UTF-8 are read as Windows-1252, giving é and €.
        QTest::newRow("Windows-1252 bytes")
            << QByteArray(joinRecord(startValues()).replace("\"FFFFFF\"", "\"caf\xE9 \x80\""))
            << "BackgroundColor" << QString::fromUtf8("café €");
        // Bytes that form valid UTF-8 are read as UTF-8.
        QTest::newRow("UTF-8 bytes")
            << QByteArray(joinRecord(startValues()).replace("\"FFFFFF\"", "\"caf\xC3\xA9 \xE4\xB8\xAD\""))
            << "BackgroundColor" << QString::fromUtf8("café 中");
        // Only the blank is trimmed from an unquoted value.
        QTest::newRow("unquoted, trailing tab kept")
            << joinRecord(startValues({{34, " a\t "}})) << "Story1" << "a\t";
        QTest::newRow("unquoted, no-break spaces kept")
            << joinRecord(startValues({{34, QString::fromUtf8("\u00A0a\u00A0")}})) << "Story1"
            << QString::fromUtf8("\u00A0a\u00A0");
        QTest::newRow("unquoted, ideographic space kept")
            << joinRecord(startValues({{34, QString::fromUtf8("a\u3000 ")}})) << "Story1" << QString::fromUtf8("a\u3000");
        QTest::newRow("unquoted, leading tab kept")
            << joinRecord(startValues({{34, "\tb"}})) << "Story1" << "\tb";
    }

    void readDetails()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, field);
        QFETCH(QString, value);
        auto doc = startDocument();
        QCOMPARE(readRecord(record, *doc), ReadResult::Ok);
        QCOMPARE(doc->field(field)->toString(), value);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("record");
        // good is the start-up record; each row breaks one part of it, and every row must be
        // refused.
        const QStringList good = startValues();
        QTest::newRow("empty file") << QByteArray();
        // A record one value short is refused, although values after the 598th are ignored.
        QTest::newRow("597 values") << joinRecord(good.mid(0, 597));
        QTest::newRow("word where a number belongs") << joinRecord(startValues({{3, "red"}}));
        // An empty number is refused rather than read as 0.
        QTest::newRow("empty number") << joinRecord(startValues({{4, ""}}));
        // The Int16 at position 5 accepts -32768 to 32767 only.
        QTest::newRow("int16 above range") << joinRecord(startValues({{5, "32768"}}));
        QTest::newRow("int16 below range") << joinRecord(startValues({{5, "-32769"}}));
        QTest::newRow("single not a number") << joinRecord(startValues({{360, "wide"}}));
        // Booleans must carry the hash marks; TRUE alone is refused.
        QTest::newRow("Boolean not a Boolean") << joinRecord(startValues({{33, "TRUE"}}));
        // An unclosed quote turns the rest of the record into one text, so too few values remain.
        QTest::newRow("unclosed quote swallows the rest") << joinRecord(startValues({{34, "\"abc"}}));
        QTest::newRow("other identification")
            << joinRecord(startValues({{1, "\"Velmora DTP Version 1.0 - TOLVENSHARD\""}}));
        // The program never writes a double quote outside a text's quotes; a
        // file that has one is damaged, and its text could not be written back.
        QTest::newRow("unquoted text holding a double quote") << joinRecord(startValues({{11, "Times\"New"}}));
        QTest::newRow("unquoted number holding a double quote") << joinRecord(startValues({{3, "12\""}}));
        QTest::newRow("double quote after the closing quote") << joinRecord(startValues({{34, "\"a\"b\"c\""}}));
        // Only blanks may come before an opening quote; a tab there is refused.
        QTest::newRow("blank then tab before a quoted text") << joinRecord(startValues({{34, " \t\"a\""}}));
        QTest::newRow("identification unquoted with blanks")
            << joinRecord(startValues({{1, " Velmora DTP Version 2.0 - TOLVENSHARD x"}}));
    }

    // A refused file leaves no trace, above all not in AppIdent.
    void refused()
    {
        QFETCH(QByteArray, record);
        auto doc = startDocument();
        // Distinct values mean a read that set even one field before refusing would change the
        // snapshot.
        setDistinctValues(*doc);
        const QStringList before = snapshot(*doc);
        QCOMPARE(readRecord(record, *doc), ReadResult::Refused);
        QCOMPARE(snapshot(*doc), before);
        // AppIdent is checked by name too, since a refused read must not take over the file's
        // identification.
        QCOMPARE(doc->AppIdent, AppIdentText);
    }

    void damagedRecords()
    {
        auto source = startDocument();
        setDistinctValues(*source);
        const QByteArray good = recordBytes(*source);

        auto doc = startDocument();
        QStringList before = snapshot(*doc);
        // A fixed seed makes every run try the same 400 damaged records.
        QRandomGenerator random(20240613);
        int refused = 0;
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = good;
            // One to three damages per round, each one of five kinds: cutting off the end,
            // overwriting a byte, inserting a comma or a quote, or removing 1 to 8 bytes.
            const int damages = 1 + random.bounded(3);
            // The array size bounds the damage position, so damaging stops once a cut leaves the
            // array empty.
            for (int d = 0; d < damages && !bytes.isEmpty(); ++d) {
                const int at = random.bounded(int(bytes.size()));
                switch (random.bounded(5)) {
                case 0: bytes.truncate(at); break;
                case 1: bytes[at] = char(random.bounded(256)); break;
                case 2: bytes.insert(at, ','); break;
                case 3: bytes.insert(at, '"'); break;
                case 4: bytes.remove(at, 1 + random.bounded(8)); break;
                }
            }
            // doc carries over between rounds: a refused read must leave it as the last accepted
            // read left it, and an accepted read must keep AppIdent and write a record that reads
            // back.
            if (readRecord(bytes, *doc) == ReadResult::Refused) {
                ++refused;
                QCOMPARE(snapshot(*doc), before);
            } else {
                QCOMPARE(doc->AppIdent, AppIdentText);
                QCOMPARE(readRecord(recordBytes(*doc), *doc), ReadResult::Ok);
                // An accepted read changes the document, so the reference snapshot moves with it.
                before = snapshot(*doc);
            }
        }
        // At least one damaged record must be refused, so accepting everything cannot pass this
        // test.
        QVERIFY(refused > 0);
    }

    void textsReopenUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        // Texts that look like UTF-8 decoded as Windows-1252 must come back as written, not
        // converted.
        QTest::newRow("looks like UTF-8 read as Windows-1252") << QString::fromUtf8("Ã© and Â£");
        QTest::newRow("a quotation mark the same way") << QString::fromUtf8("itâ€™s");
        QTest::newRow("fits Windows-1252") << QString::fromUtf8("café € “quoted” … ÿ");
        QTest::newRow("does not fit") << QString::fromUtf8("café 中文 😀");
        // A trailing tab or other non-blank space and blanks at either end survive, since texts
        // are quoted.
        QTest::newRow("trailing tab") << "tab\t";
        QTest::newRow("trailing no-break space") << QString::fromUtf8("nbsp\u00A0");
        QTest::newRow("trailing ideographic space") << QString::fromUtf8("ideographic\u3000");
        QTest::newRow("blanks at both ends") << "  blanks  ";
        QTest::newRow("commas and line breaks") << "a, b\r\nc,";
    }

    // Saved and opened again, every text is what it was.
    void textsReopenUnchanged()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("Page1.vlm");
        auto doc = startDocument();
        // The same text goes into four text fields at different places in the record.
        doc->Story[1] = text;
        doc->FontFamily[2] = text;
        doc->Filepath[13] = text;
        doc->HTMLTitle = text;
        QString error;
        QVERIFY2(writeRecordFile(path, *doc, &error), qPrintable(error));

        auto back = startDocument();
        QCOMPARE(readRecordFile(path, *back), ReadResult::Ok);
        QCOMPARE(back->Story[1], text);
        QCOMPARE(back->FontFamily[2], text);
        QCOMPARE(back->Filepath[13], text);
        QCOMPARE(back->HTMLTitle, text);
    }

    void encodingOnDisk()
    {
        auto doc = startDocument();
        // A record whose texts all fit Windows-1252 is written in it, so é becomes one byte.
        doc->Story[1] = QString::fromUtf8("café");
        QByteArray bytes = recordBytes(*doc);
        QVERIFY(bytes.contains("\"caf\xE9\""));

        // One character outside it switches the whole record to UTF-8, so the same é now takes two
        // bytes.
        doc->Story[2] = QString::fromUtf8("中");
        bytes = recordBytes(*doc);
        QVERIFY(bytes.contains("\"caf\xC3\xA9\""));
        QVERIFY(bytes.contains("\"\xE4\xB8\xAD\""));

        auto back = startDocument();
        // Either form reads back to the same texts.
        QCOMPARE(readRecord(bytes, *back), ReadResult::Ok);
        QCOMPARE(back->Story[1], doc->Story[1]);
        QCOMPARE(back->Story[2], doc->Story[2]);
    }

    void files()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto doc = startDocument();
        setDistinctValues(*doc);
        const QString path = dir.filePath("Page1.vlm");
        QString error;
        QVERIFY(writeRecordFile(path, *doc, &error));
        auto back = startDocument();
        QCOMPARE(readRecordFile(path, *back), ReadResult::Ok);
        // A record read from a file and written again gives the same bytes as the record that was
        // saved.
        QCOMPARE(recordBytes(*back), recordBytes(*doc));

        // A parent folder that is a regular file cannot hold a save.
        QVERIFY(!writeRecordFile(path + "/inside.vlm", *doc, &error));
        // A failed save reports its reason through error.
        QVERIFY(!error.isEmpty());

        const QStringList before = snapshot(*back);
        // A file that does not exist gives CannotOpen and leaves the document as it was.
        QCOMPARE(readRecordFile(dir.filePath("missing.vlm"), *back), ReadResult::CannotOpen);
        QCOMPARE(snapshot(*back), before);
    }
};

QTEST_GUILESS_MAIN(TestProjectRecord)
#include "tst_projectrecord.moc"
