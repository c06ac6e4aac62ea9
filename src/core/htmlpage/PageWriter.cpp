/*
 * Builds the whole HTML page from the document in one pass over the slots. The head's style sheet
 * gets every active text slot's rule and then every active image slot's rule. The body then gets
 * each active text box's DIV followed by each active image box's DIV around an IMG. Text pieces
 * come from the code the preview shares; image rules and IMG elements are built here, in an exact
 * or scaled form chosen per image by its web flag.
 */
#include "core/htmlpage/PageWriter.h"

#include "core/htmlpage/PagePieces.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <array>

namespace velmora {

namespace {

// Built from the float literal, so the factor is the single-precision value widened to double, not
// the nearer double 3.77954.
constexpr double WebPxPerMmSingle = double(3.77954f);

// Image rules, fixed texts from row 1 (after "#layer<m>") to the last value;
// the closing brace follows. Some slots have always been written with a blank
// more or less after a colon; pages stay byte for byte what they always were,
// so those spellings are kept per slot (slot 14 spells all of rows 1 to 4 with
// a blank).
using ExactRows = std::array<const char *, 5>;
const ExactRows exactRows = {
    " {position: absolute; top:", "mm; left:", "mm; height:", "mm; width: ",
    "mm; margin: 0mm; z-index: ",
};
// appendRule looks these up per slot and row; a slot not listed here, such as 13, writes every row
// as exactRows spells it.
const RowOverride exactOverrides[] = {
    {14, 1, " {position: absolute; top: "}, {14, 2, "mm; left: "},
    {14, 3, "mm; height: "}, {14, 4, "mm; width: "},
    {15, 4, "mm; width:"},
    {20, 1, " {position: absolute; top: "}, {20, 4, "mm; width:"},
    {23, 4, "mm; width:"},
};

using ScaledRows = std::array<const char *, 7>;
// The scaled form adds border style, colour and width and a zero padding; its seven texts pair
// with the seven values that appendImageRule lists.
const ScaledRows scaledRows = {
    " {position: absolute; top:", "mm; left:", "mm; height:", "mm; width:",
    "mm; border-style: solid; border-color: ", "; border-width: ",
    "mm; padding: 0mm; margin: 0mm; z-index: ",
};
const RowOverride scaledOverrides[] = {
    {13, 3, "mm; height: "}, {13, 6, "; border-width:"},
    {14, 3, "mm; height: "}, {14, 6, "; border-width:"},
    {15, 4, "mm; width: "}, {15, 6, "; border-width:"},
    {16, 6, "; border-width:"},
};

void appendImageRule(QString &out, const PageDocument &d, int m)
{
    // Image slot m uses flag index m - 12, so slot 13 reads web[1]. Each value list must match its
    // row table in length and order, because every fixed text is followed by the value at the same
    // position.
    if (d.web[m - 12]) {
        const std::array<const QString *, 5> values = {&d.Topmm[m], &d.Leftmm[m], &d.Heightmm[m],
                                                       &d.Widthmm[m], &d.Zorder[m]};
        appendRule(out, m, exactRows, exactOverrides, values);
    } else {
        const std::array<const QString *, 7> values = {
            &d.Topmm[m], &d.Leftmm[m], &d.Heightmm[m], &d.Widthmm[m],
            &d.BorderColor[m], &d.BorderWidth[m], &d.Zorder[m]};
        appendRule(out, m, scaledRows, scaledOverrides, values);
    }
}

void appendQuoted(QString &out, const char *attribute, const QString &value)
{
    out += QLatin1String(attribute);
    out += u'"';
    out += value;
    out += u'"';
}

// The IMG element; only an exact-size picture carries a border attribute and a link.
void appendImageElement(QString &out, const PageDocument &d, int m)
{
    const int k = m - 12;
    const bool exact = d.web[k];
    // Only the exact form writes a link, so a scaled picture's link text is left out even when it
    // is set.
    const bool linked = exact && !d.link[k].isEmpty();
    if (linked) {
        appendQuoted(out, "<A HREF=", d.link[k]);
        out += u'>';
    }
    if (exact) {
        // The exact form writes the stored pixel sizes WebH and WebW; the scaled form derives
        // pixels from the same millimetre height and width that its rule uses.
        appendQuoted(out, "<IMG height=", QString::number(d.WebH[k]));
        appendQuoted(out, " width=", QString::number(d.WebW[k]));
    } else {
        appendQuoted(out, "<IMG height=", scaledPixelText(d.Heightmm[m]));
        appendQuoted(out, " width=", scaledPixelText(d.Widthmm[m]));
    }
    appendQuoted(out, " src=", d.Filepath[m]);
    appendQuoted(out, " alt=", d.Filepath[m]);
    if (exact)
        out += QLatin1String(" border=\"0\"");
    out += u'>';
    if (linked)
        out += QLatin1String("</A>");
}

bool titleLeftEmpty(const QString &title)
{
    // True only for at most three characters that are all blanks: "" and "   " qualify, while four
    // blanks or " a" do not.
    return title.size() <= 3 && title.count(u' ') == title.size();
}

qsizetype expectedSize(const PageDocument &d)
{
    // Only a capacity estimate for reserve; a page that comes out longer just makes the string
    // grow.
    qsizetype size = 1024;
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
        if (d.TextBoxActive[n])
            size += 640 + d.StoryTemp[n].size();
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m)
        if (d.ImageBoxActive[m])
            size += 384 + 2 * d.Filepath[m].size();
    return size;
}

} // namespace

QString scaledPixelText(const QString &mmText)
{
    return wholeNumberText(floorToWhole(readNumber(mmText) * WebPxPerMmSingle + 0.5));
}

void applyDefaultTitle(PageDocument &doc)
{
    if (titleLeftEmpty(doc.HTMLTitle))
        doc.HTMLTitle = DefaultPageTitle;
}

QString writePage(const PageDocument &d)
{
    QString out;
    out.reserve(expectedSize(d));
    // The document is const here, so an empty title is replaced only in the output;
    // applyDefaultTitle is what stores the default in the document.
    appendHead(out, titleLeftEmpty(d.HTMLTitle) ? DefaultPageTitle : d.HTMLTitle);
    appendLinkStyles(out, d);
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n) {
        if (d.TextBoxActive[n]) {
            appendTextRule(out, d, n, RuleForm::Page);
            out += QLatin1String("\r\n\r\n");
        }
    }
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        if (d.ImageBoxActive[m]) {
            appendImageRule(out, d, m);
            out += QLatin1String("\r\n\r\n");
        }
    }
    appendHeadEnd(out);

    if (d.BackImage)
        out += QLatin1String("<BODY background=\"") + d.BackPath + QLatin1String("\"> ");
    else
        out += QLatin1String("<BODY bgcolor=\"#") + d.BackgroundColor + QLatin1String("\">");
    out += QLatin1String("\r\n\r\n");

    for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
        if (d.TextBoxActive[n])
            appendTextDiv(out, d, n);
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        if (d.ImageBoxActive[m]) {
            appendDivStart(out, m);
            appendImageElement(out, d, m);
            out += QLatin1String("\r\n</DIV>\r\n\r\n");
        }
    }
    appendPageEnd(out);
    return out;
}

} // namespace velmora
