#pragma once

// A box taken in hand on the canvas: where a drag of the box or of one of its
// handles, or an arrow key, puts it. Every result is one the box's panel could
// give with its bars: whole canvas pixels, the bars' ranges and minimums, the
// picture's aspect for a scaled image box. A drag also snaps the moving edges
// and centre to the page, the guides and the other boxes, and says which
// lines it snapped to so that the canvas can draw them.

#include "core/document/Units.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace velmora {

// The values one of the panels' bars can hold.
struct BarRange {
    int minimum, maximum, singleStep, pageStep;
    constexpr int clamp(int v) const { return v < minimum ? minimum : v > maximum ? maximum : v; }
};

// The position and size bars of the two panels (the text panel's HSTop,
// HSLeft, HSHeight, HSWidth; the image panel's HSImageTop, HSImageLeft and
// HSImageSize, the size bar being the box's height).
inline constexpr BarRange TopBar{4, 663, 1, 35};
inline constexpr BarRange LeftBar{4, 465, 1, 23};
inline constexpr BarRange TextHeightBar{0, 658, 1, 35};
inline constexpr BarRange TextWidthBar{0, 461, 1, 23};
inline constexpr BarRange ImageSizeBar{0, 461, 1, 23};

enum class DraggedBoxKind {
    Text,
    ScaledImage, // sized by its height, the width following the picture's aspect
    ExactImage,  // shown at the picture's own size: moved, never resized by hand
};

inline constexpr bool isResizable(DraggedBoxKind kind) { return kind != DraggedBoxKind::ExactImage; }

// What the pointer took: the box itself, or one of its eight handles.
enum class BoxHandle { Body, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

inline constexpr BoxHandle BoxHandles[] = {BoxHandle::TopLeft,     BoxHandle::Top,    BoxHandle::TopRight,
                                           BoxHandle::Right,       BoxHandle::BottomRight,
                                           BoxHandle::Bottom,      BoxHandle::BottomLeft, BoxHandle::Left};

// Where a handle sits on a box: its corners and the middles of its sides.
QPointF handleCentre(const QRectF &box, BoxHandle handle);
// The handle whose square of side `size`, centred on it, holds p; Body when
// none does. Where squares overlap (a small box) the corners win.
BoxHandle handleAt(const QRectF &box, QPointF p, double size);

// A box as its panel's bars hold it, in canvas pixels. A scaled image box's
// height is its size bar; its width is the one the image panel gives it.
struct BoxValues {
    int left = 0, top = 0, width = 0, height = 0;
    QRect rect() const { return {left, top, width, height}; }
    bool operator==(const BoxValues &) const = default;
};

// The box taken in hand, as it stood when the gesture began.
struct BoxInHand {
    DraggedBoxKind kind = DraggedBoxKind::Text;
    QRectF start;      // its place and size on the canvas (a left of 4.5 is possible)
    double aspect = 1; // a scaled image box's picture, width / height
};

// The start of the gesture in the bars' values: the canvas place and size
// rounded as a value given to a bar is, and held to the bars' ranges.
BoxValues startValues(const BoxInHand &box);

// What a moving box snaps to.
struct SnapTargets {
    QSizeF page{CanvasWidthPx, CanvasHeightPx};
    std::optional<double> guideX, guideY; // the guides, when shown
    QList<QRectF> boxes;                  // the other boxes on the page
};

// A line the box sits on: vertical at x = at (from y = from to y = to), or
// horizontal at y = at (from x = from to x = to).
struct SnapLine {
    Qt::Orientation orientation = Qt::Vertical;
    double at = 0, from = 0, to = 0;
    bool operator==(const SnapLine &) const = default;
};

// Snapping reaches this far, in screen pixels (one canvas pixel is one screen pixel).
inline constexpr double SnapReach = 4;

struct DragResult {
    BoxValues values;
    QList<SnapLine> lines; // empty when snapping is off
};

// The box taken by `handle` after the pointer moved by `delta` canvas pixels.
// With `snap`, an edge or the centre that comes within `reach` of a target
// lands on it; the lines are the targets the box then sits on.
DragResult dragBox(const BoxInHand &box, BoxHandle handle, QPointF delta, bool snap, const SnapTargets &targets,
                   double reach = SnapReach);

// An arrow key: one single step of the position bar, or its page step.
enum class NudgeDirection { Left, Right, Up, Down };
BoxValues nudgeBox(const BoxInHand &box, NudgeDirection direction, bool pageStep);

// Which of the box's values a gesture sets; the others stay as the panel
// holds them (a move never touches the size bars, a side handle never the
// other side's bars).
struct BarsInHand {
    bool left = false, top = false, width = false, height = false;
    bool operator==(const BarsInHand &) const = default;
};
BarsInHand barsInHand(DraggedBoxKind kind, BoxHandle handle);

// The label shown beside the pointer: the place while moving, the size while
// resizing, in millimetres as the panels' labels show them.
QString dragLabel(const BoxInHand &box, BoxHandle handle, const BoxValues &values);

} // namespace velmora
