#include "core/rules/KeptBoxFields.h"

#include "core/document/PageDocument.h"

namespace velmora {

namespace {

// Per slot: what the text panel's and the image panel's commits write, and
// the aspect the image size bar sets on a slot that has none.
const char *const SlotFamilies[] = {
    "Topmm",     "Leftmm",        "Heightmm",   "Widthmm",   "HideScroll", "FontFamily", "FontSize",
    "FontColor", "FontStyle",     "FontWeight", "LetterSpacing", "LineHeight", "TextAlign", "BorderColor",
    "BorderWidth", "Padding",     "BackColor",  "Zorder",    "Aspect",
};
// Per image slot k = slot - 12: what an exact-size box's commit writes.
const char *const ImageFamilies[] = {"WebH", "WebW", "link"};

} // namespace

KeptBoxFields::KeptBoxFields(PageDocument &doc, int slot)
{
    auto keep = [&](const char *family, int number) {
        const QString name = QString::fromLatin1(family);
        const auto field = doc.field(name, number);
        if (!field)
            return; // not a field of this kind of slot
        Value value;
        switch (field->type()) {
        case FieldType::Text: value = field->text(); break;
        case FieldType::Int16: value = field->int16(); break;
        case FieldType::Int32: value = field->int32(); break;
        case FieldType::Single: value = field->single(); break;
        case FieldType::Boolean: value = field->boolean(); break;
        }
        m_fields.push_back({&doc, name, number, std::move(value)});
    };
    for (const char *family : SlotFamilies)
        keep(family, slot);
    if (isImageSlot(slot))
        for (const char *family : ImageFamilies)
            keep(family, slot - 12);
}

void KeptBoxFields::restore() const
{
    for (const Kept &k : m_fields) {
        const auto field = k.doc->field(k.family, k.number);
        std::visit(
            [&](const auto &value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, QString>)
                    field->text() = value;
                else if constexpr (std::is_same_v<T, qint16>)
                    field->int16() = value;
                else if constexpr (std::is_same_v<T, qint32>)
                    field->int32() = value;
                else if constexpr (std::is_same_v<T, float>)
                    field->single() = value;
                else
                    field->boolean() = value;
            },
            k.value);
    }
}

} // namespace velmora
