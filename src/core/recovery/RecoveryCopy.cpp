/*
 * Writes a RecoveryCopy as CR LF-ended lines: the version line, Written, Project, Selected,
 * Editor, a Record length followed by the raw record bytes, and a closing Check line holding a
 * SHA-256 hex sum of everything before it. Reading goes the other way. readRecoveryCopy tests the
 * first line, finds the last check line and verifies the sum. readFields then walks the fields in
 * their fixed order with LineReader. Finally the record is read into a throwaway PageDocument to
 * prove the program can load it. Texts are base64 of UTF-16LE, so every code unit survives.
 */
#include "core/recovery/RecoveryCopy.h"

#include "core/document/PageDocument.h"
#include "core/projectfile/ProjectRecord.h"

#include <QCryptographicHash>

#include <memory>

namespace velmora {

namespace {

const QByteArray FirstLine = QByteArrayLiteral("Velmora DTP recovery copy 1");
// The stem tells a copy from another version of the program apart from a file that is no recovery
// copy at all.
const QByteArray FirstLineStem = QByteArrayLiteral("Velmora DTP recovery copy ");
const QByteArray CheckKey = QByteArrayLiteral("Check ");
constexpr char LineEnd[] = "\r\n";

QByteArray checkSum(QByteArrayView bytes)
{
    // toHex gives 64 lowercase hex characters, compared as bytes when the copy is read.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// UTF-16 little-endian whatever the machine, so that every code unit (a lone
// surrogate too) comes back as it was.
QByteArray encodeText(const QString &text)
{
    QByteArray units;
    units.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Low byte first: 'é' (U+00E9) becomes E9 00.
        units.append(char(c.unicode() & 0xff));
        units.append(char(c.unicode() >> 8));
    }
    return units.toBase64();
}

std::optional<QString> decodeText(const QByteArray &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    // Invalid base64 is refused, and an odd byte count cannot hold whole code units.
    if (!decoded || decoded.decoded.size() % 2 != 0)
        return std::nullopt;
    const QByteArray &units = decoded.decoded;
    QString text(units.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uchar(units[2 * i]) | uchar(units[2 * i + 1]) << 8));
    return text;
}

// Reads the copy's lines from the front.
class LineReader
{
public:
    explicit LineReader(QByteArrayView bytes) : m_bytes(bytes) {}

    // The next line without its CR LF; nothing when no CR LF ends it.
    std::optional<QByteArrayView> line()
    {
        const qsizetype end = m_bytes.indexOf(QByteArrayView(LineEnd), m_pos);
        if (end < 0)
            return std::nullopt;
        const QByteArrayView found = m_bytes.sliced(m_pos, end - m_pos);
        // Steps over the two bytes of CR LF.
        m_pos = end + 2;
        return found;
    }

    // The value of the next line when it is "key value".
    std::optional<QByteArray> value(const char *key)
    {
        const auto next = line();
        const QByteArrayView prefix(key);
        // The key must be followed by a space: with the key "Selected", "Selected 3" yields "3",
        // while "Selected3" or a bare "Selected" are refused.
        if (!next || !next->startsWith(prefix) || next->size() <= prefix.size() || next->at(prefix.size()) != ' ')
            return std::nullopt;
        return next->sliced(prefix.size() + 1).toByteArray();
    }

    // The next count bytes as they are.
    std::optional<QByteArray> bytes(qsizetype count)
    {
        // Compared against what is left rather than m_pos + count, so a huge count cannot
        // overflow.
        if (count < 0 || count > m_bytes.size() - m_pos)
            return std::nullopt;
        const QByteArray taken = m_bytes.sliced(m_pos, count).toByteArray();
        m_pos += count;
        return taken;
    }

    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

std::optional<int> number(const std::optional<QByteArray> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int n = text->toInt(&ok);
    // Written without signs or leading zeros; anything else was not written here.
    if (!ok || QByteArray::number(n) != *text)
        return std::nullopt;
    return n;
}

bool fail(QString *problem, const char *why)
{
    if (problem)
        *problem = QString::fromLatin1(why);
    return false;
}

// The fields between the first line and the check line.
bool readFields(QByteArrayView body, RecoveryCopy &copy, QString *problem)
{
    LineReader r(body);
    // The values are read in a fixed order; a missing or extra line shifts the rest, which then
    // fail their keys.
    r.line(); // the first line, checked already
    const auto written = r.value("Written");
    // A missing or unparsable date leaves an invalid QDateTime, which is refused below.
    copy.written = written ? QDateTime::fromString(QString::fromLatin1(*written), Qt::ISODateWithMs) : QDateTime();
    const auto project = r.value("Project");
    const auto name = project ? decodeText(*project) : std::nullopt;
    const auto selected = number(r.value("Selected"));
    const auto editor = r.value("Editor");
    std::optional<QString> editorText;
    // "-" means no editor text, and "+" followed by base64 means text; anything else leaves
    // editorRead false.
    bool editorRead = editor && *editor == "-";
    if (editor && editor->startsWith('+')) {
        editorText = decodeText(editor->mid(1));
        editorRead = editorText.has_value();
    }
    const auto length = number(r.value("Record"));
    // The record is taken by its length, not by lines, since it may hold CR LF itself; atEnd below
    // refuses anything after it.
    const auto record = length ? r.bytes(*length) : std::nullopt;
    if (!copy.written.isValid() || !name || !selected || *selected < 0 || *selected > LastImageSlot || !editorRead
        || !record || !r.atEnd())
        return fail(problem, "is damaged: its parts are not where a recovery copy has them");
    copy.project = *name;
    copy.selectedSlot = *selected;
    copy.editorText = editorText;
    copy.record = *record;
    return true;
}

} // namespace

QByteArray recoveryCopyBytes(const RecoveryCopy &copy)
{
    QByteArray out;
    // Base64 of UTF-16 takes about 2.67 bytes per code unit, so 3 per unit plus 512 for the other
    // lines is enough.
    out.reserve(copy.record.size() + (copy.editorText ? copy.editorText->size() * 3 : 0) + 512);
    out += FirstLine + LineEnd;
    out += "Written " + copy.written.toUTC().toString(Qt::ISODateWithMs).toLatin1() + LineEnd;
    out += "Project " + encodeText(copy.project) + LineEnd;
    out += "Selected " + QByteArray::number(copy.selectedSlot) + LineEnd;
    out += "Editor " + (copy.editorText ? '+' + encodeText(*copy.editorText) : QByteArray("-")) + LineEnd;
    out += "Record " + QByteArray::number(copy.record.size()) + LineEnd;
    out += copy.record;
    // The sum covers every byte written before the check key.
    out += CheckKey + checkSum(out) + LineEnd;
    return out;
}

std::optional<RecoveryCopy> readRecoveryCopy(const QByteArray &bytes, QString *problem)
{
    const auto refuse = [problem](const char *why) {
        fail(problem, why);
        return std::nullopt;
    };
    if (bytes.isEmpty())
        return refuse("is empty");
    const qsizetype firstEnd = bytes.indexOf(LineEnd);
    const QByteArrayView first = firstEnd < 0 ? QByteArrayView(bytes) : QByteArrayView(bytes).first(firstEnd);
    if (first != FirstLine) {
        // Example: a file holding only "Velmora DTP rec" has no CR LF and is a prefix of the first
        // line, so it is cut short. "Velmora DTP recovery copy 2" followed by CR LF is another
        // version.
        if (firstEnd < 0 && FirstLine.startsWith(first.toByteArray()))
            return refuse("is cut short");
        if (first.startsWith(FirstLineStem) && firstEnd >= 0)
            return refuse("was written by another version of the program");
        return refuse("is not a recovery copy of this program");
    }
    // The check line ends the file; a copy cut short has lost it.
    const qsizetype checkStart = bytes.lastIndexOf(QByteArray(LineEnd) + CheckKey);
    // lastIndexOf returns -1 when no check line exists, which is below firstEnd.
    if (!bytes.endsWith(LineEnd) || checkStart < firstEnd)
        return refuse("is cut short");
    // The body keeps the CR LF that comes before "Check ", as the sum was taken over it.
    const QByteArrayView body = QByteArrayView(bytes).first(checkStart + 2);
    const QByteArrayView check = QByteArrayView(bytes).sliced(body.size() + CheckKey.size());
    // chopped(2) drops the final CR LF before the sum is compared.
    if (check.chopped(2) != checkSum(body))
        return refuse("is damaged: it fails its check sum");
    RecoveryCopy copy;
    if (!readFields(body, copy, problem))
        return std::nullopt;
    // Only the read's outcome matters; the document is discarded and only the copy is returned.
    auto trial = std::make_unique<PageDocument>();
    applyStartValues(*trial);
    if (readRecord(copy.record, *trial) != ReadResult::Ok)
        return refuse("holds a project record the program cannot read");
    return copy;
}

} // namespace velmora
