/*
 * Reads the document's CSS texts the way a browser would. Each small reader returns nothing for a
 * text it cannot read. The read*Style functions then supply the CSS fallback with value_or.
 * readTextBoxStyle, readImageBoxStyle, readLinkStyle and readPageBackground each build one style
 * value from the document. readZIndex and paintsBefore give the order in which the canvas stacks
 * boxes.
 */
#include "core/htmlpage/BoxStyle.h"

#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "core/htmlpage/PagePieces.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Font sizes are written in points: 12pt is 16 CSS pixels.
constexpr double CssPxPerPt = 96.0 / 72.0;
// What "medium" gives a border whose width the browser cannot read.
constexpr double MediumBorderPx = 3;

// Compares the whole trimmed text, in any letter case, so "Center " matches "center" but
// "centered" does not.
bool isKeyword(QStringView text, QLatin1String keyword)
{
    return text.trimmed().compare(keyword, Qt::CaseInsensitive) == 0;
}

// The page writes a value straight after "property:" and, for lengths,
// right before the unit: blanks may lead, but the number must touch its unit.
const QRegularExpression &cssNumberPattern()
{
    // Anchored at both ends, so "12mm" and "5." fail while "+.5" and "1e3" pass. readCssNumber
    // strips only leading blanks, so a trailing blank fails too.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+|\\d*\\.\\d+)([eE][+-]?\\d+)?$"));
    return pattern;
}

// For padding, line height and border width, where a negative value drops the declaration just as
// unreadable text does.
std::optional<double> nonNegative(std::optional<double> value)
{
    if (value && *value < 0)
        return std::nullopt;
    return value;
}

// Only a whole number passes: "1.5" or "auto" gives nothing, which readZIndex turns into 0.
std::optional<int> cssInteger(QStringView text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// 300 gives 255, -5 gives 0, and 127.5 gives 128 (lround rounds halves away from zero).
int clampedComponent(double value) { return int(std::lround(std::clamp(value, 0.0, 255.0))); }

// Case-insensitive, so the page writer's "RGB(" matches. Each of the three parts may carry a %, so
// 50% is 127.5, which becomes 128. One unreadable part rejects the whole colour.
std::optional<QColor> rgbFunction(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^rgb\\(\\s*([^,\\s]+)\\s*,\\s*([^,\\s]+)\\s*,\\s*([^,\\s\\)]+)\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        QStringView part = m.capturedView(i + 1);
        const bool percent = part.endsWith(u'%');
        if (percent)
            part.chop(1);
        const std::optional<double> value = readCssNumber(part);
        if (!value)
            return std::nullopt;
        rgb[i] = clampedComponent(percent ? *value * 255 / 100 : *value);
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// "'Arial', serif" gives Arial. Quotes are stripped only when the same quote mark stands at both
// ends.
QString firstFamily(const QString &family)
{
    QString first = family.section(u',', 0, 0).trimmed();
    if (first.size() >= 2 && (first.front() == u'"' || first.front() == u'\'') && first.back() == first.front())
        first = first.mid(1, first.size() - 2);
    // The browser's own default when the declaration is empty.
    return first.isEmpty() ? QStringLiteral("Times New Roman") : first;
}

// Any other text, "left" or unreadable, aligns left.
Qt::Alignment alignment(QStringView text)
{
    if (isKeyword(text, QLatin1String("center")))
        return Qt::AlignHCenter;
    if (isKeyword(text, QLatin1String("right")))
        return Qt::AlignRight;
    if (isKeyword(text, QLatin1String("justify")))
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

// "clip" draws like "hidden"; anything unknown is visible.
Overflow overflow(QStringView text)
{
    if (isKeyword(text, QLatin1String("hidden")) || isKeyword(text, QLatin1String("clip")))
        return Overflow::Hidden;
    if (isKeyword(text, QLatin1String("scroll")))
        return Overflow::Scroll;
    if (isKeyword(text, QLatin1String("auto")))
        return Overflow::Auto;
    return Overflow::Visible;
}

// font-weight: bold and the numbers from 600 are bold; anything unreadable
// leaves the weight the box inherits (normal).
std::optional<bool> boldWeight(QStringView text)
{
    if (isKeyword(text, QLatin1String("bold")) || isKeyword(text, QLatin1String("bolder")))
        return true;
    if (isKeyword(text, QLatin1String("normal")) || isKeyword(text, QLatin1String("lighter")))
        return false;
    // Numbers are accepted only in 1..1000, so 600 is bold, 500 is not, and 1200 leaves the
    // inherited weight.
    if (const std::optional<int> number = cssInteger(text); number && *number >= 1 && *number <= 1000)
        return *number >= 600;
    return std::nullopt;
}

std::optional<bool> italicStyle(QStringView text)
{
    if (isKeyword(text, QLatin1String("italic")) || isKeyword(text, QLatin1String("oblique")))
        return true;
    if (isKeyword(text, QLatin1String("normal")))
        return false;
    return std::nullopt;
}

// Stored components outside 0..255 are clamped before they make a colour.
QColor rgbOf(qint16 red, qint16 green, qint16 blue)
{
    return QColor(clampedComponent(red), clampedComponent(green), clampedComponent(blue));
}

} // namespace

std::optional<double> readCssNumber(QStringView text)
{
    while (!text.isEmpty() && text.front().isSpace())
        text = text.mid(1);
    if (!cssNumberPattern().match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

// Tries in turn: transparent (black with alpha 0), rgb(), #rgb or #rrggbb, then a bare
// letters-only name QColor knows. Anything else gives nothing.
std::optional<QColor> readCssColour(QStringView text)
{
    text = text.trimmed();
    if (text.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        return QColor(0, 0, 0, 0);
    if (std::optional<QColor> rgb = rgbFunction(text))
        return rgb;
    if (text.startsWith(u'#') && (text.size() == 4 || text.size() == 7)) {
        const QColor colour = QColor::fromString(text);
        return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
    }
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    if (name.match(text).hasMatch()) {
        const QColor colour = QColor::fromString(text);
        if (colour.isValid())
            return colour;
    }
    return std::nullopt;
}

// 1 mm is 3.78 px, drawn as 3. 0.1 mm is 0.38 px, drawn as 1. 0 stays 0. An empty, negative or
// word width reads as medium, 3.
double borderWidthPx(QStringView mmText)
{
    const std::optional<double> mm = nonNegative(readCssNumber(mmText));
    if (!mm)
        return MediumBorderPx;
    const double px = *mm * WebPxPerMm;
    if (px <= 0)
        return 0;
    return px < 1 ? 1 : std::floor(px);
}

TextBoxStyle readTextBoxStyle(const PageDocument &d, int n)
{
    TextBoxStyle s;
    s.fontFamily = firstFamily(d.FontFamily[n]);
    // fontSizeText gives "0" for an empty story, so such a box has size 0; otherwise 12 points
    // become 16 px.
    s.fontSizePx = readNumber(fontSizeText(d, n)) * CssPxPerPt;
    s.bold = boldWeight(d.FontWeight[n]).value_or(false);
    s.italic = italicStyle(d.FontStyle[n]).value_or(false);
    s.colour = readCssColour(d.FontColor[n]).value_or(QColor(Qt::black));
    // The page writes letter spacing in em, so 0.1 at 16 px is 1.6 px. Negative values are kept;
    // unreadable text leaves 0.
    if (const std::optional<double> em = readCssNumber(d.LetterSpacing[n]))
        s.letterSpacingPx = *em * s.fontSizePx;
    // A line height of 150% at 16 px is 24 px. Unreadable or negative text stays "normal".
    if (const std::optional<double> percent = nonNegative(readCssNumber(d.LineHeight[n])))
        s.lineHeightPx = *percent / 100 * s.fontSizePx;
    s.alignment = alignment(d.TextAlign[n]);
    s.paddingPx = nonNegative(readCssNumber(d.Padding[n])).value_or(0) * WebPxPerMm;
    s.borderPx = borderWidthPx(d.BorderWidth[n]);
    // A border colour the browser cannot read is the text's colour.
    s.borderColour = readCssColour(d.BorderColor[n]).value_or(s.colour);
    s.background = readCssColour(d.BackColor[n]).value_or(QColor(0, 0, 0, 0));
    s.overflow = overflow(d.HideScroll[n]);
    s.zIndex = readZIndex(d, n);
    return s;
}

// The exact-size flag lives in the image family, indexed by m - 12. An exact-size picture keeps
// border 0 and an invalid border colour, and is never read for a border.
ImageBoxStyle readImageBoxStyle(const PageDocument &d, int m)
{
    ImageBoxStyle s;
    s.exactSize = d.web[m - 12];
    if (!s.exactSize) {
        s.borderPx = borderWidthPx(d.BorderWidth[m]);
        // Unlike a text box, an image's unreadable border colour falls back to black, not to a
        // text colour.
        s.borderColour = readCssColour(d.BorderColor[m]).value_or(QColor(Qt::black));
    }
    s.zIndex = readZIndex(d, m);
    return s;
}

// When the link styles are off, the browser's default link style is returned. Otherwise only the
// a:link fields are read. The underline goes only for the word "none".
LinkStyle readLinkStyle(const PageDocument &d)
{
    LinkStyle s;
    if (!d.Activate)
        return s;
    s.colour = rgbOf(d.LinkTextRed, d.LinkTextGreen, d.LinkTextBlue);
    s.background = rgbOf(d.LinkBackgroundRed, d.LinkBackgroundGreen, d.LinkBackgroundBlue);
    s.bold = boldWeight(d.LinkBold);
    s.italic = italicStyle(d.LinkItalic);
    if (isKeyword(d.LinkUnderline, QLatin1String("none")))
        s.underline = false;
    return s;
}

// A background picture wins, and the colour then stays white. Otherwise the colour is hex digits
// stored without '#': "FF0000" becomes "#FF0000". Any other length or an unreadable value falls
// back to the RGB components.
PageBackground readPageBackground(const PageDocument &d)
{
    PageBackground b;
    if (d.BackImage) {
        b.picture = d.BackPath;
        return b;
    }
    const QString hex = u'#' + d.BackgroundColor.trimmed();
    const QColor colour = hex.size() == 4 || hex.size() == 7 ? QColor::fromString(hex) : QColor();
    b.colour = colour.isValid()
        ? colour
        : rgbOf(d.BackgroundColorRed, d.BackgroundColorGreen, d.BackgroundColorBlue);
    return b;
}

int readZIndex(const PageDocument &d, int slot)
{
    return cssInteger(d.Zorder[slot]).value_or(0);
}

// Ties go to the lower slot, and text slots 1..12 sit below image slots 13..24. So at equal
// z-index, slot 3 paints before slot 20.
bool paintsBefore(int zA, int slotA, int zB, int slotB)
{
    return zA != zB ? zA < zB : slotA < slotB;
}

} // namespace velmora
