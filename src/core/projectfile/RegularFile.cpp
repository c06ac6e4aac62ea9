/*
 * Converts file names between the system's bytes and QString, and checks or opens paths only when
 * they lead to a regular file. A byte that is not part of well-formed UTF-8 becomes the lone
 * surrogate 0xDC00 plus that byte, and turns back into the same byte before any system call. The
 * check and open functions classify a stat result by its mode and map errno into a FileCheck.
 * openRegularFile checks the path, then classifies the opened descriptor again before QFile takes
 * it over.
 */
#include "core/projectfile/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

constexpr char16_t FirstEscape = 0xDC80; // stands for the stray byte 0x80
constexpr char16_t LastEscape = 0xDCFF;  // ... and this one for 0xFF

// The length of the well-formed UTF-8 sequence at p (left bytes remain), or
// 0 when the byte there does not start one.
int sequenceLength(const uchar *p, qsizetype left)
{
    const uchar c = p[0];
    if (c < 0x80)
        return 1;
    // The length by the first byte, and the range of the second: the limits
    // leave out overlong forms, surrogates and values beyond U+10FFFF.
    int length = 0;
    uchar low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // The raised limits refuse overlong and surrogate forms: E0 A0 80 passes as length 3,
        // while E0 9F BF fails because 9F is below the low limit of A0.
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so the short-circuit keeps p[1] from being read past the end
    // when only the lead byte is left.
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

bool isEscape(QStringView name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    // A low surrogate after a high one is the second half of a real character (D800 DC80 is
    // U+10080), not an escape.
    return c >= FirstEscape && c <= LastEscape && (i == 0 || !name[i - 1].isHighSurrogate());
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

FileCheck refusal(FileRefusal why, const QString &reason = {}) { return {why, 0, reason}; }

FileCheck classify(const struct stat &st, qint64 maxBytes)
{
    if (S_ISREG(st.st_mode)) {
        const qint64 size = qint64(st.st_size);
        // A file over the limit still reports its size; with NoSizeLimit no size can exceed it.
        return {size > maxBytes ? FileRefusal::TooLarge : FileRefusal::None, size, {}};
    }
    if (S_ISDIR(st.st_mode))
        return refusal(FileRefusal::Folder);
    if (S_ISFIFO(st.st_mode))
        return refusal(FileRefusal::Pipe);
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return refusal(FileRefusal::Device);
    if (S_ISSOCK(st.st_mode))
        return refusal(FileRefusal::Socket);
    return refusal(FileRefusal::OtherKind);
}

FileCheck failedCall(int error)
{
    // ENOTDIR means a part of the path is not a folder, which is treated like a missing file.
    if (error == ENOENT || error == ENOTDIR)
        return refusal(FileRefusal::Missing);
    return refusal(FileRefusal::Unreadable, systemReason(error));
}

} // namespace

QString fileNameFromBytes(const QByteArray &bytes)
{
    // When Qt's own decoding round-trips to the same bytes, its result is kept as it is.
    QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) == bytes)
        return name;
    // Valid stretches decode as usual; every stray byte gets its escape.
    name.clear();
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype run = 0;
    // run marks the start of the valid stretch not yet appended. Example: 'a' FF 'b' gives "a",
    // U+DCFF, "b", since FF starts no sequence. Only bytes of 0x80 or more reach the escape, so
    // escapes stay in DC80..DCFF.
    for (qsizetype i = 0; i < size;) {
        if (const int length = sequenceLength(p + i, size - i)) {
            i += length;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + run, i - run);
        name += QChar(char16_t(0xDC00 + p[i]));
        run = ++i;
    }
    name += QString::fromUtf8(bytes.constData() + run, size - run);
    return name;
}

QByteArray fileNameBytes(const QString &name)
{
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscape(name, i))
            continue;
        bytes += QFile::encodeName(name.mid(run, i - run));
        // The escape's offset from 0xDC00 is the byte itself, so U+DCFF gives 0xFF.
        bytes += char(name[i].unicode() - 0xDC00);
        run = i + 1;
    }
    // With no escape in the name, it is encoded in one call.
    if (run == 0)
        return QFile::encodeName(name);
    return bytes + QFile::encodeName(name.mid(run));
}

bool qtHoldsFileName(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscape(name, i))
            return false;
    return true;
}

FileCheck checkRegularFile(const QString &path, qint64 maxBytes)
{
    const QByteArray native = fileNameBytes(path);
    // An empty name is refused as Missing without asking the system.
    if (native.isEmpty())
        return refusal(FileRefusal::Missing);
    struct stat st;
    // stat follows links, so a link is classified by what it leads to.
    if (::stat(native.constData(), &st) != 0)
        return failedCall(errno);
    return classify(st, maxBytes);
}

FileCheck openRegularFile(QFile &file, const QString &path, qint64 maxBytes)
{
    if (const FileCheck seen = checkRegularFile(path, maxBytes); !seen.ok())
        return seen;
    // Non-blocking, so that a pipe put in the file's place since the look
    // above does not wait for a writer; no terminal becomes ours either.
    const int fd = ::open(fileNameBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failedCall(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // errno is saved first because close may overwrite it.
        const int error = errno;
        ::close(fd);
        return failedCall(error);
    }
    const FileCheck opened = classify(st, maxBytes);
    if (!opened.ok()) {
        ::close(fd);
        return opened;
    }
    // Clearing O_NONBLOCK makes later reads wait as reads of a regular file usually do; if F_GETFL
    // fails, the flags stay as they are.
    if (const int flags = ::fcntl(fd, F_GETFL); flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // With AutoCloseHandle, the QFile closes the descriptor once it is open; until then this
    // function closes it itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refusal(FileRefusal::Unreadable, file.errorString());
    }
    return opened;
}

QString kindOfNonFile(FileRefusal refusal)
{
    switch (refusal) {
    case FileRefusal::Folder: return QStringLiteral("a folder");
    case FileRefusal::Pipe: return QStringLiteral("a named pipe");
    case FileRefusal::Device: return QStringLiteral("a device");
    case FileRefusal::Socket: return QStringLiteral("a socket");
    case FileRefusal::OtherKind: return QStringLiteral("a special file");
    case FileRefusal::None:
    case FileRefusal::Missing:
    case FileRefusal::TooLarge:
    case FileRefusal::Unreadable: break;
    }
    return {};
}

bool sameExistingFile(const QString &a, const QString &b)
{
    struct stat first, second;
    // Both paths must stat; if either fails the result is false.
    return ::stat(fileNameBytes(a).constData(), &first) == 0 && ::stat(fileNameBytes(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace velmora
