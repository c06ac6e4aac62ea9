#pragma once

// "Recover Unsaved Page": at start, the recovery copies that runs which did
// not end normally left behind are offered, the most recent first. Recover
// opens the page as Open File would (caption, panels, pictures), with the
// selected box and the story editor's text as they were, and leaves it
// unsaved: the project file it came from is not touched until the user saves.
// Discard removes the copy and offers the next one; Later keeps this copy and
// the older ones for the next start. A damaged copy is never opened, not even
// in part: the user is told, and it is kept aside.

#include <QDateTime>
#include <QString>

namespace velmora {

class MainWindow;
class RecoveryKeeper;
struct RecoveryCopy;

inline const QString RecoverTitle = QStringLiteral("Recover Unsaved Page");

// "Recover the unsaved page from <date and time>?" for a copy written then.
QString recoverQuestion(const QDateTime &written);

// Offers every copy in the recovery folder in turn, until one is recovered
// or the user says Later.
void offerRecoveryCopies(MainWindow &mdi, RecoveryKeeper &keeper);

// Puts the page of a copy read from path on the canvas, as described above.
void recoverPage(MainWindow &mdi, RecoveryKeeper &keeper, const QString &path, const RecoveryCopy &copy);

} // namespace velmora
