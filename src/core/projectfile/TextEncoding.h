#pragma once

// How the program's texts become bytes on disk and back.
//
// Pages are plain ASCII, so that every browser and server reads them the same
// way whatever encoding it assumes: every character beyond ASCII is written as
// an escape that the browser turns back into it, and nothing typed into a
// story is lost. Project files are Windows-1252 as long as every character
// fits and the bytes read back as the same text, and UTF-8 as a whole
// otherwise. When a file is read back, valid UTF-8 with at least one
// multi-byte sequence is taken as UTF-8 and anything else as Windows-1252.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace velmora {

// Whether Windows-1252 can hold every character of the text.
bool fitsWindows1252(QStringView text);

// Page text as plain ASCII; every other byte is the character itself. A
// character beyond ASCII becomes a decimal character reference ("&#233;",
// "&#128512;", one for each character), inside a STYLE element a CSS escape
// ("\E9 ") and inside a SCRIPT element a JavaScript one ("\u00E9"), since the
// browser reads no character references there. A lone surrogate half stands
// for U+FFFD.
QByteArray encodePageText(QStringView text);

// Project file text: Windows-1252 when every character fits and the bytes
// would not read back as UTF-8 ("Ã© and Â£"), else UTF-8; always
// decodeFileText(encodeProjectText(t)) == t for text without lone surrogates.
QByteArray encodeProjectText(QStringView text);

// Bytes of a file the program wrote (or an older 8-bit one) as text.
QString decodeFileText(const QByteArray &bytes);

} // namespace velmora
