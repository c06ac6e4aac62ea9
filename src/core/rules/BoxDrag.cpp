/*
 * Turns a pointer drag or an arrow key on a box into the values its panel's bars would hold.
 * startValues rounds the box's starting canvas rectangle and holds it to the bars. dragBox then
 * moves either the whole box or the sides its handle moves, and snaps each moved feature to the
 * nearest target within reach. It holds the result to the bars' ranges and, for a scaled image, to
 * the picture's aspect. targetsAcross builds the targets, snapShift picks the shift, and addLines
 * finds the lines from the final whole-pixel values. barsInHand and dragLabel tell the panel which
 * bars a gesture sets and what to show.
 */
#include "core/rules/BoxDrag.h"

#include "core/rules/ImageBoxRules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace velmora {

namespace {

// A value given to a bar is rounded halves to even, as everywhere else.
int toBar(double x) { return int(roundHalfToEven(x)); }

// A corner handle moves two sides and a side handle one; Body passes none of these four tests.
bool movesLeft(BoxHandle h) { return h == BoxHandle::TopLeft || h == BoxHandle::Left || h == BoxHandle::BottomLeft; }
bool movesRight(BoxHandle h) { return h == BoxHandle::TopRight || h == BoxHandle::Right || h == BoxHandle::BottomRight; }
bool movesTop(BoxHandle h) { return h == BoxHandle::TopLeft || h == BoxHandle::Top || h == BoxHandle::TopRight; }
bool movesBottom(BoxHandle h)
{
    return h == BoxHandle::BottomLeft || h == BoxHandle::Bottom || h == BoxHandle::BottomRight;
}

// A line a box can snap to, along one axis, with the extent of what drew it
// on the other axis (the page's targets span the whole page).
struct Target {
    // The target's place on the snapping axis: an x for vertical lines, a y for horizontal ones.
    double at;
    // The extent, along the other axis, of the box that gave the target; unused when wholePage is
    // set.
    double from, to;
    // Set for the page's edges, its centre and the guide, whose lines are drawn across the whole
    // page.
    bool wholePage;
};

// Vertical gives x targets and Horizontal gives y targets, in this order: page edges and centre,
// then the guide, then each box's near edge, centre and far edge. For example, a box at left 10,
// width 40, top 5, height 20 gives x targets 10, 30 and 50, each spanning y 5 to 25.
std::vector<Target> targetsAcross(Qt::Orientation orientation, const SnapTargets &t)
{
    const bool vertical = orientation == Qt::Vertical;
    const double extent = vertical ? t.page.width() : t.page.height();
    std::vector<Target> out{{0, 0, 0, true}, {extent / 2, 0, 0, true}, {extent, 0, 0, true}};
    if (const auto guide = vertical ? t.guideX : t.guideY)
        out.push_back({*guide, 0, 0, true});
    for (const QRectF &b : t.boxes) {
        const double lo = vertical ? b.left() : b.top();
        const double size = vertical ? b.width() : b.height();
        const double from = vertical ? b.top() : b.left();
        const double to = vertical ? b.bottom() : b.right();
        for (double at : {lo, lo + size / 2, lo + size})
            out.push_back({at, from, to, false});
    }
    return out;
}

// The smallest shift that brings one of the features onto a target within
// reach; 0 when none is that close. The first of equally near pairs wins.
double snapShift(std::initializer_list<double> features, const std::vector<Target> &targets, double reach)
{
    std::optional<double> best;
    for (const Target &t : targets)
        for (double f : features) {
            const double d = t.at - f;
            // The strict < keeps the first pair found at a given distance. With features 10 and 30
            // and targets 12 then 28, both are 2 away, and the first target's shift of +2 wins
            // over -2.
            if (std::fabs(d) <= reach && (!best || std::fabs(d) < std::fabs(*best)))
                best = d;
        }
    // With no target in reach, the side stays where the pointer put it.
    return best.value_or(0);
}

// The targets the box's final features sit on (within the half pixel that
// whole pixels leave), one line per place, long enough to join the box to
// what it lines up with.
void addLines(QList<SnapLine> &lines, Qt::Orientation orientation, std::initializer_list<double> features,
              const std::vector<Target> &targets, double boxFrom, double boxTo, const SnapTargets &t)
{
    // Page-wide lines span the page along the other axis: its height for vertical lines, its width
    // for horizontal ones.
    const double pageExtent = orientation == Qt::Vertical ? t.page.height() : t.page.width();
    for (const Target &target : targets) {
        // The tolerance is 0.5 because the features are rounded whole pixels, while a target can
        // lie on a half pixel, such as the centre of an odd width.
        const bool sits = std::any_of(features.begin(), features.end(),
                                      [&](double f) { return std::fabs(target.at - f) <= 0.5; });
        if (!sits)
            continue;
        // A box target's line runs from the nearer start to the further end of the two boxes, so
        // that it joins them.
        const double from = target.wholePage ? 0 : std::min(target.from, boxFrom);
        const double to = target.wholePage ? pageExtent : std::max(target.to, boxTo);
        // Targets at exactly the same place, such as two boxes sharing an edge, merge into one
        // line widened to cover both.
        auto same = std::find_if(lines.begin(), lines.end(), [&](const SnapLine &l) {
            return l.orientation == orientation && l.at == target.at;
        });
        if (same == lines.end()) {
            lines.append({orientation, target.at, from, to});
        } else {
            same->from = std::min(same->from, from);
            same->to = std::max(same->to, to);
        }
    }
}

int pageStepOr(const BarRange &bar, bool pageStep) { return pageStep ? bar.pageStep : bar.singleStep; }

} // namespace

QPointF handleCentre(const QRectF &box, BoxHandle handle)
{
    const double l = box.left(), r = box.left() + box.width(), cx = box.left() + box.width() / 2;
    const double t = box.top(), b = box.top() + box.height(), cy = box.top() + box.height() / 2;
    switch (handle) {
    case BoxHandle::TopLeft: return {l, t};
    case BoxHandle::Top: return {cx, t};
    case BoxHandle::TopRight: return {r, t};
    case BoxHandle::Right: return {r, cy};
    case BoxHandle::BottomRight: return {r, b};
    case BoxHandle::Bottom: return {cx, b};
    case BoxHandle::BottomLeft: return {l, b};
    case BoxHandle::Left: return {l, cy};
    case BoxHandle::Body: break;
    }
    // Body is given the box's centre.
    return {cx, cy};
}

BoxHandle handleAt(const QRectF &box, QPointF p, double size)
{
    auto holds = [&](BoxHandle h) {
        const QPointF c = handleCentre(box, h);
        return std::fabs(p.x() - c.x()) <= size / 2 && std::fabs(p.y() - c.y()) <= size / 2;
    };
    // Corners are tried before the middles of the sides, so where a small box's squares overlap, a
    // corner wins.
    for (BoxHandle h : {BoxHandle::TopLeft, BoxHandle::TopRight, BoxHandle::BottomRight, BoxHandle::BottomLeft,
                        BoxHandle::Top, BoxHandle::Right, BoxHandle::Bottom, BoxHandle::Left})
        if (holds(h))
            return h;
    return BoxHandle::Body;
}

BoxValues startValues(const BoxInHand &box)
{
    BoxValues v;
    // Rounding comes before clamping: a start left of 4.5 rounds half to even to 4, and a left of
    // 2 is raised to the bar's minimum of 4.
    v.left = LeftBar.clamp(toBar(box.start.left()));
    v.top = TopBar.clamp(toBar(box.start.top()));
    switch (box.kind) {
    case DraggedBoxKind::Text:
        v.width = TextWidthBar.clamp(toBar(box.start.width()));
        v.height = TextHeightBar.clamp(toBar(box.start.height()));
        break;
    case DraggedBoxKind::ScaledImage:
        // The width is worked from the clamped height and the aspect, not taken from the start
        // rectangle.
        v.height = ImageSizeBar.clamp(toBar(box.start.height()));
        v.width = scaledBoxSize(v.height, box.aspect).width();
        break;
    case DraggedBoxKind::ExactImage:
        // An exact image's size is rounded but not clamped, because it comes from the picture, not
        // from a bar.
        v.width = toBar(box.start.width());
        v.height = toBar(box.start.height());
        break;
    }
    return v;
}

DragResult dragBox(const BoxInHand &box, BoxHandle handle, QPointF delta, bool snap, const SnapTargets &targets,
                   double reach)
{
    const BoxValues v0 = startValues(box);
    // A resize handle on an exact image leaves the box as it started, with no snap lines.
    if (handle != BoxHandle::Body && !isResizable(box.kind))
        return {v0, {}};
    // With snapping off, the target lists are empty, so snapShift returns 0 and the box follows
    // the pointer exactly.
    const std::vector<Target> xs = snap ? targetsAcross(Qt::Vertical, targets) : std::vector<Target>{};
    const std::vector<Target> ys = snap ? targetsAcross(Qt::Horizontal, targets) : std::vector<Target>{};
    const double l0 = v0.left, t0 = v0.top, r0 = v0.left + v0.width, b0 = v0.top + v0.height;
    DragResult out{v0, {}};
    BoxValues &v = out.values;

    if (handle == BoxHandle::Body) {
        const double w = v0.width, h = v0.height;
        // The box keeps its size, and its left edge, centre and right edge all try the x targets.
        // For example, width 40 dragged to left 103 with a target at 125: the centre 123 is 2
        // away, so the left becomes 105.
        double l = l0 + delta.x(), t = t0 + delta.y();
        l += snapShift({l, l + w / 2, l + w}, xs, reach);
        t += snapShift({t, t + h / 2, t + h}, ys, reach);
        v.left = LeftBar.clamp(toBar(l));
        v.top = TopBar.clamp(toBar(t));
        // The lines are found from the clamped whole-pixel values, so a box held back by a bar
        // shows only the targets it really sits on.
        if (snap) {
            addLines(out.lines, Qt::Vertical, {double(v.left), v.left + w / 2, v.left + w}, xs, v.top,
                     v.top + h, targets);
            addLines(out.lines, Qt::Horizontal, {double(v.top), v.top + h / 2, v.top + h}, ys, v.left, v.left + w,
                     targets);
        }
        return out;
    }

    // Each moving side follows the pointer and snaps on its own.
    double l = l0, r = r0, t = t0, b = b0;
    // Each moving side snaps on its own, with that side as its only feature, so a resize never
    // snaps the centre.
    auto follow = [&](double &side, double by, const std::vector<Target> &across) {
        side += by;
        side += snapShift({side}, across, reach);
    };
    if (movesLeft(handle))
        follow(l, delta.x(), xs);
    if (movesRight(handle))
        follow(r, delta.x(), xs);
    if (movesTop(handle))
        follow(t, delta.y(), ys);
    if (movesBottom(handle))
        follow(b, delta.y(), ys);

    if (box.kind == DraggedBoxKind::Text) {
        // The opposite side stays; a side stops at the bars' ranges and never
        // crosses the one that stays.
        if (movesLeft(handle)) {
            // The left is held between r0 minus the largest width and r0, so the right edge stays
            // and the width stays in range. For example, with r0 300 and the pointer at 320, the
            // left becomes 300 and the width 0.
            v.left = LeftBar.clamp(std::clamp(toBar(l), int(r0) - TextWidthBar.maximum, int(r0)));
            v.width = TextWidthBar.clamp(int(r0) - v.left);
        } else if (movesRight(handle)) {
            // The start left stays; a right side dragged past the left ends at width 0.
            v.width = TextWidthBar.clamp(toBar(r) - v0.left);
        }
        if (movesTop(handle)) {
            // The top follows the same rule as the left, with the bottom b0 staying.
            v.top = TopBar.clamp(std::clamp(toBar(t), int(b0) - TextHeightBar.maximum, int(b0)));
            v.height = TextHeightBar.clamp(int(b0) - v.top);
        } else if (movesBottom(handle)) {
            v.height = TextHeightBar.clamp(toBar(b) - v0.top);
        }
    } else {
        // One size bar: the side that moved the box more decides, the other
        // follows the picture's aspect. Side handles keep the top or left.
        const double a = box.aspect;
        // Each moving axis proposes a height: a horizontal move divides the new width by the
        // aspect, and a vertical move gives the height directly.
        std::optional<double> byWidth, byHeight;
        if (movesLeft(handle))
            byWidth = (r0 - l) / a;
        else if (movesRight(handle))
            byWidth = (r - l0) / a;
        if (movesTop(handle))
            byHeight = b0 - t;
        else if (movesBottom(handle))
            byHeight = b - t0;
        double s = 0;
        if (byWidth && byHeight)
            s = std::fabs(*byWidth - v0.height) > std::fabs(*byHeight - v0.height) ? *byWidth : *byHeight;
        else
            s = byWidth ? *byWidth : *byHeight;
        int size = ImageSizeBar.clamp(toBar(s));
        // The bottom stays at b0, so the height is capped to keep the top on its bar: b0 200
        // allows at most 196.
        if (movesTop(handle))
            size = std::min(size, std::max(ImageSizeBar.minimum, int(b0) - TopBar.minimum));
        // Because the width is rounded from the aspect, the height drops one step at a time until
        // r0 minus the width reaches the left bar's minimum.
        if (movesLeft(handle))
            while (size > ImageSizeBar.minimum && int(r0) - scaledBoxSize(size, a).width() < LeftBar.minimum)
                --size;
        v.height = size;
        v.width = scaledBoxSize(size, a).width();
        // A moving left or top is placed against the fixed r0 or b0; otherwise the start left and
        // top stay.
        v.left = movesLeft(handle) ? LeftBar.clamp(int(r0) - v.width) : v0.left;
        v.top = movesTop(handle) ? TopBar.clamp(int(b0) - v.height) : v0.top;
    }

    if (snap) {
        const double right = v.left + v.width, bottom = v.top + v.height;
        // Only the moving sides are checked for lines, matching the features that were snapped.
        if (movesLeft(handle) || movesRight(handle))
            addLines(out.lines, Qt::Vertical, {movesLeft(handle) ? double(v.left) : right}, xs, v.top, bottom,
                     targets);
        if (movesTop(handle) || movesBottom(handle))
            addLines(out.lines, Qt::Horizontal, {movesTop(handle) ? double(v.top) : bottom}, ys, v.left, right,
                     targets);
    }
    return out;
}

BoxValues nudgeBox(const BoxInHand &box, NudgeDirection direction, bool pageStep)
{
    // Starts from the rounded start values, and the step is held to the bar's range: a left of 450
    // moved by the page step of 23 stops at 465.
    BoxValues v = startValues(box);
    switch (direction) {
    case NudgeDirection::Left: v.left = LeftBar.clamp(v.left - pageStepOr(LeftBar, pageStep)); break;
    case NudgeDirection::Right: v.left = LeftBar.clamp(v.left + pageStepOr(LeftBar, pageStep)); break;
    case NudgeDirection::Up: v.top = TopBar.clamp(v.top - pageStepOr(TopBar, pageStep)); break;
    case NudgeDirection::Down: v.top = TopBar.clamp(v.top + pageStepOr(TopBar, pageStep)); break;
    }
    return v;
}

BarsInHand barsInHand(DraggedBoxKind kind, BoxHandle handle)
{
    // A move sets only the two position bars.
    if (handle == BoxHandle::Body)
        return {true, true, false, false};
    // An exact image is never resized by hand, so a resize sets no bar.
    if (kind == DraggedBoxKind::ExactImage)
        return {};
    BarsInHand bars;
    bars.left = movesLeft(handle);
    bars.top = movesTop(handle);
    if (kind == DraggedBoxKind::ScaledImage) {
        // One size bar for both sides.
        bars.width = bars.height = true;
    } else {
        bars.width = movesLeft(handle) || movesRight(handle);
        bars.height = movesTop(handle) || movesBottom(handle);
    }
    return bars;
}

QString dragLabel(const BoxInHand &box, BoxHandle handle, const BoxValues &v)
{
    // A move shows the place. A scaled box shows its width as worked from its height and aspect,
    // not the rounded width in v.
    if (handle == BoxHandle::Body)
        return QStringLiteral("Left ") + mmLabel(CanvasToHalfMm(v.left)) + QStringLiteral("  Top ")
            + mmLabel(CanvasToHalfMm(v.top));
    if (box.kind == DraggedBoxKind::ScaledImage)
        return scaledWidthLabel(v.height, box.aspect) + QStringLiteral("  ") + scaledHeightLabel(v.height);
    return imageWidthLabel(CanvasToHalfMm(v.width)) + QStringLiteral("  ") + imageHeightLabel(CanvasToHalfMm(v.height));
}

} // namespace velmora
