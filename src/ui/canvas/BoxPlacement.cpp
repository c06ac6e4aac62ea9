#include "ui/canvas/BoxPlacement.h"

#include "core/document/PageChanges.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/rules/ImageBoxRules.h"
#include "core/rules/KeptBoxFields.h"
#include "ui/shell/CanvasView.h"
#include "ui/shell/WindowContext.h"

#include <cmath>

namespace velmora {

int BoxPlacement::selectedSlot() const { return m_ctx.session().TextImageIdent; }

bool BoxPlacement::isOnPage(int slot) const
{
    return (isTextSlot(slot) || isImageSlot(slot)) && m_ctx.canvasView().isOnPage(slot);
}

BoxInHand BoxPlacement::boxInHand(int slot) const
{
    const PageDocument &d = m_ctx.doc();
    BoxInHand box;
    box.start = m_ctx.canvasView().boxRect(slot);
    if (isImageSlot(slot)) {
        box.kind = d.web[slot - 12] ? DraggedBoxKind::ExactImage : DraggedBoxKind::ScaledImage;
        box.aspect = effectiveAspect(d.Aspect[slot]);
    }
    return box;
}

QRect BoxPlacement::drawnRect(int slot) const
{
    const QRectF r = m_ctx.canvasView().boxRect(slot);
    return {int(std::lround(r.left())), int(std::lround(r.top())), int(r.width()), int(r.height())};
}

SnapTargets BoxPlacement::snapTargets(int slot) const
{
    const PageDocument &d = m_ctx.doc();
    SnapTargets t;
    if (d.GuidesVisible) {
        t.guideX = d.HRightVal;
        t.guideY = d.HBottomVal;
    }
    for (int other = FirstTextSlot; other <= LastImageSlot; ++other)
        if (other != slot && isOnPage(other))
            t.boxes.append(m_ctx.canvasView().boxRect(other));
    return t;
}

bool BoxPlacement::panelShows(int slot) const
{
    return selectedSlot() == slot && m_ctx.boxPanelHolds(slot, startValues(boxInHand(slot)));
}

void BoxPlacement::take(int slot)
{
    // The panel showing this box already is used as it stands, as the bars
    // are: filling it again from the document would round a bar's pixel to
    // the stored half millimetre (and lose a hyperlink still being typed).
    // Any other panel is filled first, as a click on the box fills it.
    if (panelShows(slot))
        return;
    m_ctx.selectBox(slot, BoxSelection::InHand);
}

void BoxPlacement::place(int slot, const BoxInHand &box, BoxHandle handle, const BoxValues &v)
{
    const BarsInHand bars = barsInHand(box.kind, handle);
    m_ctx.setBoxPanelBars(slot, bars, v);
    // A bar that already held the value ran no handling: the box may still
    // stand where the hand took it (a left of 4.5).
    CanvasView &canvas = m_ctx.canvasView();
    if (bars.left)
        canvas.setBoxLeft(slot, v.left);
    if (bars.top)
        canvas.setBoxTop(slot, v.top);
    if (bars.width)
        canvas.setBoxWidth(slot, v.width);
    if (bars.height)
        canvas.setBoxHeight(slot, v.height);
}

void BoxPlacement::putBack(int slot, const BoxInHand &box, const KeptBoxFields &kept)
{
    kept.restore();
    m_ctx.refillBoxPanel(slot);
    // Filling the image panel writes the aspect and an exact-size picture's
    // pixels of its own: the kept values have the last word.
    kept.restore();
    CanvasView &canvas = m_ctx.canvasView();
    canvas.setBoxLeft(slot, box.start.left());
    canvas.setBoxTop(slot, box.start.top());
    canvas.setBoxWidth(slot, int(box.start.width()));
    canvas.setBoxHeight(slot, int(box.start.height()));
}

void BoxPlacement::announce(int slot) { m_ctx.changes().announce(PageChange::box(slot)); }

} // namespace velmora
