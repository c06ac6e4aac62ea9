#pragma once

// Choices that cross windows, as named values: the alignment and the
// stacking order a panel's options give a box, what the colour mixer colours,
// and which save the save flow is in. The document stores the first two as
// text; their conversions are here, the one place that knows those texts.

#include <QString>

#include <optional>

namespace velmora {

// A text box's alignment, stored as "Left", "Center", "Right" or "Justify".
enum class TextAlignment { Left, Centre, Right, Justify };

// The stored text of an alignment; no alignment chosen yet is an empty text.
QString alignmentText(std::optional<TextAlignment> alignment);
// The alignment a stored text names (its exact spelling), or nothing.
std::optional<TextAlignment> alignmentOf(const QString &stored);

// A box's place among the others, stored as "1", "2" or "3".
enum class StackingOrder { Bottom = 1, Middle = 2, Top = 3 };

// The stored text of an order; no order chosen yet is an empty text.
QString stackingOrderText(std::optional<StackingOrder> order);
// The order a stored text holds as a number (" 3" and "3.0" are Top), or nothing.
std::optional<StackingOrder> stackingOrderOf(const QString &stored);

// What the colour mixer colours: the selected text box's font, border or
// background, the selected image box's border, or the page background.
enum class ColourTarget { None, Font, TextBoxBorder, TextBoxBackground, ImageBoxBorder, PageBackground };

// Which save the save flow is in: the project under a new name, the page,
// or the project under its name.
enum class SaveKind { None, SaveAs, SaveHtml, Save };

} // namespace velmora
