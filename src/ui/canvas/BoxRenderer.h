#pragma once

// Draws a text box as the browser will show it: its story laid out with Qt's
// rich-text engine in the box's font, colour, spacing and alignment at the
// page's own scale (CSS pixels), then drawn at the canvas's 2.244 pixels per
// millimetre with its background, padding and border, clipped to the box as
// its overflow says. Text that does not fit is marked in red at the box's
// bottom edge; a box that scrolls shows its scroll bars.

#include "core/document/Units.h"
#include "core/htmlpage/BoxStyle.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

namespace velmora {

// Canvas pixels per CSS pixel of the page.
inline constexpr double CanvasPxPerCssPx = CanvasPxPerMm / WebPxPerMm;

// Everything a text box's picture depends on. The size is the box's width and
// height on the canvas, the CSS width and height of the page's rule: the
// padding and the border lie outside it, as in the browser.
struct TextBoxInput {
    TextBoxStyle style;
    LinkStyle links;
    QString story;
    QSize size;
    qreal devicePixelRatio = 1;

    bool operator==(const TextBoxInput &) const = default;
};

struct TextBoxPicture {
    // The box from the outer edge of its border, in device pixels at the
    // input's ratio; taller than the box where its overflow shows the text
    // that does not fit. Null for a box of no size at all.
    QImage image;
    QSizeF size;       // the picture's size in canvas pixels
    QRectF borderBox;  // canvas pixels, from the picture's top left corner
    QRectF contentBox; // where the story starts and wraps
    bool overflowed = false;
};

TextBoxPicture renderTextBox(const TextBoxInput &input);

// Whether the story can show a link, so that the page's link style matters to it.
bool storyHasLinks(const QString &story);

} // namespace velmora
