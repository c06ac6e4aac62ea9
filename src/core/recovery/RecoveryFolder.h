#pragma once

// The folder of recovery copies ("recovery" in the user's data folder). A
// run of the program keeps at most one copy there, under a name of its own,
// while its page has unsaved changes, and removes it when it ends normally.
// So what the folder holds when the program starts is what runs that did not
// end normally left behind, or what the user chose to recover later. Damaged
// copies are kept aside in "damaged" beneath it, never opened and never
// offered again.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace velmora {

inline const QString RecoveryCopySuffix = QStringLiteral(".recovery");

// A name for the copy of a run: the process, the time it started and which
// of the process's runs it is (the program has one; tests have many)
// ("page-20250312-140507-4242-1.recovery").
QString recoveryCopyName(qint64 processId, const QDateTime &started, int run);

// The copies in folder, as full paths, the most recently written first.
QStringList recoveryCopiesIn(const QString &folder);

// Writes the copy at path whole, through QSaveFile, making its folder first:
// the file that was there stays until the new one has taken its place. False,
// with the reason in a sentence, when it cannot be written.
bool writeRecoveryFile(const QString &path, const QByteArray &bytes, QString *why);

// Moves the copy at path into "damaged" beside it, under a name not in use
// there. Returns where it went; empty, with the reason, when it stayed.
QString setDamagedCopyAside(const QString &path, QString *why);

} // namespace velmora
