#include "core/projectfile/ProjectRecord.h"

#include "core/projectfile/RegularFile.h"
#include "core/projectfile/SafeSave.h"
#include "core/projectfile/TextEncoding.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace velmora {

namespace {

// The order of the record. Changing anything here makes every existing
// project file unreadable.
const char *const headFields[] = {
    "AppIdent", "BackgroundColor", "BackgroundColorRed", "BackgroundColorGreen",
    "BackgroundColorBlue",
};
const char *const textRun[] = {
    "Topmm", "Leftmm", "Heightmm", "Widthmm", "HideScroll", "FontFamily", "FontSize",
    "FontColor", "FontColorRed", "FontColorGreen", "FontColorBlue", "FontStyle", "FontWeight",
    "LetterSpacing", "LineHeight", "TextAlign", "BorderColor", "BorderColorRed",
    "BorderColorGreen", "BorderColorBlue", "BorderWidth", "Padding", "BackColor", "BackColorRed",
    "BackColorGreen", "BackColorBlue", "Zorder", "TextBoxActive", "Story",
};
// The active flag comes first in an image run.
const char *const imageRun[] = {
    "ImageBoxActive", "Topmm", "Leftmm", "Heightmm", "Widthmm", "Filepath", "Aspect",
    "BorderColor", "BorderColorRed", "BorderColorGreen", "BorderColorBlue", "BorderWidth", "Zorder",
};
// After the box runs: HideScroll once more, then these families for k = 1..12.
const char *const imageKRuns[] = {"web", "WebH", "WebW", "link"};
const char *const tailFields[] = {
    "HTMLTitle",
    "LinkTextRed", "LinkTextGreen", "LinkTextBlue", "VisitedTextRed", "VisitedTextGreen",
    "VisitedTextBlue", "HoverTextRed", "HoverTextGreen", "HoverTextBlue",
    "LinkBackgroundRed", "LinkBackgroundGreen", "LinkBackgroundBlue", "VisitedBackgroundRed",
    "VisitedBackgroundGreen", "VisitedBackgroundBlue", "HoverBackgroundRed",
    "HoverBackgroundGreen", "HoverBackgroundBlue",
    "LinkUnderline", "LinkBold", "LinkItalic", "VisitedUnderline", "VisitedBold", "VisitedItalic",
    "HoverUnderline", "HoverBold", "HoverItalic",
    "Activate",
};

QString slotName(const char *family, int n)
{
    if (n == 1 && qstrcmp(family, "Topmm") == 0)
        return QStringLiteral("topmm1");
    return QLatin1String(family) + QString::number(n);
}

void appendValue(QString &out, const FieldRef &f)
{
    switch (f.type()) {
    case FieldType::Text:
        out += u'"';
        out += f.text();
        out += u'"';
        break;
    case FieldType::Int16: out += QString::number(f.int16()); break;
    case FieldType::Int32: out += QString::number(f.int32()); break;
    case FieldType::Single: out += recordSingleText(f.single()); break;
    case FieldType::Boolean:
        out += f.boolean() ? QLatin1String("#TRUE#") : QLatin1String("#FALSE#");
        break;
    }
}

QString recordText(PageDocument &doc)
{
    QString out;
    qsizetype size = 8 * 1024;
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
        size += doc.Story[n].size();
    out.reserve(size);
    bool first = true;
    for (const QString &name : recordFieldNames()) {
        if (!first)
            out += u',';
        first = false;
        const auto f = doc.field(name);
        Q_ASSERT(f);
        appendValue(out, *f);
    }
    out += QLatin1String("\r\n");
    return out;
}

// Splits the record text into values the way the program has always read it.
class ValueScanner
{
public:
    explicit ValueScanner(QStringView text) : m_s(text) {}

    enum class Step { Value, End, Damaged };

    // The next value's text into value; End when the data has ended, Damaged
    // when a double quote stands outside a value's quotes. The program never
    // writes one there, and a text read that way could not be written back
    // (nor go into a page's attribute) without breaking it.
    Step next(QStringView &value)
    {
        // Only the blank is skipped and trimmed: a tab, a no-break space or an
        // ideographic space belongs to the value.
        while (m_p < m_s.size() && m_s[m_p] == u' ')
            ++m_p;
        if (m_p >= m_s.size())
            return Step::End;

        if (m_s[m_p] == u'"') {
            // A text runs to the next double quote, line breaks included;
            // whatever follows it up to the delimiter is not part of it.
            qsizetype close = m_s.indexOf(u'"', m_p + 1);
            if (close < 0)
                close = m_s.size();
            value = m_s.sliced(m_p + 1, close - m_p - 1);
            m_p = std::min(close + 1, m_s.size());
            if (!skipToDelimiter())
                return Step::Damaged;
        } else {
            const qsizetype start = m_p;
            if (!skipToDelimiter())
                return Step::Damaged;
            value = trimBlanks(m_s.sliced(start, m_p - start));
        }
        consumeDelimiter();
        return Step::Value;
    }

private:
    static bool isDelimiter(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

    static QStringView trimBlanks(QStringView v)
    {
        while (!v.isEmpty() && v.front() == u' ')
            v = v.sliced(1);
        while (!v.isEmpty() && v.back() == u' ')
            v.chop(1);
        return v;
    }

    // Moves to the next delimiter; false when a double quote is passed on the way.
    bool skipToDelimiter()
    {
        bool clean = true;
        while (m_p < m_s.size() && !isDelimiter(m_s[m_p])) {
            if (m_s[m_p] == u'"')
                clean = false;
            ++m_p;
        }
        return clean;
    }

    // A "," or one line end (CR LF, CR or LF).
    void consumeDelimiter()
    {
        if (m_p >= m_s.size())
            return;
        if (m_s[m_p] == u'\r' && m_p + 1 < m_s.size() && m_s[m_p + 1] == u'\n')
            ++m_p;
        ++m_p;
    }

    QStringView m_s;
    qsizetype m_p = 0;
};

using Staged = std::variant<QString, qint16, qint32, float, bool>;

// A finite decimal number, or nothing.
std::optional<double> numberOf(QStringView text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Whole-number fields take a decimal value rounded the way the program assigns
// numbers to integer fields; a value outside the field's range does not convert.
template <typename Int>
std::optional<Int> integerOf(QStringView text)
{
    const auto v = numberOf(text);
    if (!v)
        return std::nullopt;
    const double r = roundHalfToEven(*v);
    if (r < std::numeric_limits<Int>::min() || r > std::numeric_limits<Int>::max())
        return std::nullopt;
    return floorToWhole(r);
}

std::optional<Staged> convert(QStringView text, FieldType type)
{
    switch (type) {
    case FieldType::Text: return Staged(text.toString());
    case FieldType::Int16:
        if (auto v = integerOf<qint16>(text))
            return Staged(*v);
        return std::nullopt;
    case FieldType::Int32:
        if (auto v = integerOf<qint32>(text))
            return Staged(*v);
        return std::nullopt;
    case FieldType::Single: {
        const auto v = numberOf(text);
        if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
            return std::nullopt;
        return Staged(float(*v));
    }
    case FieldType::Boolean:
        if (text == u"#TRUE#")
            return Staged(true);
        if (text == u"#FALSE#")
            return Staged(false);
        return std::nullopt;
    }
    return std::nullopt;
}

void commit(const FieldRef &f, Staged &value)
{
    switch (f.type()) {
    case FieldType::Text: f.text() = std::move(std::get<QString>(value)); break;
    case FieldType::Int16: f.int16() = std::get<qint16>(value); break;
    case FieldType::Int32: f.int32() = std::get<qint32>(value); break;
    case FieldType::Single: f.single() = std::get<float>(value); break;
    case FieldType::Boolean: f.boolean() = std::get<bool>(value); break;
    }
}

} // namespace

const QStringList &recordFieldNames()
{
    static const QStringList names = [] {
        QStringList out;
        out.reserve(RecordValueCount);
        for (const char *f : headFields)
            out << QLatin1String(f);
        for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
            for (const char *f : textRun)
                out << slotName(f, n);
        for (int m = FirstImageSlot; m <= LastImageSlot; ++m)
            for (const char *f : imageRun)
                out << slotName(f, m);
        for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
            out << slotName("HideScroll", n);
        for (const char *f : imageKRuns)
            for (int k = 1; k <= 12; ++k)
                out << slotName(f, k);
        for (const char *f : tailFields)
            out << QLatin1String(f);
        Q_ASSERT(out.size() == RecordValueCount);
        return out;
    }();
    return names;
}

QString recordSingleText(float value)
{
    // Seven significant digits, and no 0 before the point: ".75", "-.5".
    QString text = decimalText(value, 7);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}

QByteArray recordBytes(PageDocument &doc)
{
    return encodeProjectText(recordText(doc));
}

bool writeRecordFile(const QString &path, PageDocument &doc, QString *errorText)
{
    return saveWholeFile(path, recordBytes(doc), errorText);
}

ReadResult readRecord(const QByteArray &bytes, PageDocument &doc)
{
    const QString text = decodeFileText(bytes);
    const QStringList &names = recordFieldNames();

    std::vector<FieldRef> fields;
    fields.reserve(RecordValueCount);
    for (const QString &name : names)
        fields.push_back(*doc.field(name));

    // Everything is converted before anything is stored, so a refused file
    // leaves no trace in the document.
    std::vector<Staged> staged;
    staged.reserve(RecordValueCount);
    ValueScanner scanner(text);
    for (const FieldRef &f : fields) {
        QStringView value;
        if (scanner.next(value) != ValueScanner::Step::Value)
            return ReadResult::Refused;
        auto converted = convert(value, f.type());
        if (!converted)
            return ReadResult::Refused;
        staged.push_back(std::move(*converted));
    }
    if (std::get<QString>(staged.front()) != AppIdentText)
        return ReadResult::Refused;

    // In record order, so the second copy of HideScroll1..12 is the one that stays.
    for (std::size_t i = 0; i < fields.size(); ++i)
        commit(fields[i], staged[i]);
    return ReadResult::Ok;
}

ReadResult readRecordFile(const QString &path, PageDocument &doc)
{
    const std::optional<QByteArray> bytes = readProjectFile(path, nullptr);
    if (!bytes)
        return ReadResult::CannotOpen;
    return readRecord(*bytes, doc);
}

namespace {

QString projectRefusalText(const FileCheck &check)
{
    switch (check.refusal) {
    case FileRefusal::Missing: return QStringLiteral("no such file");
    case FileRefusal::TooLarge:
        return QStringLiteral("larger than %1 MB, not a project file").arg(ProjectFileLimit / (1024 * 1024));
    case FileRefusal::Unreadable: return QStringLiteral("cannot be read (") + check.systemReason + u')';
    case FileRefusal::Folder:
    case FileRefusal::Pipe:
    case FileRefusal::Device:
    case FileRefusal::Socket:
    case FileRefusal::OtherKind: return kindOfNonFile(check.refusal) + QStringLiteral(", not a project file");
    case FileRefusal::None: break;
    }
    return {};
}

} // namespace

QString projectFileProblem(const QString &path)
{
    QFile file;
    const FileCheck check = openRegularFile(file, path, ProjectFileLimit);
    if (!check.ok())
        return projectRefusalText(check);
    if (check.size == 0)
        return QStringLiteral("empty, not a project file");
    return {};
}

std::optional<QByteArray> readProjectFile(const QString &path, QString *reason)
{
    QFile file;
    FileCheck check = openRegularFile(file, path, ProjectFileLimit);
    if (check.ok()) {
        QByteArray bytes = file.read(check.size);
        // A file that grew since it was looked at is read on, to one byte
        // beyond the limit at most.
        while (file.error() == QFileDevice::NoError && bytes.size() <= ProjectFileLimit) {
            const QByteArray more = file.read(qMin<qint64>(1 << 20, ProjectFileLimit + 1 - bytes.size()));
            if (more.isEmpty())
                break;
            bytes += more;
        }
        if (file.error() != QFileDevice::NoError)
            check = {FileRefusal::Unreadable, 0, file.errorString()};
        else if (bytes.size() > ProjectFileLimit)
            check.refusal = FileRefusal::TooLarge;
        else
            return bytes;
    }
    if (reason)
        *reason = projectRefusalText(check);
    return std::nullopt;
}

} // namespace velmora
