// Writes the structured seeds of the project-record fuzz target into a folder:
// real records of a page with text and image boxes, written by the program,
// in which one to three values are spelt in odd but acceptable ways, stories
// hold line breaks, bars and characters beyond Windows-1252, and some values
// end in a line break instead of a comma. Random changes to such records keep
// reaching the accepted path (and the page written from it), which random
// bytes almost never do.
//
//   fuzz/fuzz_seeds fuzz/corpus
//
// Seeds of other origin in the folder are left alone.

#include "core/projectfile/ProjectRecord.h"
#include "core/projectfile/TextEncoding.h"
#include "core/document/PageDocument.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace velmora;

namespace {

using Values = std::vector<std::pair<const char *, QString>>;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "fuzz_seeds: %s\n", qPrintable(what));
    std::exit(1);
}

// A page with two text boxes, an exact-size picture with a link and a scaled one.
void setBasePage(PageDocument &doc)
{
    applyStartValues(doc);
    const Values fields = {
        {"TextBoxActive1", "true"}, {"Story1", "<B>Hello</B>, world"},
        {"TextBoxActive5", "true"}, {"Story5", "<A HREF=|page2.html|>next</A>"},
        {"FontFamily5", "Arial"}, {"BorderWidth5", "1"}, {"Padding5", "2"},
        {"ImageBoxActive13", "true"}, {"Filepath13", "pics/cat.gif"}, {"web1", "true"},
        {"WebH1", "120"}, {"WebW1", "160"}, {"link1", "http://example.com/"},
        {"ImageBoxActive14", "true"}, {"Filepath14", "pics/dog.jpg"}, {"Aspect14", ".75"},
        {"HTMLTitle", "Seed page"}, {"Activate", "true"}, {"LinkBold", "bold"},
    };
    for (const auto &[name, value] : fields) {
        const auto f = doc.field(QString::fromLatin1(name));
        if (!f)
            fail(QStringLiteral("no field ") + QLatin1String(name));
        switch (f->type()) {
        case FieldType::Text: f->text() = value; break;
        case FieldType::Int16: f->int16() = qint16(value.toInt()); break;
        case FieldType::Int32: f->int32() = value.toInt(); break;
        case FieldType::Single: f->single() = value.toFloat(); break;
        case FieldType::Boolean: f->boolean() = value == u"true"; break;
        }
    }
}

// The values of a record the program wrote, as they stand in it: a text with
// its quotes (it holds none inside), anything else up to the next comma.
QStringList valuesOf(const QString &record)
{
    QStringList values;
    qsizetype i = 0;
    const qsizetype end = record.size() - 2; // the closing CR LF
    while (i < end) {
        qsizetype next = record[i] == u'"' ? record.indexOf(u'"', i + 1) + 1 : i;
        next = record.indexOf(u',', next);
        if (next < 0 || next > end)
            next = end;
        values << record.mid(i, next - i);
        i = next + 1;
    }
    if (values.size() != RecordValueCount)
        fail(QStringLiteral("the base record has %1 values").arg(values.size()));
    return values;
}

struct Seed {
    const char *file;
    Values values;           // record field name -> the value as it stands in the record
    int lineBreakEvery = 0;  // every n-th value ends in CR LF instead of a comma
};

QString quoted(const char *text) { return u'"' + QString::fromUtf8(text) + u'"'; }

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        fail(QStringLiteral("usage: fuzz_seeds OUTPUT_FOLDER"));
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    PageDocument doc;
    setBasePage(doc);
    const QStringList base = valuesOf(decodeFileText(recordBytes(doc)));

    const Seed seeds[] = {
        // Numbers: halves round to even, blanks around them, signs, exponents,
        // the edges of their types, and texts that hold numbers the page reads.
        {"odd-half.vlm", {{"FontColorRed1", "2.5"}}},
        {"odd-negative-half.vlm", {{"WebH1", "-.5"}, {"BorderColorBlue13", " 7 "}}},
        {"odd-edges.vlm", {{"WebW1", "32767"}, {"LinkTextRed", "-32768"}, {"BackColorGreen5", "1E2"}}},
        {"odd-single.vlm", {{"Aspect14", "1.23456789"}, {"Aspect15", "3.402823E+38"}, {"Aspect16", "-1e-45"}}},
        {"odd-signs.vlm", {{"BackgroundColorRed", "+3"}, {"FontColorGreen5", "00012"}}},
        {"odd-number-texts.vlm", {{"topmm1", quoted(" 1e3")}, {"FontSize1", quoted("10.5")}, {"Heightmm5", quoted("-0")}}},
        // Texts: line breaks and bars in stories, a typed bar kept as a reference.
        {"story-crlf-bar.vlm",
         {{"Story1", quoted("line one\r\nline |two| &#124; bar\r\n")}, {"Story5", quoted("\r\n")}, {"HTMLTitle", quoted("a|b")}}},
        {"story-cp1252.vlm", {{"Story1", quoted("caf\u00e9 \u20ac \u201cq\u201d \u2026")}}},
        {"beyond-cp1252.vlm",
         {{"Story1", quoted("\u4e2d\u6587 \U0001F600 \u20ac")}, {"FontFamily1", quoted("F\u00e9 \u4e2d")},
          {"Filepath13", quoted("pics/gr\u00fcn\U0001F600.gif")}}},
        {"story-style-script.vlm",
         {{"Story1", quoted("<STYLE>p{content:|\u00e9|}</STYLE><SCRIPT>t=|\u4e2d|;</SCRIPT>\u00fc")}}},
        // Values that end in a line break instead of a comma.
        {"line-breaks.vlm", {{"Story5", quoted("a\r\nb")}}, 37},
    };

    for (const Seed &seed : seeds) {
        QStringList values = base;
        for (const auto &[name, value] : seed.values) {
            const qsizetype at = recordFieldNames().indexOf(QLatin1String(name));
            if (at < 0)
                fail(QStringLiteral("no record value ") + QLatin1String(name));
            values[at] = value;
        }
        QString record;
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                record += seed.lineBreakEvery && i % seed.lineBreakEvery == 0 ? QStringLiteral("\r\n") : QStringLiteral(",");
            record += values[i];
        }
        record += QStringLiteral("\r\n");

        // Only seeds the reader accepts: that is their point.
        const QByteArray bytes = encodeProjectText(record);
        PageDocument check;
        applyStartValues(check);
        if (readRecord(bytes, check) != ReadResult::Ok)
            fail(QStringLiteral("the seed %1 is refused").arg(QLatin1String(seed.file)));

        QFile file(folder.filePath(QLatin1String(seed.file)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            fail(QStringLiteral("cannot write ") + file.fileName());
    }
    return 0;
}
