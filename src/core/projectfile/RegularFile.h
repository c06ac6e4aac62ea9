#pragma once

// Paths that come from outside the program (a project file named on the
// command line, handed over, or chosen; a picture named in a project) may
// name anything: a named pipe, which blocks whoever opens it until a writer
// comes; a device such as /dev/zero, which never ends; a file far larger
// than anything the program reads. Such paths are recognised before they are
// opened and refused; only regular files are ever opened.
//
// File names are held as the system gave their bytes: a name that is not
// valid UTF-8 keeps each stray byte as a lone surrogate (U+DC80 to U+DCFF),
// and every file operation here turns it back into that byte, so the name
// reaches the system unchanged.

#include <QByteArray>
#include <QString>

#include <limits>

class QFile;

namespace velmora {

// A file name from the bytes the system gave (argv, a folder listing).
QString fileNameFromBytes(const QByteArray &bytes);
// The bytes of a file name for the system; the inverse of fileNameFromBytes.
QByteArray fileNameBytes(const QString &name);
// True when Qt's own file classes reach the file of this name (they encode
// names as UTF-8 and would change a stray byte).
bool qtHoldsFileName(const QString &name);

inline constexpr qint64 NoSizeLimit = std::numeric_limits<qint64>::max();

// What stands at a path, or why a file there is not read.
enum class FileRefusal {
    None,       // a regular file within the size limit
    Missing,    // nothing there (or a folder on the way is missing)
    Folder,
    Pipe,       // a named pipe (FIFO)
    Device,     // a character or block device
    Socket,
    OtherKind,  // anything else that is not a regular file
    TooLarge,   // a regular file larger than the limit
    Unreadable, // the system refused (permission, a loop of links, ...)
};

struct FileCheck {
    FileRefusal refusal = FileRefusal::None;
    qint64 size = 0;      // of a regular file
    QString systemReason; // the system's words when refusal is Unreadable
    bool ok() const { return refusal == FileRefusal::None; }
};

// Looks at the path (following links) without opening anything.
FileCheck checkRegularFile(const QString &path, qint64 maxBytes = NoSizeLimit);

// Opens file read-only on the regular file at path, at most maxBytes long.
// Anything else is refused before it is opened; what is opened is checked
// again, so a pipe put in the file's place in between is not read either.
FileCheck openRegularFile(QFile &file, const QString &path, qint64 maxBytes = NoSizeLimit);

// "a folder", "a named pipe", "a device", "a socket", "a special file": what
// stands at a path that is not a regular file; empty for the other refusals.
QString kindOfNonFile(FileRefusal refusal);

// True when the existing paths a and b are one file (the same device and
// inode), whatever names, links or mounts lead to it.
bool sameExistingFile(const QString &a, const QString &b);

} // namespace velmora
