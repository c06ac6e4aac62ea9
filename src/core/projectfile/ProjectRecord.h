#pragma once

// The project file (.vlm): one record of 598 values that holds the whole layout.
// Values are written by the type of their document field, separated by ",",
// and the record ends with CR LF. Reading is all or nothing: a file that is
// refused leaves the document exactly as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class PageDocument;

inline constexpr int RecordValueCount = 598;

// The document field of every value, in record order (598 names; the twelve
// HideScroll fields appear twice).
const QStringList &recordFieldNames();

// A single-precision value as the record writes it: 7 significant digits, no 0
// before the point, no trailing zeros or point ("1", ".75", "1.333333", "-.5").
QString recordSingleText(float value);

// The record of the document, encoded for the file (Windows-1252, or UTF-8
// when a character does not fit).
QByteArray recordBytes(PageDocument &doc);

// Writes the record through a temporary file, so a failed save leaves any
// earlier file untouched. On failure returns false and says why in errorText
// (the caller names the file).
bool writeRecordFile(const QString &path, PageDocument &doc, QString *errorText);

enum class ReadResult {
    Ok,         // every recorded field of the document now holds the file's value
    Refused,    // not a project file of this program, or damaged; document unchanged
    CannotOpen, // the file could not be opened at all; document unchanged
};

// Reads a record over the document. Refused when there are fewer than 598
// values, a value does not convert to its field's type, or the first value is
// not the identification text. Values after the 598th are ignored.
ReadResult readRecord(const QByteArray &bytes, PageDocument &doc);
ReadResult readRecordFile(const QString &path, PageDocument &doc);

// The largest project file the program reads. A real record is a few
// kilobytes plus its stories; this is far above any page a person lays out,
// so only what is no project file at all is refused for its size.
inline constexpr qint64 ProjectFileLimit = 64 * 1024 * 1024;

// Why the file at path cannot be opened as a project file, in words that
// follow its name: "no such file", "a folder, not a project file", "a named
// pipe, not a project file", "larger than 64 MB, not a project file", "empty,
// not a project file", "cannot be read (Permission denied)". Empty when it
// can be opened. Only a regular file is opened to find out.
QString projectFileProblem(const QString &path);

// The whole project file, read only when it is a regular file within
// ProjectFileLimit; otherwise nothing, with the reason in the words above.
// An empty file is read (and then refused as a record).
std::optional<QByteArray> readProjectFile(const QString &path, QString *reason);

} // namespace velmora
