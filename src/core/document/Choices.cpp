/*
 * Converts alignments and stacking orders to and from the texts the document stores them as.
 */
#include "core/document/Choices.h"

#include "core/document/Units.h"

namespace velmora {

QString alignmentText(std::optional<TextAlignment> alignment)
{
    if (!alignment)
        return {};
    switch (*alignment) {
    case TextAlignment::Left: return QStringLiteral("Left");
    // The stored spelling is "Center", not the enumerator's "Centre".
    case TextAlignment::Centre: return QStringLiteral("Center");
    case TextAlignment::Right: return QStringLiteral("Right");
    case TextAlignment::Justify: return QStringLiteral("Justify");
    }
    return {};
}

std::optional<TextAlignment> alignmentOf(const QString &stored)
{
    // Matches each alignment's stored text exactly and case-sensitively, so "left" or an empty
    // text gives nothing.
    for (TextAlignment a : {TextAlignment::Left, TextAlignment::Centre, TextAlignment::Right, TextAlignment::Justify})
        if (stored == alignmentText(a))
            return a;
    return std::nullopt;
}

QString stackingOrderText(std::optional<StackingOrder> order)
{
    return order ? QString::number(int(*order)) : QString();
}

std::optional<StackingOrder> stackingOrderOf(const QString &stored)
{
    // The text is compared as a number rather than by spelling; a value such as 2.5, or one
    // matching no enumerator, gives nothing.
    const double order = readNumber(stored);
    for (StackingOrder o : {StackingOrder::Bottom, StackingOrder::Middle, StackingOrder::Top})
        if (order == int(o))
            return o;
    return std::nullopt;
}

} // namespace velmora
