#pragma once

// Saving a whole file safely, and saying why a save failed.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace velmora {

// Replaces the file at path by bytes, or leaves the file that was there
// exactly as it was. The bytes go to a temporary file that is flushed and
// synced before it takes the file's place, so a full disk or a failing device
// is noticed before anything is replaced. A device, named pipe, socket or
// folder of that name is never replaced. On failure returns false and, if
// errorText is given, puts there in plain words why (the caller names the file).
bool saveWholeFile(const QString &path, const QByteArray &bytes, QString *errorText);

// Pushes Qt's buffer to the system and the system's to the device. A small
// file lives only in buffers until then, so this is where a full disk shows;
// QSaveFile::commit() alone would rename a short temporary file into place.
// On failure returns false and, if reason is given, the system's words for it.
bool flushToDisk(QFileDevice &file, QString *reason);

// Why a save failed, in words for a message box ("Permission denied."); the
// caller names the file.
QString saveFailureReason(const QFileDevice &file);
// The same for a reason in the system's words ("No space left on device");
// an empty reason becomes a general one.
QString saveFailureSentence(QString reason);

} // namespace velmora
