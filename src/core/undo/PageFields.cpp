/*
 * Selects the document fields the undo history tracks, and reads, writes and compares them by
 * number. pageFieldNames filters PageDocument::fieldNames once, and its order fixes the field
 * numbers used by indexOf, by every PageFields and by the vectors values() returns. Each
 * PageFields binds a FieldRef per name in that same order.
 */
#include "core/undo/PageFields.h"

#include "core/document/PageDocument.h"

#include <QHash>

#include <bit>

namespace velmora {

namespace {

// The guide lines help on the canvas and never reach the page; they are
// kept with the settings, as a view of the page rather than part of it.
bool isGuide(const QString &name)
{
    return name == u"GuidesVisible" || name == u"HRightVal" || name == u"HBottomVal";
}

bool isCopySlotField(const QString &name)
{
    const QString number = QString::number(CopySlot);
    // The character before the number must not be a digit: were CopySlot 5, "Story5" would match
    // but "Story15" would not; the size check excludes a name that is only the number.
    return name.endsWith(number) && name.size() > number.size()
        && !name.at(name.size() - number.size() - 1).isDigit();
}

} // namespace

bool sameValue(const FieldValue &a, const FieldValue &b)
{
    if (a.index() != b.index())
        return false;
    // Bits rather than float equality: a NaN equals a NaN with the same bits, while 0.0 and -0.0
    // differ.
    if (const float *x = std::get_if<float>(&a))
        return std::bit_cast<quint32>(*x) == std::bit_cast<quint32>(std::get<float>(b));
    return a == b;
}

const QStringList &pageFieldNames()
{
    // Built once on first call, so the numbering never changes while the program runs.
    static const QStringList names = [] {
        QStringList out;
        for (const QString &name : PageDocument::fieldNames())
            if (!isGuide(name) && !isCopySlotField(name))
                out.append(name);
        return out;
    }();
    return names;
}

int PageFields::indexOf(const QString &name)
{
    // Built from pageFieldNames, so each number it returns indexes m_fields and the snapshot
    // vectors alike.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QStringList &names = pageFieldNames();
        for (int i = 0; i < names.size(); ++i)
            h.insert(names.at(i), i);
        return h;
    }();
    return index.value(name, -1);
}

PageFields::PageFields(PageDocument &doc)
{
    const QStringList &names = pageFieldNames();
    m_fields.reserve(names.size());
    for (const QString &name : names)
        m_fields.push_back(*doc.field(name));
}

FieldValue PageFields::value(int field) const
{
    const FieldRef &f = m_fields.at(field);
    // The variant alternative follows the field's type, which is the alternative setValue and
    // holds expect back.
    switch (f.type()) {
    case FieldType::Text: return f.text();
    case FieldType::Int16: return f.int16();
    case FieldType::Int32: return f.int32();
    case FieldType::Single: return f.single();
    case FieldType::Boolean: return f.boolean();
    }
    return {};
}

void PageFields::setValue(int field, const FieldValue &value)
{
    const FieldRef &f = m_fields.at(field);
    switch (f.type()) {
    // std::get throws std::bad_variant_access when the value's alternative does not match the
    // field's type.
    case FieldType::Text: f.text() = std::get<QString>(value); break;
    case FieldType::Int16: f.int16() = std::get<qint16>(value); break;
    case FieldType::Int32: f.int32() = std::get<qint32>(value); break;
    case FieldType::Single: f.single() = std::get<float>(value); break;
    case FieldType::Boolean: f.boolean() = std::get<bool>(value); break;
    }
}

bool PageFields::holds(int field, const FieldValue &value) const
{
    const FieldRef &f = m_fields.at(field);
    switch (f.type()) {
    case FieldType::Text: {
        // Shared text is the same text without comparing it character by character.
        const QString &now = f.text();
        const QString &other = std::get<QString>(value);
        return now.isSharedWith(other) || now == other;
    }
    case FieldType::Int16: return f.int16() == std::get<qint16>(value);
    case FieldType::Int32: return f.int32() == std::get<qint32>(value);
    case FieldType::Single:
        // Compared by bits, consistently with sameValue.
        return std::bit_cast<quint32>(f.single()) == std::bit_cast<quint32>(std::get<float>(value));
    case FieldType::Boolean: return f.boolean() == std::get<bool>(value);
    }
    return false;
}

std::vector<FieldValue> PageFields::values() const
{
    std::vector<FieldValue> out;
    out.reserve(m_fields.size());
    for (int i = 0; i < count(); ++i)
        out.push_back(value(i));
    return out;
}

} // namespace velmora
