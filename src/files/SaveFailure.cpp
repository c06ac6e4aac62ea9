/*
 * Writes a whole file through QSaveFile, so the old file is replaced only after the write, the
 * flush, the fsync on Unix and the commit all succeed. Any failure becomes a single sentence for
 * the user.
 */
#include "files/SaveFailure.h"

#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace velmora {

QString saveFailureSentence(QString reason)
{
    // An empty reason or Qt's generic "Unknown error" gets the fixed sentence.
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("The file could not be written; the disk may be full or the folder "
                              "may not accept new files.");
    // For example, "no space left on device" becomes "No space left on device."; the early return
    // above keeps reason[0] valid.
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
    // EINVAL is not a failure: POSIX fsync returns it for files that cannot be synchronized.
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    return true;
}

bool saveWholeFile(const QString &path, const QByteArray &bytes, QString *errorText)
{
    QSaveFile file(path);
    QString reason;
    // Each failure keeps the errorString from the step that failed, so the sentence names the
    // first step that failed.
    const bool saved = [&] {
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
            || file.error() != QFileDevice::NoError) {
            reason = file.errorString();
            return false;
        }
        if (!flushToDisk(file, &reason))
            return false;
        if (!file.commit()) {
            reason = file.errorString();
            return false;
        }
        return true;
    }();
    // Not committed, the temporary file goes with the QSaveFile and the old
    // file stays as it was.
    if (!saved && errorText)
        *errorText = saveFailureSentence(reason);
    return saved;
}

QString saveFailureReason(const QFileDevice &file) { return saveFailureSentence(file.errorString()); }

} // namespace velmora
