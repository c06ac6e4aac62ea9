/*
 * Turns the text and image panels' bar positions into the document's stored texts for one slot,
 * and holds the small text rules the text panel displays its values with. commitTextBoxPanel
 * checks the slot, calls writeTextBoxPanelFields for the fields a copy slot shares, then builds
 * the three colour texts from the slot's stored red, green and blue components.
 * commitImageBoxPanel writes either the exact-size fields or the scaled fields, chosen by the
 * slot's web flag, and returns a canvas size only in exact-size mode.
 */
#include "core/rules/PanelCommit.h"

#include "core/document/PageDocument.h"
#include "core/document/Units.h"

namespace velmora {

void writeTextBoxPanelFields(PageDocument &d, int n, const TextBoxPanelValues &p)
{
    d.HideScroll[n] = p.checkScroll ? QStringLiteral("scroll") : QStringLiteral("hidden");
    d.Topmm[n] = SignedNumberText(CanvasToHalfMm(p.hsTop));
    d.Leftmm[n] = SignedNumberText(CanvasToHalfMm(p.hsLeft));
    d.Heightmm[n] = SignedNumberText(CanvasToHalfMm(p.hsHeight));
    d.Widthmm[n] = SignedNumberText(CanvasToHalfMm(p.hsWidth));
    d.FontFamily[n] = p.fontName;
    d.FontSize[n] = PlainNumberText(singleValue(p.fontSize));
    // Style and weight come from the slot's own italic and bold marks, not from the panel values,
    // so those marks must already be set when this runs.
    d.FontStyle[n] = d.FontItalicSet[n] ? QStringLiteral("italic") : QStringLiteral("normal");
    d.FontWeight[n] = d.FontBoldSet[n] ? QStringLiteral("bold") : QStringLiteral("normal");
    // Bar units become stored units here: 5 twentieths give 0.25 em, a line-space step of 24 gives
    // 120, and a border or padding bar at 3 half millimetres gives 1.5.
    d.LetterSpacing[n] = SignedNumberText(p.hsLetterSpacing / 20.0);
    d.LineHeight[n] = PlainNumberText(p.hsLineSpace * 5);
    d.TextAlign[n] = alignmentText(p.alignment);
    d.BorderWidth[n] = SignedNumberText(p.hsBorderWidth / 2.0);
    d.Padding[n] = SignedNumberText(p.hsPadding / 2.0);
    d.Zorder[n] = stackingOrderText(p.order);
}

void commitTextBoxPanel(PageDocument &d, int n, const TextBoxPanelValues &p)
{
    // An unused text slot, or any slot that is not a text slot, is left untouched.
    if (!isTextSlot(n) || !d.TextBoxActive[n])
        return;
    writeTextBoxPanelFields(d, n, p);
    // Colours are rebuilt from the stored components, not from the panel; with transparency
    // checked the background components are left as they are and only BackColor changes.
    d.FontColor[n] = rgbText(d.FontColorRed[n], d.FontColorGreen[n], d.FontColorBlue[n]);
    d.BorderColor[n] = rgbText(d.BorderColorRed[n], d.BorderColorGreen[n], d.BorderColorBlue[n]);
    d.BackColor[n] = p.checkTransparent
        ? QStringLiteral("transparent")
        : rgbText(d.BackColorRed[n], d.BackColorGreen[n], d.BackColorBlue[n]);
}

std::optional<QSize> commitImageBoxPanel(PageDocument &d, int m, const ImageBoxPanelValues &p)
{
    if (!isImageSlot(m))
        return std::nullopt;
    // k indexes the per-image fields (web, WebH, WebW, link), so slot 12 maps to k 0.
    const int k = m - 12;
    d.Topmm[m] = SignedNumberText(CanvasToHalfMm(p.hsImageTop));
    d.Leftmm[m] = SignedNumberText(CanvasToHalfMm(p.hsImageLeft));
    std::optional<QSize> canvasSize;
    // Pixel sizes are rounded half to even into 16-bit fields (150.5 gives 150, 151.5 gives 152),
    // and the millimetre sizes are derived from those stored integers so both agree; the hyperlink
    // is written only in this mode.
    if (d.web[k]) {
        canvasSize = QSize(WebPxToCanvas(p.pictureWidth), WebPxToCanvas(p.pictureHeight));
        d.WebH[k] = qint16(roundHalfToEven(p.pictureHeight));
        d.WebW[k] = qint16(roundHalfToEven(p.pictureWidth));
        d.Widthmm[m] = SignedNumberText(WebPxToMm(d.WebW[k]));
        d.Heightmm[m] = SignedNumberText(WebPxToMm(d.WebH[k]));
        d.link[k] = p.textLink;
    } else {
        d.BorderColor[m] = rgbText(d.BorderColorRed[m], d.BorderColorGreen[m], d.BorderColorBlue[m]);
        // The border is stored first and then read back, so the box size subtracts exactly the
        // stored text; it is taken twice, once per side, so a bar at 3 gives 1.5 mm and takes 3 mm
        // off each dimension.
        d.BorderWidth[m] = SignedNumberText(p.hsImageBorder / 2.0);
        // Content plus border on the page is as large as the box on the canvas.
        const double border = readNumber(d.BorderWidth[m]);
        // A slot never given a file has no aspect yet: it is square.
        const double aspect = d.Aspect[m] == 0 ? 1.0 : double(d.Aspect[m]);
        d.Heightmm[m] = SignedNumberText(CanvasToHalfMm(p.hsImageSize) - 2 * border);
        d.Widthmm[m] = SignedNumberText(CanvasToHalfMm(p.hsImageSize * aspect) - 2 * border);
    }
    // The order is written in both modes; scaled mode leaves canvasSize empty.
    d.Zorder[m] = stackingOrderText(p.order);
    return canvasSize;
}

void applyDeletedImageSlotValues(PageDocument &d, int n)
{
    // The first image slot goes to 50 and each later one 4 further right and down (54, 58 and so
    // on).
    d.Topmm[n] = d.Leftmm[n] = QString::number(50 + 4 * (n - FirstImageSlot));
    d.Heightmm[n] = d.Widthmm[n] = QStringLiteral("40");
    d.Aspect[n] = 1;
    d.BorderColor[n] = QStringLiteral("RGB(0,0,0)");
    d.BorderColorRed[n] = d.BorderColorGreen[n] = d.BorderColorBlue[n] = 0;
    d.BorderWidth[n] = QStringLiteral("0");
    d.Zorder[n] = QStringLiteral("2");
    d.Filepath[n].clear();
    d.ImageBoxActive[n] = false;
}

void copyBackgroundColour(PageDocument &d, int from, int to)
{
    d.BackColorRed[to] = d.BackColorRed[from];
    d.BackColorGreen[to] = d.BackColorGreen[from];
    d.BackColorBlue[to] = d.BackColorBlue[from];
}

void copyBorderAndFontColours(PageDocument &d, int from, int to)
{
    d.BorderColorRed[to] = d.BorderColorRed[from];
    d.BorderColorGreen[to] = d.BorderColorGreen[from];
    d.BorderColorBlue[to] = d.BorderColorBlue[from];
    d.FontColorRed[to] = d.FontColorRed[from];
    d.FontColorGreen[to] = d.FontColorGreen[from];
    d.FontColorBlue[to] = d.FontColorBlue[from];
}

QString letterSpacingCaption(const QString &t)
{
    const QString trimmed = t.trimmed();
    QString caption;
    // The tests use the untrimmed text: "-.15" gives "-0." plus up to four following characters, a
    // positive fraction below 1 such as " .25" gets "0" before its trimmed text, and "0" or
    // anything else shows trimmed.
    if (t.startsWith(QStringLiteral("-.")))
        caption = QStringLiteral("-0.") + t.mid(2, 4);
    else if (t != QStringLiteral("0") && !t.startsWith(u'-') && readNumber(t) < 1)
        caption = QStringLiteral("0") + trimmed;
    else
        caption = trimmed;
    return caption + QStringLiteral(" em");
}

QString fontSampleText(const QString &fontName, bool bold, bool italic)
{
    // Bold and italic together are tested first so that neither single suffix is chosen for them.
    const char *suffix = bold && italic ? " (Bold Italic)" : italic ? " (Italic)" : bold ? " (Bold)" : " (Regular)";
    return fontName + QString::fromLatin1(suffix);
}

// True when the components sum to 641 or more, for example 255, 255 and 131; false for anything
// darker.
bool sampleBackgroundIsBlack(int red, int green, int blue) { return red + green + blue >= 641; }

// 30 becomes 24, while every size below 25, 24.5 included, is kept as it is.
double sampleFontSize(double size) { return size < 25 ? size : 24; }

int wholeFontSize(const QString &stored) { return int(roundHalfToEven(readNumber(stored))); }

} // namespace velmora
