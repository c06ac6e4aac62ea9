#include "core/projectfile/TextEncoding.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace velmora {

namespace {

constexpr const char *Cp1252 = "windows-1252";

// Windows-1252 differs from Latin-1 only in the bytes 0x80..0x9F. Their
// characters are taken from Qt's own decoder once, so the per-character path
// below agrees with the whole-text encoder and with reading.
const QHash<char32_t, char> &upperControlBytes()
{
    static const QHash<char32_t, char> table = [] {
        QHash<char32_t, char> h;
        QByteArray bytes;
        for (int b = 0x80; b <= 0x9F; ++b)
            bytes.append(char(b));
        QStringDecoder decoder(Cp1252, QStringConverter::Flag::Stateless);
        const QString chars = decoder.isValid() ? decoder.decode(bytes) : QString();
        if (!decoder.hasError() && chars.size() == bytes.size()) {
            for (qsizetype i = 0; i < chars.size(); ++i)
                if (chars[i] != QChar::ReplacementCharacter)
                    h.insert(chars[i].unicode(), bytes[i]);
        }
        return h;
    }();
    return table;
}

// The Windows-1252 byte of one character, or nothing.
std::optional<char> byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    const auto &table = upperControlBytes();
    if (auto it = table.constFind(c); it != table.cend())
        return *it;
    return std::nullopt;
}

// Calls f for every character of the text; a lone half of a surrogate pair
// stands for nothing and is passed on as the replacement character.
template <typename F>
void forEachCodePoint(QStringView text, F f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = QChar::ReplacementCharacter;
        }
        f(c);
    }
}

// How a character beyond ASCII is spelled where it stands in a page. In text
// and attribute values the browser reads a numeric character reference; the
// contents of a STYLE or SCRIPT element are handed on as they stand, so there
// the character is spelled the way CSS or JavaScript reads it.
enum class PageSpelling { Html, Css, Script };

void appendHex(QByteArray &out, uint value, int minDigits)
{
    out.append(QByteArray::number(value, 16).toUpper().rightJustified(minDigits, '0'));
}

void appendEscaped(QByteArray &out, char32_t c, PageSpelling spelling)
{
    switch (spelling) {
    case PageSpelling::Html:
        out.append("&#");
        out.append(QByteArray::number(quint32(c)));
        out.append(';');
        return;
    case PageSpelling::Css:
        // The blank ends the escape and is not part of the text, so a hex
        // digit or a blank after it reads as itself.
        out.append('\\');
        appendHex(out, uint(c), 1);
        out.append(' ');
        return;
    case PageSpelling::Script:
        // UTF-16 units, the one form that string literals, regular
        // expressions and older engines all read.
        for (char16_t unit : QChar::fromUcs4(c)) {
            out.append("\\u");
            appendHex(out, unit, 4);
        }
        return;
    }
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool isTagSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// What follows the start tag of an element, up to its end tag.
enum class ElementContent {
    Markup,     // ordinary: tags, comments and text
    Style,      // CSS
    Script,     // JavaScript
    Text,       // text without tags (TITLE, TEXTAREA, XMP, ...)
    RestIsText, // PLAINTEXT: everything to the end of the page
};

ElementContent contentOf(QStringView tagName)
{
    auto is = [&](const char *name) { return tagName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("style"))
        return ElementContent::Style;
    if (is("script"))
        return ElementContent::Script;
    if (is("plaintext"))
        return ElementContent::RestIsText;
    for (const char *name : {"title", "textarea", "xmp", "iframe", "noembed", "noframes", "noscript"})
        if (is(name))
            return ElementContent::Text;
    return ElementContent::Markup;
}

// Where the tag whose name ends at `from` ends: after its ">", passing over
// quoted attribute values; the end of the text when it has none.
qsizetype endOfTag(QStringView text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'>')
            return i + 1;
        ++i;
        if (c != u'=')
            continue;
        while (i < text.size() && isTagSpace(text[i]))
            ++i;
        if (i < text.size() && (text[i] == u'"' || text[i] == u'\'')) {
            const qsizetype close = text.indexOf(text[i], i + 1);
            if (close < 0)
                return text.size();
            i = close + 1;
        }
    }
    return text.size();
}

// Where the end tag of the element `name` starts, looking from `from`; the end
// of the text when there is none.
qsizetype endTagOf(QStringView text, QStringView name, qsizetype from)
{
    for (qsizetype i = text.indexOf(u"</", from); i >= 0; i = text.indexOf(u"</", i + 2)) {
        const qsizetype after = i + 2 + name.size();
        if (after < text.size()
            && text.sliced(i + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0
            && (isTagSpace(text[after]) || text[after] == u'/' || text[after] == u'>'))
            return i;
    }
    return text.size();
}

// Calls f for each part of the page in turn, with the spelling its characters
// need. Follows the browser's reading of markup only as far as needed to
// tell the contents of STYLE and SCRIPT elements from the rest.
template <typename F>
void forEachPagePart(QStringView text, F f)
{
    qsizetype i = 0;
    auto takeUpTo = [&](qsizetype end, PageSpelling spelling) {
        if (end > i)
            f(text.sliced(i, end - i), spelling);
        i = end;
    };
    while (i < text.size()) {
        const qsizetype lt = text.indexOf(u'<', i);
        if (lt < 0) {
            takeUpTo(text.size(), PageSpelling::Html);
            break;
        }
        takeUpTo(lt, PageSpelling::Html);
        if (text.sliced(i).startsWith(u"<!--")) {
            const qsizetype close = text.indexOf(u"-->", i + 4);
            takeUpTo(close < 0 ? text.size() : close + 3, PageSpelling::Html);
            continue;
        }
        const bool endTag = i + 1 < text.size() && text[i + 1] == u'/';
        const qsizetype nameStart = i + (endTag ? 2 : 1);
        if (nameStart >= text.size() || !isAsciiLetter(text[nameStart])) {
            takeUpTo(i + 1, PageSpelling::Html);
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < text.size() && !isTagSpace(text[nameEnd]) && text[nameEnd] != u'/'
               && text[nameEnd] != u'>')
            ++nameEnd;
        const QStringView name = text.sliced(nameStart, nameEnd - nameStart);
        takeUpTo(endOfTag(text, nameEnd), PageSpelling::Html);
        if (endTag)
            continue;
        switch (contentOf(name)) {
        case ElementContent::Markup: break;
        case ElementContent::Style: takeUpTo(endTagOf(text, name, i), PageSpelling::Css); break;
        case ElementContent::Script: takeUpTo(endTagOf(text, name, i), PageSpelling::Script); break;
        case ElementContent::Text: takeUpTo(endTagOf(text, name, i), PageSpelling::Html); break;
        case ElementContent::RestIsText: takeUpTo(text.size(), PageSpelling::Html); break;
        }
    }
}

// The whole text in Windows-1252, or nothing when a character does not fit.
std::optional<QByteArray> encodeWhole(QStringView text)
{
    QStringEncoder encoder(Cp1252, QStringConverter::Flag::Stateless);
    if (encoder.isValid()) {
        QByteArray bytes = encoder.encode(text);
        if (encoder.hasError())
            return std::nullopt;
        return bytes;
    }
    // A Qt built without the codec: the same result one character at a time.
    QByteArray bytes;
    bool fits = true;
    forEachCodePoint(text, [&](char32_t c) {
        if (auto b = byteOf(c))
            bytes.append(*b);
        else
            fits = false;
    });
    if (!fits)
        return std::nullopt;
    return bytes;
}

bool hasHighByte(const QByteArray &bytes)
{
    for (char b : bytes)
        if (uchar(b) >= 0x80)
            return true;
    return false;
}

} // namespace

bool fitsWindows1252(QStringView text)
{
    return encodeWhole(text).has_value();
}

QByteArray encodePageText(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 64);
    forEachPagePart(text, [&](QStringView part, PageSpelling spelling) {
        forEachCodePoint(part, [&](char32_t c) {
            if (c < 0x80)
                out.append(char(c));
            else
                appendEscaped(out, c, spelling);
        });
    });
    return out;
}

QByteArray encodeProjectText(QStringView text)
{
    // Windows-1252 bytes that happen to form valid UTF-8 ("Ã©" is C3 A9) would
    // be read back as other text; such a file is written in UTF-8 instead.
    if (auto whole = encodeWhole(text); whole && decodeFileText(*whole) == text)
        return *whole;
    return text.toUtf8();
}

QString decodeFileText(const QByteArray &bytes)
{
    if (!hasHighByte(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252(Cp1252, QStringConverter::Flag::Stateless);
    if (!cp1252.isValid())
        return QString::fromLatin1(bytes);
    return cp1252.decode(bytes);
}

} // namespace velmora
