#pragma once

// The history of the page: undo and redo for every change announced on the
// one path for changes (PageChanges). It keeps the page as it stood after the
// last step; when control returns to the event loop after changes were
// announced, whatever differs from it now (fields, and the boxes' places on
// the canvas) becomes one step. So one user action is one step however many
// announcements it makes, and a change the history was not told about is
// taken back with the next step rather than lost. A run of changes from one
// continuing gesture (a held or repeated scroll-bar step, a drag) merges into
// one step.
//
// Undo writes the old values back, redo the new ones; each ends in the
// step's own announcements, so every window follows as it follows any other
// change.

#include "core/undo/PageStep.h"

#include <QObject>
#include <QRectF>
#include <QUndoStack>

#include <array>
#include <functional>
#include <vector>

namespace velmora {

class PageChanges;
class PageDocument;

// The boxes' places and sizes on the canvas, in canvas pixels. The document
// keeps them in millimetres, rounded; the canvas keeps what the user set.
class BoxGeometry
{
public:
    virtual ~BoxGeometry() = default;
    virtual QRectF boxRect(int slot) const = 0;
    virtual void setBoxRect(int slot, const QRectF &rect) = 0;
};

class PageHistory : public QObject
{
    Q_OBJECT
public:
    // The history holds this many steps; the oldest go first.
    static constexpr int StepLimit = 1000;
    // Repeated steps from one gesture merge while they come this close.
    static constexpr qint64 MergeWindowMs = 1500;

    PageHistory(PageDocument &doc, PageChanges &changes, QObject *parent = nullptr);
    ~PageHistory() override;

    // For its signals (canUndoChanged, canRedoChanged, cleanChanged...);
    // undo and redo go through the history, which first ends the step in
    // progress.
    const QUndoStack &stack() const { return m_stack; }

    // Where the boxes' canvas places are read and put back; none by default.
    void setBoxGeometry(BoxGeometry *geometry);
    // Asked at every announcement: where the change comes from, as a name
    // that stays the same for one continuing gesture ("" for none).
    void setGestureSource(std::function<QString()> source);
    // Asked at the first announcement of a step: what the windows show.
    void setViewSource(std::function<StepView()> source);
    // Milliseconds of a steady clock; the program's own by default.
    void setClock(std::function<qint64()> clock);

    // Everything announced between these merges into one step (a drag of a
    // box on the canvas), whatever time it takes.
    void beginGesture(const QString &name);
    void endGesture();

    // Ends the step in progress. Runs by itself when control returns to
    // the event loop after an announcement.
    void settle();

    bool canUndo();
    bool canRedo();
    void undo();
    void redo();

    // Forgets every step: the page as it is now is where the history starts
    // (start-up, New, Open). A whole-page announcement does this by itself.
    void reset();
    // The page as it is now is the saved one.
    void markSaved();
    bool isSaved();

    int stepCount() const { return m_stack.count(); }
    int currentStep() const { return m_stack.index(); }
    // Heap bytes the steps hold.
    qsizetype cost() const;
    // The names of the fields a step changes.
    QStringList changedFields(const PageStep &step) const;

signals:
    // A step was taken back (undone) or made again: its fields and boxes are
    // back and its changes announced. The canvas boxes are put back once more
    // after this, so a window that moves them while following wins nothing.
    void restored(const velmora::PageStep *step, bool undone);

private:
    friend class PageStep;

    void onChanged(PageChange change);
    void scheduleSettle();
    void takeSnapshot();
    std::vector<FieldEdit> fieldEdits() const;
    std::vector<BoxEdit> boxEdits() const;
    void restore(PageStep &step, bool back);
    void putBoxesBack();
    bool merge(PageStep &into, const PageStep &next);

    PageChanges &m_changes;
    PageFields m_fields;
    QUndoStack m_stack;
    BoxGeometry *m_geometry = nullptr;
    std::function<QString()> m_gestureSource;
    std::function<StepView()> m_viewSource;
    std::function<qint64()> m_clock;

    // The page as the current step left it.
    std::vector<FieldValue> m_snapshot;
    BoxPlaces m_boxes{};

    // The step in progress: announced since the last settle.
    QList<PageChange> m_announced;
    QString m_gesture;
    StepView m_view;
    qint64 m_time = 0;
    bool m_settleScheduled = false;
    bool m_resetWanted = false;

    // The step a gesture's next change may merge into.
    const PageStep *m_mergeable = nullptr;
    QString m_openGesture;
    int m_gestureCount = 0;
    bool m_restoring = false;
};

} // namespace velmora
