/*
 * Builds, packs and unpacks a page step's edits, and connects the step to QUndoStack. fieldEdit
 * trims a pair of texts to the characters between their shared start and end, and valueBefore and
 * valueAfter splice those characters back into the text the field holds on the other side of the
 * step. PackedEdits::pack turns the edits into fixed records, one block of UTF-16 texts, and only
 * the changed sides of each box. fields() and boxes() read them back; boxes() needs the canvas
 * places to fill in the unchanged sides. PageStep hands undo, every redo after the first, and
 * merging to its PageHistory.
 */
#include "core/undo/PageStep.h"

#include "core/undo/PageHistory.h"

#include <algorithm>
#include <bit>

namespace velmora {

namespace {

// Merge id of steps that carry a gesture; others never merge.
constexpr int GestureStepId = 0x5e17;

// Texts between of this many characters are looked for among the step's
// others: a story and the text the editor shows of it often change alike.
constexpr qsizetype ShareFrom = 64;

// numberBits switches on FieldValue::index() with these values, so their order must match the
// order of FieldValue's alternatives.
enum ValueType : quint8 { Text, Int16, Int32, Single, Boolean };

QString textBetween(const QString &text, qsizetype front, qsizetype back)
{
    // With "hello", front 1 and back 2, this returns mid(1, 2), which is "el".
    return text.mid(front, text.size() - front - back);
}

// Replaces the innerNow characters between front and back. For example, outer "abXYcd" with front
// 2, back 2, innerNow 2 and inner "Q" gives "abQcd".
QString spliced(const QString &outer, qsizetype front, qsizetype back, qsizetype innerNow, const QString &inner)
{
    Q_ASSERT(outer.size() == front + innerNow + back);
    QString out;
    out.reserve(front + inner.size() + back);
    out.append(QStringView(outer).left(front));
    out.append(inner);
    out.append(QStringView(outer).right(back));
    return out;
}

// Keeps a float by its 32-bit pattern, so it comes back bit for bit, and sign-extends the
// integers; a text gives 0, since texts are stored by place.
qint64 numberBits(const FieldValue &v)
{
    switch (v.index()) {
    case Int16: return std::get<qint16>(v);
    case Int32: return std::get<qint32>(v);
    case Single: return std::bit_cast<quint32>(std::get<float>(v));
    case Boolean: return std::get<bool>(v) ? 1 : 0;
    default: return 0;
    }
}

// The reverse of numberBits; any type other than the three number types comes back as a bool, true
// for nonzero bits.
FieldValue numberOf(quint8 type, qint64 bits)
{
    switch (type) {
    case Int16: return qint16(bits);
    case Int32: return qint32(bits);
    case Single: return std::bit_cast<float>(quint32(bits));
    default: return bits != 0;
    }
}

// Puts the offset in the high 32 bits and the length in the low 32 bits, so offset 10 with length
// 5 packs to 0xA00000005.
qint64 textPlace(qsizetype offset, qsizetype length) { return qint64((quint64(offset) << 32) | quint64(length)); }
qsizetype textOffset(qint64 place) { return qsizetype(quint64(place) >> 32); }
qsizetype textLength(qint64 place) { return qsizetype(quint64(place) & 0xffffffffu); }

// Side indices 0 to 3 are left, top, width and height, the same order as the bits of Box::changed.
double side(const QRectF &r, int i)
{
    switch (i) {
    case 0: return r.left();
    case 1: return r.top();
    case 2: return r.width();
    default: return r.height();
    }
}

// moveLeft and moveTop keep the size, so the sides can be set in any order and give the same
// rectangle.
void setSide(QRectF &r, int i, double value)
{
    switch (i) {
    case 0: r.moveLeft(value); break;
    case 1: r.moveTop(value); break;
    case 2: r.setWidth(value); break;
    default: r.setHeight(value); break;
    }
}

template <class T>
qsizetype blockBytes(const std::vector<T> &v)
{
    // Counts the capacity plus 16 bytes for the allocation, or 0 when nothing was allocated.
    return v.capacity() ? qsizetype(v.capacity() * sizeof(T)) + 16 : 0;
}

} // namespace

FieldEdit fieldEdit(int field, const FieldValue &from, const FieldValue &to)
{
    FieldEdit e;
    e.field = field;
    const QString *a = std::get_if<QString>(&from);
    const QString *b = std::get_if<QString>(&to);
    if (!a || !b) {
        e.before = from;
        e.after = to;
        return e;
    }
    // front counts the equal leading characters. back counts the equal trailing ones, but only
    // within what front left of the shorter text, so the two never overlap. For "cat" to "cart"
    // this gives front 2 and back 1, so before is "" and after is "r".
    const qsizetype shorter = std::min(a->size(), b->size());
    while (e.front < shorter && a->at(e.front) == b->at(e.front))
        ++e.front;
    while (e.back < shorter - e.front && a->at(a->size() - 1 - e.back) == b->at(b->size() - 1 - e.back))
        ++e.back;
    e.before = textBetween(*a, e.front, e.back);
    e.after = textBetween(*b, e.front, e.back);
    return e;
}

FieldValue valueBefore(const FieldEdit &edit, const FieldValue &after)
{
    // Takes the current text, removes the edit.after characters between front and back, and puts
    // edit.before in their place.
    if (const QString *now = std::get_if<QString>(&after))
        return spliced(*now, edit.front, edit.back, std::get<QString>(edit.after).size(), std::get<QString>(edit.before));
    return edit.before;
}

FieldValue valueAfter(const FieldEdit &edit, const FieldValue &before)
{
    if (const QString *now = std::get_if<QString>(&before))
        return spliced(*now, edit.front, edit.back, std::get<QString>(edit.before).size(), std::get<QString>(edit.after));
    return edit.after;
}

void PackedEdits::pack(const std::vector<FieldEdit> &fields, const std::vector<BoxEdit> &boxes)
{
    QString texts;
    std::vector<qint64> longTexts;
    // Appends a text to the block and returns its place. A text of at least ShareFrom characters
    // that equals an earlier long one reuses that place instead.
    auto place = [&](const QString &text) {
        if (text.size() >= ShareFrom) {
            for (qint64 earlier : longTexts)
                if (textLength(earlier) == text.size() && QStringView(texts).mid(textOffset(earlier), text.size()) == text)
                    return earlier;
        }
        const qint64 at = textPlace(texts.size(), text.size());
        texts += text;
        if (text.size() >= ShareFrom)
            longTexts.push_back(at);
        return at;
    };

    m_fields.clear();
    m_fields.reserve(fields.size());
    for (const FieldEdit &e : fields) {
        Field f{qint32(e.field), qint32(e.front), qint32(e.back), quint8(e.before.index()), 0, 0};
        if (f.type == Text) {
            f.before = place(std::get<QString>(e.before));
            f.after = place(std::get<QString>(e.after));
        } else {
            f.before = numberBits(e.before);
            f.after = numberBits(e.after);
        }
        m_fields.push_back(f);
    }
    // The UTF-16 units themselves, so that any text comes back exactly.
    const auto *units = reinterpret_cast<const char *>(texts.utf16());
    const qsizetype bytes = texts.size() * qsizetype(sizeof(char16_t));
    // The choice depends on the whole block's length: 300 characters get qCompress and 100 are
    // stored raw. fields() reads m_textsPacked to know which.
    m_textsPacked = texts.size() >= PackTextsFrom;
    if (texts.isEmpty()) {
        m_texts.clear();
    } else if (m_textsPacked) {
        m_texts = qCompress(reinterpret_cast<const uchar *>(units), int(bytes));
        // The compressor's buffer has room for the whole text.
        m_texts.squeeze();
    } else {
        m_texts = QByteArray(units, bytes);
    }

    m_boxes.clear();
    m_sides.clear();
    m_boxes.reserve(boxes.size());
    for (const BoxEdit &b : boxes) {
        Box box{quint8(b.slot), 0};
        // Each changed side sets its bit and pushes its before value and then its after value, so
        // m_sides holds two values per set bit, in box order. A box only moved right gives changed
        // = 1 and sides {oldLeft, newLeft}.
        for (int i = 0; i < 4; ++i) {
            if (side(b.before, i) != side(b.after, i)) {
                box.changed |= quint8(1 << i);
                m_sides.push_back(side(b.before, i));
                m_sides.push_back(side(b.after, i));
            }
        }
        m_boxes.push_back(box);
    }
    // m_sides grew by push_back, so its spare capacity is dropped to keep heapBytes small.
    m_sides.shrink_to_fit();
}

std::vector<FieldEdit> PackedEdits::fields() const
{
    QString texts;
    if (!m_texts.isEmpty()) {
        const QByteArray units = m_textsPacked ? qUncompress(m_texts) : m_texts;
        // The bytes are UTF-16 units again, half as many characters as bytes.
        texts = QString(reinterpret_cast<const QChar *>(units.constData()), units.size() / qsizetype(sizeof(QChar)));
    }
    std::vector<FieldEdit> out;
    out.reserve(m_fields.size());
    for (const Field &f : m_fields) {
        FieldEdit e;
        e.field = f.field;
        if (f.type == Text) {
            e.front = f.front;
            e.back = f.back;
            e.before = texts.mid(textOffset(f.before), textLength(f.before));
            e.after = texts.mid(textOffset(f.after), textLength(f.after));
        } else {
            e.before = numberOf(f.type, f.before);
            e.after = numberOf(f.type, f.after);
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<BoxEdit> PackedEdits::boxes(const BoxPlaces &places) const
{
    std::vector<BoxEdit> out;
    out.reserve(m_boxes.size());
    auto next = m_sides.cbegin();
    for (const Box &box : m_boxes) {
        // Both rectangles start from the canvas place, and only the changed sides are overwritten.
        // next walks m_sides in the same order pack filled it.
        BoxEdit e{box.slot, places.at(box.slot), places.at(box.slot)};
        for (int i = 0; i < 4; ++i) {
            if (box.changed & (1 << i)) {
                setSide(e.before, i, *next++);
                setSide(e.after, i, *next++);
            }
        }
        out.push_back(e);
    }
    return out;
}

QList<int> PackedEdits::fieldNumbers() const
{
    QList<int> out;
    out.reserve(qsizetype(m_fields.size()));
    for (const Field &f : m_fields)
        out.append(f.field);
    return out;
}

qsizetype PackedEdits::heapBytes() const
{
    return blockBytes(m_fields) + (m_texts.capacity() ? m_texts.capacity() + 16 : 0) + blockBytes(m_boxes)
        + blockBytes(m_sides);
}

PageStep::PageStep(PageHistory &history, QList<PageChange> announced, QString gesture, qint64 time)
    : announced(std::move(announced)), gesture(std::move(gesture)), time(time), m_history(history)
{
}

void PageStep::redo()
{
    // The first call comes from QUndoStack::push while the change is already on the page, so it
    // only marks the step made; later calls have the history write the after values.
    if (m_made)
        m_history.restore(*this, false);
    m_made = true;
}

void PageStep::undo() { m_history.restore(*this, true); }

// QUndoStack never merges commands whose id is -1, so only steps from a gesture can merge, and the
// history decides between those.
int PageStep::id() const { return gesture.isEmpty() ? -1 : GestureStepId; }

bool PageStep::mergeWith(const QUndoCommand *other)
{
    // The id check must come before the cast; equal ids mean both are gesture steps.
    return other->id() == id() && m_history.merge(*this, *static_cast<const PageStep *>(other));
}

int PageStep::boxSlot() const
{
    // Page settings changes and slot 0 are skipped. Slots 3, 3 and the page settings give 3; slots
    // 3 and 5 give 0.
    int slot = 0;
    for (const PageChange &c : announced) {
        if (c.part == ChangedPart::PageSettings || c.slot == 0)
            continue;
        if (slot != 0 && slot != c.slot)
            return 0;
        slot = c.slot;
    }
    return slot;
}

qsizetype PageStep::cost() const
{
    // An estimate: a fixed 64 bytes plus the capacities of the list, the string and the packed
    // edits.
    qsizetype bytes = sizeof(PageStep) + 64; // the command's private part
    bytes += announced.capacity() * qsizetype(sizeof(PageChange));
    bytes += gesture.capacity() * qsizetype(sizeof(QChar));
    return bytes + edits.heapBytes();
}

} // namespace velmora
