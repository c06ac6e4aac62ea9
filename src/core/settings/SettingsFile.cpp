#include "core/settings/SettingsFile.h"

#include "core/settings/StartupSettings.h"

#include "core/projectfile/SafeSave.h"

#include <QFileDevice>
#include <QIODevice>
#include <QStringList>

#include <optional>

namespace velmora {

namespace {

// Top-level keys stand in this section, as in Qt's own files.
const QString GeneralSection = QStringLiteral("General");

QString &lastFailure()
{
    static QString text;
    return text;
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - 'A' + 10;
    return -1;
}

bool isHexDigit(QChar c) { return hexValue(c) >= 0; }

bool isPlainKeyChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'_' || c == u'-' || c == u'.';
}

// Qt's key escaping: "/" inside a section becomes "\", anything unusual "%XX"
// or "%UXXXX".
QString escapedKey(QStringView key)
{
    QString out;
    for (QChar c : key) {
        if (c == u'/')
            out += u'\\';
        else if (isPlainKeyChar(c))
            out += c;
        else if (c.unicode() <= 0xFF)
            out += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            out += QStringLiteral("%U") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    }
    return out;
}

QString unescapedKey(QStringView key)
{
    QString out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (c == u'\\') {
            out += u'/';
        } else if (c == u'%' && i + 5 < key.size() && key[i + 1] == u'U') {
            bool ok = false;
            const ushort code = key.sliced(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 5;
            } else {
                out += c;
            }
        } else if (c == u'%' && i + 2 < key.size()) {
            bool ok = false;
            const ushort code = key.sliced(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// A value between double quotes with Qt's escapes. A leading "@" is doubled,
// since Qt reads "@..." as a typed value.
QString quotedValue(QString value)
{
    if (value.startsWith(u'@'))
        value.prepend(u'@');
    QString out = QStringLiteral("\"");
    bool afterHexEscape = false;
    for (QChar c : value) {
        const bool wasHexEscape = afterHexEscape;
        afterHexEscape = false;
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); continue;
        case '"': out += QStringLiteral("\\\""); continue;
        case '\n': out += QStringLiteral("\\n"); continue;
        case '\r': out += QStringLiteral("\\r"); continue;
        case '\t': out += QStringLiteral("\\t"); continue;
        default: break;
        }
        // A hex escape runs on over every hex digit, so a digit right after
        // one is escaped as well.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (wasHexEscape && isHexDigit(c))) {
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16);
            afterHexEscape = true;
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

// A value as it stands after "=": quoted parts keep everything, escapes are
// read as Qt writes them, and commas are part of the text. The blanks and
// tabs at either end of the line are not.
QString unescapedValue(QStringView raw)
{
    while (!raw.isEmpty() && (raw.front() == u' ' || raw.front() == u'\t'))
        raw = raw.sliced(1);
    while (!raw.isEmpty() && (raw.back() == u' ' || raw.back() == u'\t'))
        raw.chop(1);

    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'"')
            continue;
        if (c != u'\\' || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        const QChar e = raw[++i];
        switch (e.unicode()) {
        case 'a': out += u'\a'; break;
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'v': out += u'\v'; break;
        case 'x': {
            uint code = 0;
            while (i + 1 < raw.size() && isHexDigit(raw[i + 1]))
                code = (code << 4) + uint(hexValue(raw[++i]));
            out += QChar(char16_t(code));
            break;
        }
        default:
            if (e >= u'0' && e <= u'7') {
                uint code = e.unicode() - '0';
                while (i + 1 < raw.size() && raw[i + 1] >= u'0' && raw[i + 1] <= u'7')
                    code = (code << 3) + (raw[++i].unicode() - '0');
                out += QChar(char16_t(code));
            } else {
                out += e; // \\ \" \' \? \, \; and anything else stand for themselves
            }
            break;
        }
    }
    return out;
}

// Qt marks typed values with a leading "@" ("@@" for a text that begins with
// one). Only texts are stored here; nothing when the value stands for none.
std::optional<QString> textOfTypedValue(QString value)
{
    if (!value.startsWith(u'@'))
        return value;
    if (value.startsWith(QStringLiteral("@@")))
        return value.mid(1);
    if (value == QStringLiteral("@Invalid()"))
        return std::nullopt;
    for (const QString &type : {QStringLiteral("@String("), QStringLiteral("@ByteArray(")})
        if (value.startsWith(type) && value.endsWith(u')'))
            return value.mid(type.size(), value.size() - type.size() - 1);
    return value;
}

// Only the program's own settings are taken in, so that whatever else a
// damaged file holds is neither kept nor written back.
bool readFromDevice(QIODevice &device, QSettings::SettingsMap &map)
{
    map = readSettingsFileText(device.readAll());
    for (auto it = map.begin(); it != map.end();)
        it = isValidSetting(it.key(), it.value().toString()) ? std::next(it) : map.erase(it);
    return true;
}

bool writeToDevice(QIODevice &device, const QSettings::SettingsMap &map)
{
    lastFailure().clear();
    const QByteArray bytes = settingsFileText(map);
    if (device.write(bytes) != bytes.size()) {
        lastFailure() = device.errorString();
        return false;
    }
    // QSettings renames its temporary file into place once this returns true;
    // a full disk must show before that.
    if (auto *file = qobject_cast<QFileDevice *>(&device)) {
        QString reason;
        if (!flushToDisk(*file, &reason)) {
            lastFailure() = reason;
            return false;
        }
    }
    return true;
}

} // namespace

QByteArray settingsFileText(const QSettings::SettingsMap &map)
{
    // Sections in the order of their first key, keys sorted within them.
    QStringList sections;
    QMap<QString, QStringList> lines;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!it.value().isValid())
            continue;
        const QString &key = it.key();
        const qsizetype slash = key.indexOf(u'/');
        const QString section = slash < 0 ? GeneralSection : key.left(slash);
        const QString name = slash < 0 ? key : key.mid(slash + 1);
        if (!lines.contains(section))
            sections << section;
        lines[section] << escapedKey(name) + u'=' + quotedValue(it.value().toString());
    }
    QString text;
    for (const QString &section : sections) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += u'[' + escapedKey(section) + QStringLiteral("]\r\n");
        for (const QString &line : lines[section])
            text += line + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QSettings::SettingsMap readSettingsFileText(const QByteArray &bytes)
{
    QSettings::SettingsMap map;
    QString section;
    // The keys under a section header that is no text are no text either.
    bool sectionReadable = true;
    for (const QByteArray &bytesOfLine : bytes.split('\n')) {
        const bool readable = QByteArrayView(bytesOfLine).isValidUtf8();
        const QString text = readable ? QString::fromUtf8(bytesOfLine) : QString();
        QStringView line(text);
        if (line.endsWith(u'\r'))
            line.chop(1);
        while (!line.isEmpty() && (line.front() == u' ' || line.front() == u'\t'))
            line = line.sliced(1);
        if (!readable) {
            if (bytesOfLine.trimmed().startsWith('['))
                sectionReadable = false;
            continue;
        }
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            section = unescapedKey(line.sliced(1, (close < 0 ? line.size() : close) - 1).trimmed());
            if (section.compare(GeneralSection, Qt::CaseInsensitive) == 0)
                section.clear();
            sectionReadable = true;
            continue;
        }
        if (!sectionReadable)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = unescapedKey(line.first(eq).trimmed());
        if (key.isEmpty())
            continue;
        if (const auto value = textOfTypedValue(unescapedValue(line.sliced(eq + 1))))
            map.insert(section.isEmpty() ? key : section + u'/' + key, *value);
    }
    return map;
}

QSettings::Format settingsFileFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), readFromDevice, writeToDevice);
    return format;
}

QString lastSettingsWriteFailure() { return lastFailure(); }

} // namespace velmora
