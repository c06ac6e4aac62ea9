#include "core/projectfile/SafeSave.h"

#include "core/projectfile/RegularFile.h"

#include <QRandomGenerator>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmora {

QString saveFailureSentence(QString reason)
{
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("The file could not be written; the disk may be full or the folder "
                              "may not accept new files.");
    if (!reason.endsWith(u'.'))
        reason += u'.';
    reason[0] = reason[0].toUpper();
    return reason;
}

bool flushToDisk(QFileDevice &file, QString *reason)
{
    auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    return true;
}

namespace {

// Writes path through QSaveFile; on failure reason holds the system's words.
bool writeThroughSaveFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    if (!flushToDisk(file, reason))
        return false;
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    // Not committed, the temporary file goes with the QSaveFile and the old
    // file stays as it was.
    return true;
}

#ifdef Q_OS_UNIX
// Qt's file classes encode names as UTF-8 and cannot reach a name that holds
// a stray byte. Such a file is written under a name Qt reaches, in the same
// folder and through QSaveFile as always; that file then takes the real
// name by one rename, which replaces an old file in one step as QSaveFile's
// own commit does.
bool saveUnderForeignName(const QString &path, const QByteArray &bytes, QString *reason)
{
    const QByteArray native = fileNameBytes(path);
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash);
    const QByteArray name = native.mid(slash + 1);
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The folder as Qt can name it: by its own name, or else by the descriptor.
    const QString folderName = fileNameFromBytes(folder);
    const QString qtFolder = qtHoldsFileName(folderName) ? folderName : QStringLiteral("/proc/self/fd/%1").arg(dir);
    QByteArray staging;
    for (int attempt = 0; attempt < 100 && staging.isEmpty(); ++attempt) {
        const QByteArray candidate = ".velmora-save-" + QByteArray::number(quint64(::getpid())) + '-'
            + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        struct stat st;
        if (::fstatat(dir, candidate.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            staging = candidate;
    }
    bool saved = !staging.isEmpty()
        && writeThroughSaveFile(qtFolder + u'/' + QString::fromLatin1(staging), bytes, reason);
    if (saved) {
        // An old file keeps its permissions, as QSaveFile keeps them.
        struct stat old;
        if (::fstatat(dir, name.constData(), &old, 0) == 0)
            ::fchmodat(dir, staging.constData(), old.st_mode & 07777, 0);
        if (::renameat(dir, staging.constData(), dir, name.constData()) != 0) {
            *reason = QString::fromLocal8Bit(std::strerror(errno));
            ::unlinkat(dir, staging.constData(), 0);
            saved = false;
        }
    }
    ::close(dir);
    return saved;
}
#endif

} // namespace

bool saveWholeFile(const QString &path, const QByteArray &bytes, QString *errorText)
{
    const auto fail = [&](const QString &reason) {
        if (errorText)
            *errorText = saveFailureSentence(reason);
        return false;
    };
    // QSaveFile would rename its file over whatever has the name: a device
    // (even /dev/null), a named pipe or a socket would be replaced by a file.
    const QString kind = kindOfNonFile(checkRegularFile(path).refusal);
    if (!kind.isEmpty())
        return fail(QStringLiteral("It is %1, not a file, and was left as it is").arg(kind));
    QString reason;
#ifdef Q_OS_UNIX
    if (!qtHoldsFileName(path))
        return saveUnderForeignName(path, bytes, &reason) || fail(reason);
#endif
    return writeThroughSaveFile(path, bytes, &reason) || fail(reason);
}

QString saveFailureReason(const QFileDevice &file) { return saveFailureSentence(file.errorString()); }

} // namespace velmora
