/*
 * Turns page edits into undo steps on a QUndoStack. Each PageChanges::changed signal is collected
 * in m_announced and schedules one queued settle(), which compares every field with m_snapshot and
 * every box rectangle with m_boxes and pushes the differences as one PageStep. A step with the
 * same gesture and the same announced changes then merges into the step before it through merge().
 * Undo and redo go through restore(), which writes the values back, keeps the snapshot equal to
 * the page and re-announces the changes while m_restoring blocks recording. The public queries
 * settle first, so pending edits become a step before the stack is consulted.
 */
#include "core/undo/PageHistory.h"

#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"

#include <QElapsedTimer>

#include <memory>
#include <utility>

#include <algorithm>

namespace velmora {

namespace {

// Box slots run from the first text slot through the last image slot; m_boxes is indexed by slot.
constexpr int FirstBox = FirstTextSlot;
constexpr int LastBox = LastImageSlot;

// A gesture opened by beginGesture merges whatever time passes.
const QString OpenGesturePrefix = QStringLiteral("gesture:");

qint64 steadyMs()
{
    // Monotonic milliseconds since the first call; this is the default clock, which setClock
    // replaces.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace

PageHistory::PageHistory(PageDocument &doc, PageChanges &changes, QObject *parent)
    : QObject(parent), m_changes(changes), m_fields(doc), m_clock(steadyMs)
{
    // QUndoStack accepts an undo limit only while empty; the snapshot is taken before connecting
    // so the first change is measured against the page as it is here.
    m_stack.setUndoLimit(StepLimit);
    takeSnapshot();
    connect(&m_changes, &PageChanges::changed, this, &PageHistory::onChanged);
}

PageHistory::~PageHistory() = default;

void PageHistory::setBoxGeometry(BoxGeometry *geometry)
{
    m_geometry = geometry;
    // Rebaselines the rectangles from the new geometry, so a box position it already had is not
    // recorded as an edit; with no geometry, all become empty.
    for (int slot = FirstBox; slot <= LastBox; ++slot)
        m_boxes[slot] = m_geometry ? m_geometry->boxRect(slot) : QRectF();
}

void PageHistory::setGestureSource(std::function<QString()> source) { m_gestureSource = std::move(source); }

void PageHistory::setViewSource(std::function<StepView()> source) { m_viewSource = std::move(source); }

void PageHistory::setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

void PageHistory::beginGesture(const QString &name)
{
    // The counter makes each opened gesture unique, for example "gesture:Drag#3", so two separate
    // gestures of the same name never merge with each other.
    m_openGesture = OpenGesturePrefix + name + u'#' + QString::number(++m_gestureCount);
}

void PageHistory::endGesture() { m_openGesture.clear(); }

void PageHistory::onChanged(PageChange change)
{
    // Undo and redo announce what they put back; that is no new step.
    if (m_restoring)
        return;
    scheduleSettle();
    if (change.part == ChangedPart::WholePage) {
        // A new page or an opened file: the history starts again once the
        // windows have followed it.
        m_resetWanted = true;
        return;
    }
    if (m_announced.isEmpty() && m_viewSource)
        m_view = m_viewSource();
    // Each change is kept once, so repeated signals leave the announced list equal for merging.
    if (!m_announced.contains(change))
        m_announced.append(change);
    // The latest change's gesture and time stand for the whole step.
    if (!m_openGesture.isEmpty())
        m_gesture = m_openGesture;
    else
        m_gesture = m_gestureSource ? m_gestureSource() : QString();
    m_time = m_clock();
}

void PageHistory::scheduleSettle()
{
    if (m_settleScheduled)
        return;
    // Any number of changes made before control returns to the event loop share one settle.
    m_settleScheduled = true;
    QMetaObject::invokeMethod(this, &PageHistory::settle, Qt::QueuedConnection);
}

void PageHistory::settle()
{
    m_settleScheduled = false;
    if (m_resetWanted) {
        reset();
        return;
    }
    if (m_announced.isEmpty())
        return;
    const std::vector<FieldEdit> fields = fieldEdits();
    const std::vector<BoxEdit> boxes = boxEdits();
    // A step is made only when a field or box actually differs; announcements that changed nothing
    // are dropped.
    if (fields.empty() && boxes.empty()) {
        m_announced.clear();
        return;
    }
    auto step = std::make_unique<PageStep>(*this, std::exchange(m_announced, {}), m_gesture, m_time);
    step->announced.squeeze();
    step->view = m_view;
    step->edits.pack(fields, boxes);
    // A merge reads the page between the two steps from the snapshot: it
    // moves on only once the step is on the stack.
    const int before = m_stack.index();
    m_stack.push(step.release());
    // The step on top takes the next merge, unless the merge left nothing
    // and took the step away.
    const int now = m_stack.index();
    // Example: with index 5 before, a new step gives 6 and command 5 becomes mergeable; a merge
    // keeps 5 and command 4 stays mergeable; a merge that emptied the step deletes it, index 4
    // falls below 5 and nothing is mergeable.
    m_mergeable = now >= before && now > 0 ? static_cast<const PageStep *>(m_stack.command(now - 1)) : nullptr;
    for (const FieldEdit &e : fields)
        m_snapshot[e.field] = m_fields.value(e.field);
    for (const BoxEdit &b : boxes)
        m_boxes[b.slot] = b.after;
}

std::vector<FieldEdit> PageHistory::fieldEdits() const
{
    std::vector<FieldEdit> edits;
    for (int f = 0; f < m_fields.count(); ++f)
        if (!m_fields.holds(f, m_snapshot[f]))
            edits.push_back(fieldEdit(f, m_snapshot[f], m_fields.value(f)));
    return edits;
}

std::vector<BoxEdit> PageHistory::boxEdits() const
{
    std::vector<BoxEdit> edits;
    if (!m_geometry)
        return edits;
    for (int slot = FirstBox; slot <= LastBox; ++slot) {
        const QRectF now = m_geometry->boxRect(slot);
        if (now != m_boxes[slot])
            edits.push_back(BoxEdit{slot, m_boxes[slot], now});
    }
    return edits;
}

void PageHistory::takeSnapshot()
{
    m_snapshot = m_fields.values();
    for (int slot = FirstBox; slot <= LastBox; ++slot)
        m_boxes[slot] = m_geometry ? m_geometry->boxRect(slot) : QRectF();
}

bool PageHistory::merge(PageStep &into, const PageStep &next)
{
    // Only the step just made continues: never one uncovered by an undo.
    if (&into != m_mergeable)
        return false;
    if (into.gesture != next.gesture || into.announced != next.announced)
        return false;
    if (!into.gesture.startsWith(OpenGesturePrefix) && next.time - into.time > MergeWindowMs)
        return false;
    // The snapshot holds the page between the two steps.
    std::vector<FieldEdit> fields = into.edits.fields();
    for (const FieldEdit &e : next.edits.fields()) {
        const FieldValue &between = m_snapshot[e.field];
        const FieldValue after = valueAfter(e, between);
        auto same = std::find_if(fields.begin(), fields.end(),
                                 [&](const FieldEdit &mine) { return mine.field == e.field; });
        if (same == fields.end()) {
            fields.push_back(e);
            continue;
        }
        const FieldValue before = valueBefore(*same, between);
        // Example: into moved a field from 10 to 12 and next moves it from 12 back to 10: before
        // and after are both 10, so the edit is dropped.
        if (sameValue(before, after))
            fields.erase(same);
        else
            *same = fieldEdit(e.field, before, after);
    }
    std::vector<BoxEdit> boxes = into.edits.boxes(m_boxes);
    for (const BoxEdit &b : next.edits.boxes(m_boxes)) {
        auto same = std::find_if(boxes.begin(), boxes.end(),
                                 [&](const BoxEdit &mine) { return mine.slot == b.slot; });
        if (same == boxes.end())
            boxes.push_back(b);
        else if (same->before == b.after)
            boxes.erase(same);
        else
            same->after = b.after;
    }
    into.edits.pack(fields, boxes);
    into.time = next.time;
    // Back where the gesture began: nothing is left to take back.
    into.setObsolete(into.edits.isEmpty());
    return true;
}

void PageHistory::restore(PageStep &step, bool back)
{
    for (const FieldEdit &e : step.edits.fields()) {
        const FieldValue value = back ? valueBefore(e, m_snapshot[e.field]) : valueAfter(e, m_snapshot[e.field]);
        m_fields.setValue(e.field, value);
        // Keeping the snapshot equal to the page means the next settle finds no difference and
        // records nothing.
        m_snapshot[e.field] = value;
    }
    for (const BoxEdit &b : step.edits.boxes(m_boxes))
        m_boxes[b.slot] = back ? b.before : b.after;
    // Boxes are put back before announcing so listeners see the restored geometry, and again after
    // the restored signal, which undoes any box move the listeners made.
    putBoxesBack();
    m_restoring = true;
    for (const PageChange &change : step.announced)
        m_changes.announce(change);
    emit restored(&step, back);
    m_restoring = false;
    putBoxesBack();
}

void PageHistory::putBoxesBack()
{
    if (!m_geometry)
        return;
    for (int slot = FirstBox; slot <= LastBox; ++slot)
        if (m_geometry->boxRect(slot) != m_boxes[slot])
            m_geometry->setBoxRect(slot, m_boxes[slot]);
}

bool PageHistory::canUndo()
{
    settle();
    return m_stack.canUndo();
}

bool PageHistory::canRedo()
{
    settle();
    return m_stack.canRedo();
}

void PageHistory::undo()
{
    settle();
    // A step uncovered by undo, or redone, must never take a later merge.
    m_mergeable = nullptr;
    m_stack.undo();
}

void PageHistory::redo()
{
    settle();
    m_mergeable = nullptr;
    m_stack.redo();
}

void PageHistory::reset()
{
    m_resetWanted = false;
    m_announced.clear();
    m_openGesture.clear();
    m_mergeable = nullptr;
    m_stack.clear();
    takeSnapshot();
}

void PageHistory::markSaved()
{
    // Pending edits are settled first, so the clean state includes them.
    settle();
    m_stack.setClean();
}

bool PageHistory::isSaved()
{
    settle();
    return m_stack.isClean();
}

qsizetype PageHistory::cost() const
{
    qsizetype bytes = 0;
    for (int i = 0; i < m_stack.count(); ++i)
        bytes += static_cast<const PageStep *>(m_stack.command(i))->cost();
    return bytes;
}

QStringList PageHistory::changedFields(const PageStep &step) const
{
    QStringList names;
    for (int field : step.edits.fieldNumbers())
        names.append(m_fields.name(field));
    return names;
}

} // namespace velmora
