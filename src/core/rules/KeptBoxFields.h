#pragma once

// The fields of one box slot that its panel writes (the commit of every
// position, size and look field, and the image size bar's aspect), kept as
// they were so that a gesture given up leaves the document byte for byte as
// it found it, values off the bars' steps included.

#include <QString>
#include <QtGlobal>

#include <type_traits>
#include <variant>
#include <vector>

namespace velmora {

class PageDocument;

class KeptBoxFields
{
public:
    KeptBoxFields() = default;
    KeptBoxFields(PageDocument &doc, int slot);

    // Writes the kept values back into the document they came from.
    void restore() const;
    bool isEmpty() const { return m_fields.empty(); }

private:
    using Value = std::variant<QString, qint16, qint32, float, bool>;
    struct Kept {
        PageDocument *doc;
        QString family;
        int number;
        Value value;
    };
    std::vector<Kept> m_fields;
};

} // namespace velmora
