#include "files/TextEncoding.h"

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
    if (auto whole = encodeWhole(text))
        return *whole;

    QByteArray out;
    out.reserve(text.size() + 64);
    forEachCodePoint(text, [&](char32_t c) {
        if (auto b = byteOf(c)) {
            out.append(*b);
        } else {
            out.append("&#");
            out.append(QByteArray::number(quint32(c)));
            out.append(';');
        }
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
