#pragma once

// The rule of the global move: every box in scope shifted by the same
// offset, or none at all when one of them would leave the page area.

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace velmora {

class PageDocument;

enum class MoveScope { TextAndImages, TextOnly, ImagesOnly };

// A box's new top-left corner as the document writes it (signed texts).
struct MovedBox {
    int slot;
    QString topMm;
    QString leftMm;
};

// Which slots (1..24) stand on the page.
using SlotsOnPage = std::array<bool, 25>;

// The new places of every box in scope that stands on the page, text boxes
// first; nothing when any one of them would leave the page area. An offset of
// 0 still rewrites every place in the signed form.
std::optional<QList<MovedBox>> planGlobalMove(const PageDocument &doc, const SlotsOnPage &onPage,
                                              MoveScope scope, double topOffsetMm, double leftOffsetMm);

// "+2.5 mm", "0 mm", "-2.5 mm" and "+9 pixels", "0 pixels", "-9 pixels": the
// plus sign from half a millimetre on.
QString offsetMmLabel(double offsetMm);
QString offsetPixelLabel(double offsetMm);

} // namespace velmora
