#pragma once

// A box's style as the browser reads the rule the page writer writes for it.
// The page carries the document's texts into CSS as they are, so a text the
// browser cannot read drops its declaration and the property falls back to
// what CSS gives it (a border colour to the text colour, a border width to
// "medium", an overflow to "visible"); these readers do the same, so that
// the canvas draws what the browser will draw. Lengths are CSS pixels of the
// page (3.77954 per millimetre), the unit the browser lays the page out in.

#include <QColor>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace velmora {

class PageDocument;

enum class Overflow { Visible, Hidden, Scroll, Auto };

struct TextBoxStyle {
    QString fontFamily;
    double fontSizePx = 0; // 0 for an empty story (the page writes 0pt)
    bool bold = false;
    bool italic = false;
    QColor colour;
    double letterSpacingPx = 0;
    std::optional<double> lineHeightPx; // nothing: "normal"
    Qt::Alignment alignment = Qt::AlignLeft;
    double paddingPx = 0;
    double borderPx = 0;
    QColor borderColour;
    QColor background{Qt::transparent};
    Overflow overflow = Overflow::Visible;
    int zIndex = 0;

    bool operator==(const TextBoxStyle &) const = default;
};

struct ImageBoxStyle {
    bool exactSize = false; // an exact-size picture has no border
    double borderPx = 0;
    QColor borderColour;
    int zIndex = 0;

    bool operator==(const ImageBoxStyle &) const = default;
};

// The a:link rule, written only when the link styles are active; otherwise
// links show as the browser shows them by default.
struct LinkStyle {
    QColor colour{0, 0, 0xee};
    QColor background{Qt::transparent};
    std::optional<bool> bold;   // nothing: as the text around the link
    std::optional<bool> italic;
    bool underline = true;

    bool operator==(const LinkStyle &) const = default;
};

// The page's background: a picture, or a colour.
struct PageBackground {
    QColor colour{Qt::white};
    QString picture; // empty: no picture

    bool operator==(const PageBackground &) const = default;
};

TextBoxStyle readTextBoxStyle(const PageDocument &doc, int n);
ImageBoxStyle readImageBoxStyle(const PageDocument &doc, int m);
LinkStyle readLinkStyle(const PageDocument &doc);
PageBackground readPageBackground(const PageDocument &doc);
// The z-index of any box slot.
int readZIndex(const PageDocument &doc, int slot);

// The browser's order of painting boxes: by z-index, then in the order of the
// page (text boxes before image boxes, each by slot). True when a paints first.
bool paintsBefore(int zA, int slotA, int zB, int slotB);

// CSS readers, for the values the page writer writes.
std::optional<QColor> readCssColour(QStringView text); // rgb(), #hex, transparent
std::optional<double> readCssNumber(QStringView text);
// A border width in millimetres as the browser draws it: whole device pixels,
// at least one for any width above 0; a text that is no length is "medium".
double borderWidthPx(QStringView mmText);

// The browser's scroll bars take this many CSS pixels of a box.
inline constexpr double ScrollBarPx = 15;

} // namespace velmora
