#pragma once

// A box placed by hand reaches the document the way its panel's bars place
// it. Taking a box selects it as a click does (without bringing its panel in
// front) and fills its panel from the document; placing it sets the values
// on that panel's bars, shown or hidden, so that each bar's own handling
// moves the box and commits the panel. The panels are reached through the
// window context, never directly. A drag and the same move made with the
// bars therefore write the same document, byte for byte.

#include "core/rules/BoxDrag.h"

namespace velmora {

class KeptBoxFields;
class WindowContext;

class BoxPlacement
{
public:
    explicit BoxPlacement(WindowContext &ctx) : m_ctx(ctx) {}

    // The selected slot, 0 for none.
    int selectedSlot() const;
    bool isOnPage(int slot) const;
    // The slot's box as the hand takes it: its kind, canvas place and aspect.
    BoxInHand boxInHand(int slot) const;
    // Where the box is drawn on the canvas, in whole pixels.
    QRect drawnRect(int slot) const;
    // What the box snaps to: the guides when shown, the other boxes on the page.
    SnapTargets snapTargets(int slot) const;

    // The slot becomes the selected box, its panel filled from the document
    // unless it shows the box already.
    void take(int slot);
    // The values the gesture sets (barsInHand) go onto the panel's bars; the
    // box on the canvas ends exactly there.
    void place(int slot, const BoxInHand &box, BoxHandle handle, const BoxValues &values);
    // Back to the kept fields and the box's place when it was taken.
    void putBack(int slot, const BoxInHand &box, const KeptBoxFields &kept);
    // Tells whoever follows the page that the box changed.
    void announce(int slot);

private:
    // The box is the selected one and its panel, prepared, shows it: its
    // bars hold the box's place and size on the canvas.
    bool panelShows(int slot) const;

    WindowContext &m_ctx;
};

} // namespace velmora
