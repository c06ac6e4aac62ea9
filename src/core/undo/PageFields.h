#pragma once

// The fields that make up the page, as the history of changes sees them:
// every field of the document except the guide lines and the copy slot, which
// is the clipboard of Copy Properties and no part of the page. The editing
// state (the selected box, file names, preview flags) lives beside the
// document and is never taken back.
// A PageFields binds those fields of one document once, so that reading and
// writing them by number costs no name look-up.

#include "core/document/PageDocument.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace velmora {

// One field's value, of the field's own type.
using FieldValue = std::variant<QString, qint16, qint32, float, bool>;

// Equal values, a float by its bits (so a NaN read from a file is not a change).
bool sameValue(const FieldValue &a, const FieldValue &b);

// The names of the page's fields, in the name index's order.
const QStringList &pageFieldNames();

class PageFields
{
public:
    explicit PageFields(PageDocument &doc);

    int count() const { return int(m_fields.size()); }
    const QString &name(int field) const { return pageFieldNames().at(field); }
    // The field's number, or -1 when the page has no field of that name.
    static int indexOf(const QString &name);

    FieldValue value(int field) const;
    void setValue(int field, const FieldValue &value);
    // True when the field holds `value` now.
    bool holds(int field, const FieldValue &value) const;

    // Every field's value, in field order.
    std::vector<FieldValue> values() const;

private:
    std::vector<FieldRef> m_fields;
};

} // namespace velmora
