/*
 * Plans one shift for every box in scope that stands on the page. Each new corner is the
 * document's millimetre text plus the offsets, checked against the page area and written back as
 * signed text. The first corner outside that area stops the plan and returns nothing, so no box is
 * moved.
 */
#include "core/rules/GlobalMove.h"

#include "core/document/PageDocument.h"
#include "core/document/Units.h"

namespace velmora {

std::optional<QList<MovedBox>> planGlobalMove(const PageDocument &doc, const SlotsOnPage &onPage,
                                              MoveScope scope, double topOffsetMm, double leftOffsetMm)
{
    const bool text = scope != MoveScope::ImagesOnly;
    const bool images = scope != MoveScope::TextOnly;
    QList<MovedBox> moved;
    // Slots run from the first text slot to the last image slot, so text boxes come before image
    // boxes in the result.
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot) {
        if (!onPage[slot] || (isTextSlot(slot) ? !text : !images))
            continue;
        const double top = readNumber(doc.Topmm[slot]) + topOffsetMm;
        const double left = readNumber(doc.Leftmm[slot]) + leftOffsetMm;
        // The whole plan is dropped at the first corner outside; the boxes already listed are
        // discarded with it.
        if (!cornerInPageArea(top, left))
            return std::nullopt;
        moved.append({slot, SignedNumberText(top), SignedNumberText(left)});
    }
    return moved;
}

// Offsets under half a millimetre, zero included, get no plus sign.
static QString plusSign(double offsetMm) { return offsetMm >= 0.5 ? QStringLiteral("+") : QString(); }

QString offsetMmLabel(double offsetMm) { return plusSign(offsetMm) + mmLabel(offsetMm); }

QString offsetPixelLabel(double offsetMm) { return plusSign(offsetMm) + pixelLabel(MmToWebPx(offsetMm)); }

} // namespace velmora
