#pragma once

// One step of the page's history: what one user action changed on the page,
// kept as the fields that differ before and after it and the boxes whose
// place or size on the canvas differs. A text keeps only the characters that
// changed between the untouched start and end it shares with its other
// value, so a long story edited in one place costs the edit, not the story.

#include "core/document/PageChanges.h"
#include "core/undo/PageFields.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QUndoCommand>

#include <array>
#include <vector>

namespace velmora {

class PageHistory;

struct FieldEdit {
    int field = 0;
    // Text only: the characters kept at the start and at the end; `before`
    // and `after` then hold only the characters between them.
    qsizetype front = 0, back = 0;
    FieldValue before, after;
};

// The edit of one field from `from` to `to`.
FieldEdit fieldEdit(int field, const FieldValue &from, const FieldValue &to);
// The field's value before the edit, given its value after it, and the reverse.
FieldValue valueBefore(const FieldEdit &edit, const FieldValue &after);
FieldValue valueAfter(const FieldEdit &edit, const FieldValue &before);

struct BoxEdit {
    int slot = 0;
    QRectF before, after;
};

// The canvas's boxes by slot (1..24).
using BoxPlaces = std::array<QRectF, 25>;

// A step's edits as the step keeps them between undo and redo: a small
// record per field, the texts between in one block (compressed when long,
// a text that two fields share once), and of each box only the sides of its
// place and size that changed.
class PackedEdits
{
public:
    void pack(const std::vector<FieldEdit> &fields, const std::vector<BoxEdit> &boxes);

    std::vector<FieldEdit> fields() const;
    // The boxes' edits; the sides of a box's place and size that did not
    // change are read from `places`, the boxes as the step finds them or as
    // it leaves them (those sides are the same in both).
    std::vector<BoxEdit> boxes(const BoxPlaces &places) const;
    QList<int> fieldNumbers() const;
    bool isEmpty() const { return m_fields.empty() && m_boxes.empty(); }
    qsizetype heapBytes() const;

    // Texts between of this many characters in all are compressed.
    static constexpr qsizetype PackTextsFrom = 256;

private:
    struct Field {
        qint32 field, front, back;
        quint8 type; // the index of the value's type in FieldValue
        // A number's bits, or a text's place in the block: offset << 32 | length.
        qint64 before, after;
    };
    struct Box {
        quint8 slot;
        quint8 changed; // bit i: side i (left, top, width, height) changed
    };

    std::vector<Field> m_fields;
    QByteArray m_texts; // UTF-16 units
    bool m_textsPacked = false;
    std::vector<Box> m_boxes;
    std::vector<double> m_sides; // each changed side: before, after
};

// What the windows showed when the change was made, so that taking it back
// shows it again.
struct StepView {
    int selectedSlot = 0;  // the selected box, 0 for none
    bool panelShown = false; // the selected box's panel was on screen
};

class PageStep : public QUndoCommand
{
public:
    PageStep(PageHistory &history, QList<PageChange> announced, QString gesture, qint64 time);

    // The change was made before the step was recorded: only a later redo
    // makes it again.
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

    // The changes announced for the step, each once, in the order they came.
    QList<PageChange> announced;
    // Where a run of changes that merge into one step came from ("" for none).
    QString gesture;
    // When the latest change merged into the step was recorded (milliseconds).
    qint64 time = 0;
    PackedEdits edits;
    StepView view;

    // The one box the step changed, or 0 when it changed the page's own
    // settings or several boxes.
    int boxSlot() const;
    // Heap bytes the step holds (for the history's cost).
    qsizetype cost() const;

private:
    PageHistory &m_history;
    bool m_made = false;
};

} // namespace velmora
