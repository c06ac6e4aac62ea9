/*
 * Names, lists, writes and sets aside the recovery copies of one folder. A run's copy is named
 * from its start time, process id and run number. Listing keeps the files with the copy suffix,
 * newest first. Writing makes the folder and then hands the bytes to saveWholeFile. A damaged copy
 * is renamed into a "damaged" folder beside it, under a name not yet used there.
 */
#include "core/recovery/RecoveryFolder.h"

#include "core/projectfile/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

QString recoveryCopyName(qint64 processId, const QDateTime &started, int run)
{
    return QStringLiteral("page-") + started.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'-'
        + QString::number(processId) + u'-' + QString::number(run) + RecoveryCopySuffix;
}

QStringList recoveryCopiesIn(const QString &folder)
{
    // QDir::Time sorts by modification time, newest first; QDir::Hidden keeps copies whose names
    // begin with a dot.
    const QFileInfoList found = QDir(folder).entryInfoList({u'*' + RecoveryCopySuffix}, QDir::Files | QDir::Hidden,
                                                           QDir::Time);
    QStringList paths;
    for (const QFileInfo &file : found)
        paths << file.absoluteFilePath();
    return paths;
}

bool writeRecoveryFile(const QString &path, const QByteArray &bytes, QString *why)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (why)
            *why = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return saveWholeFile(path, bytes, why);
}

QString setDamagedCopyAside(const QString &path, QString *why)
{
    const QFileInfo copy(path);
    const QDir aside(copy.absoluteDir().filePath(QStringLiteral("damaged")));
    if (!QDir().mkpath(aside.path())) {
        if (why)
            *why = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(aside.path()));
        return {};
    }
    QString target = aside.filePath(copy.fileName());
    // Counts up from 2 until a name is free, so a taken name gives "<base>-2.recovery", then "-3".
    // A dangling symbolic link counts as taken, because exists() follows the link and would report
    // it as free.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = aside.filePath(copy.completeBaseName() + u'-' + QString::number(n) + u'.' + copy.suffix());
    QFile file(path);
    if (!file.rename(target)) {
        if (why)
            *why = saveFailureSentence(file.errorString());
        return {};
    }
    return target;
}

} // namespace velmora
