#pragma once

// Keeps the recovery copy of a page with unsaved changes. It follows the
// page's announced changes: the first change since the page was started,
// opened, saved or last copied starts a two-second wait, and when it ends the
// page as it is then (every change made in the meantime included) is copied.
// So a change is in the copy at most two seconds after it was made, however
// long the user goes on changing things, and nothing is written while nothing
// changes.
//
// The copy is made on the window's thread (the document is read there
// only) and handed to a writer thread of its own, which puts it on the disk
// through QSaveFile; the disk's sync, which can take many milliseconds, never
// holds up the window. The writer takes writes and removals in the order
// they were made. A copy that cannot be written is logged once, never shown,
// and tried again after the next change.
//
// A Save, New or Open leaves the page without unsaved changes: the copy goes.
// So does a normal end of the program. What a run that did not end normally
// left is offered at the next start (RecoveryOffer.cpp).

#include "core/recovery/RecoveryCopy.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <optional>

namespace velmora {

class WindowContext;
struct PageChange;

class RecoveryKeeper : public QObject
{
    Q_OBJECT
public:
    explicit RecoveryKeeper(WindowContext &ctx, QObject *parent = nullptr);
    ~RecoveryKeeper() override;

    // The longest a change waits before it is in the copy.
    static constexpr int WriteDelayMs = 2000;

    // Begins keeping copies, in folder. Only the instance that holds the
    // instance lock does: a second start that closes itself never writes or
    // removes a copy. The page as it is now has no unsaved changes.
    void start(const QString &folder);
    bool isKeeping() const { return m_keeping; }
    // This run's copy, named for the process and the time it started.
    QString copyPath() const { return m_path; }

    // The page has no unsaved changes any more (it was saved, or New or Open
    // replaced it): the copy is removed.
    void pageClean();
    // The page came back from the copy at recoveredPath: it has unsaved
    // changes. This run's own copy is written at once, and the recovered
    // file removed once that copy is on the disk.
    void pageRecovered(const QString &recoveredPath);
    // The program ends normally: the copy is removed and no more are written.
    // Waits for the writer, so nothing is written after it.
    void programEnds();

    bool hasUnsavedChanges() const { return m_unsaved; }
    // Copies the page now rather than at the end of the wait, when it has
    // unsaved changes that are not in the copy yet.
    void writeNow();
    // What the copy holds now, as a copy written at this moment would.
    RecoveryCopy snapshot() const;
    // Waits until the writer has done everything handed to it so far (for the
    // benchmark and the tests; the program itself never waits for it).
    void waitForWriter();

signals:
    // A copy is on the disk: the copy as it was written.
    void copyWritten(const velmora::RecoveryCopy &copy);

private:
    void pageChanged(const PageChange &change);
    void removeCopies();
    void written(const RecoveryCopy &copy, const QString &failure);

    WindowContext &m_ctx;
    QThread m_writerThread;
    QObject *m_writer; // lives on the writer thread
    QTimer m_wait;     // "RecoveryTimer", a child of the keeper
    QString m_path;
    bool m_keeping = false;
    bool m_unsaved = false;
    // The content handed to the writer last; the same content is not written twice.
    std::optional<RecoveryCopy> m_lastWrite;
    // A recovered copy that goes once this run's own copy is on the disk.
    QString m_recovered;
    // A failure has been logged and no write has succeeded since.
    bool m_failureLogged = false;
};

} // namespace velmora
