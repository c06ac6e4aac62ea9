#pragma once

// What the other windows may do to the canvas: place, size and park a slot's
// box (its corner marker follows), give an image box its picture, colour the
// page, set the guides and mark the selection. Positions and sizes are canvas
// pixels; a left of ParkedLeft keeps the box off the page. The canvas window
// implements it; panels, prompts and the main window reach it through their
// context and never include the canvas's own headers.

#include <QRectF>

class QColor;
class QString;

namespace velmora {

class CanvasView
{
public:
    virtual ~CanvasView() = default;

    // The box's left, top, width and height on the canvas.
    virtual QRectF boxRect(int slot) const = 0;
    // Moves the box; its corner marker moves with it.
    virtual void setBoxLeft(int slot, double left) = 0;
    virtual void setBoxTop(int slot, double top) = 0;
    virtual void setBoxWidth(int slot, int width) = 0;
    virtual void setBoxHeight(int slot, int height) = 0;

    // An image box's picture, decoded at the size drawn. False, with the
    // picture kept as it was, when the file cannot be read as a picture.
    virtual bool setBoxPicture(int slot, const QString &path) = 0;
    // Only the box's border shows.
    virtual void clearBoxPicture(int slot) = 0;

    // Off the page: the box and its marker at the parking position.
    virtual void parkBox(int slot) = 0;
    virtual bool isOnPage(int slot) const = 0;

    virtual void setPageColour(const QColor &colour) = 0;
    // The guide lines at a canvas x (the right one) and y (the bottom one).
    virtual void setRightGuide(double x) = 0;
    virtual void setBottomGuide(double y) = 0;
    virtual void parkGuides() = 0;
    // Both guides back on the page at x and y; the horizontal one runs from
    // the page's left edge again, as far as it ran before.
    virtual void showGuides(double x, double y) = 0;

    virtual void markTextSelection(int slot) = 0;
    virtual void markImageSelection(int slot) = 0;
    // The page check's red mark on a box that has problems.
    virtual void markProblem(int slot, bool marked) = 0;
};

} // namespace velmora
