/*
 * Builds the HTML page text from pieces appended to one QString. appendHead opens a STYLE comment
 * block that appendHeadEnd closes, so link styles and rules belong between those two calls. A text
 * box rule interleaves a fixed table of literal texts with the document's own field texts. Those
 * texts go out verbatim, so what the user stored is exactly what the browser reads. appendPageEnd
 * closes BODY and HTML.
 */
#include "core/htmlpage/PagePieces.h"

#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <array>
#include <cmath>

namespace velmora {

namespace {

// Member pointers let one loop write the link, visited and hover rules from the same code.
struct LinkState {
    const char *selector;
    qint16 PageDocument::*text[3];
    qint16 PageDocument::*background[3];
    QString PageDocument::*bold;
    QString PageDocument::*italic;
    QString PageDocument::*underline;
};

using D = PageDocument;
const LinkState linkStates[] = {
    {"a:link{color: RGB(", {&D::LinkTextRed, &D::LinkTextGreen, &D::LinkTextBlue},
     {&D::LinkBackgroundRed, &D::LinkBackgroundGreen, &D::LinkBackgroundBlue},
     &D::LinkBold, &D::LinkItalic, &D::LinkUnderline},
    {"a:visited{color: RGB(", {&D::VisitedTextRed, &D::VisitedTextGreen, &D::VisitedTextBlue},
     {&D::VisitedBackgroundRed, &D::VisitedBackgroundGreen, &D::VisitedBackgroundBlue},
     &D::VisitedBold, &D::VisitedItalic, &D::VisitedUnderline},
    {"a:hover{color: RGB(", {&D::HoverTextRed, &D::HoverTextGreen, &D::HoverTextBlue},
     {&D::HoverBackgroundRed, &D::HoverBackgroundGreen, &D::HoverBackgroundBlue},
     &D::HoverBold, &D::HoverItalic, &D::HoverUnderline},
};

// Writes "r,g,b" without blanks, from the stored values, which are not clamped.
void appendComponents(QString &out, const PageDocument &doc, qint16 PageDocument::*const (&c)[3])
{
    out += QString::number(doc.*c[0]) + u',' + QString::number(doc.*c[1]) + u','
        + QString::number(doc.*c[2]);
}

// The fixed texts of a text box rule, rows 1 to 20 (row 1 follows "#layer<n>").
// Row 21 is the closing brace.
using TextRows = std::array<const char *, 20>;

// Entry i is the text written before value i. Height and width each appear twice, once for the
// size and once for the maximum.
const TextRows pageTextRows = {
    " {position: absolute; top:", "mm; left:", "mm; height:", "mm; max-height:", "mm; width:",
    "mm; max-width:", "mm; overflow: ", "; padding:", "mm; margin: 0mm; font-family: ",
    "; font-size: ", "pt; line-height: ", "%; color: ", "; font-style: ", "; Font-weight: ",
    "; letter-spacing:", "em; text-align: ", "; border-style: solid; border-color: ",
    "; border-width:", "mm; Background-color: ", "; z-index: ",
};

// Two slots of the page have always been written with a blank more.
const RowOverride pageTextOverrides[] = {
    {2, 5, "mm; width: "},
    {9, 6, "mm; max-width: "},
};

} // namespace

QString wholeNumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value + 0.0, 'f', 0); // + 0.0 turns -0 into 0
}

// An empty story always writes 0pt. Otherwise the size rounds halves to even: "12.5" gives 12,
// "13.5" gives 14, and unreadable text gives 0.
QString fontSizeText(const PageDocument &doc, int n)
{
    if (doc.StoryTemp[n].isEmpty())
        return QStringLiteral("0");
    return wholeNumberText(roundHalfToEven(readNumber(doc.FontSize[n])));
}

void appendHead(QString &out, QStringView title)
{
    out += QLatin1String("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                         "\r\n"
                         "<HTML>\r\n"
                         "<HEAD>\r\n"
                         "<TITLE>");
    out += title;
    out += QLatin1String("</TITLE>\r\n"
                         "<STYLE type=\"text/css\">\r\n"
                         "\r\n"
                         "<!--\r\n"
                         "\r\n");
}

// When the styles are off, nothing is written, not even the blank line. Each state is one line;
// its bold, italic and underline texts are inserted as stored.
void appendLinkStyles(QString &out, const PageDocument &doc)
{
    if (!doc.Activate)
        return;
    for (const LinkState &s : linkStates) {
        out += QLatin1String(s.selector);
        appendComponents(out, doc, s.text);
        out += QLatin1String("); background-color: RGB(");
        appendComponents(out, doc, s.background);
        out += QLatin1String("); font-weight: ") + doc.*s.bold;
        out += QLatin1String("; font-style: ") + doc.*s.italic;
        out += QLatin1String("; text-decoration: ") + doc.*s.underline;
        out += u'}';
        out += CrLf;
    }
    out += CrLf;
}

void appendHeadEnd(QString &out)
{
    out += QLatin1String("-->\r\n</STYLE>\r\n\r\n</HEAD>\r\n\r\n");
}

// rows and values must have the same length. An override replaces the text of its slot's 1-based
// row, and a later match wins. With everyRowEndsInBlank, "mm; left:" is followed by a blank but ";
// overflow: " is not given a second one. The closing brace ends no line.
void appendRule(QString &out, int slot, std::span<const char *const> rows,
                std::span<const RowOverride> overrides, std::span<const QString *const> values,
                bool everyRowEndsInBlank)
{
    Q_ASSERT(rows.size() == values.size());
    out += QLatin1String("#layer") + QString::number(slot);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const char *text = rows[i];
        for (const RowOverride &o : overrides)
            if (o.slot == slot && o.row == int(i) + 1)
                text = o.text;
        out += QLatin1String(text);
        if (everyRowEndsInBlank && !out.endsWith(u' '))
            out += u' ';
        out += *values[i];
    }
    out += u'}';
}

// The preview puts every box at 1 mm, 1 mm. Because it adds a blank after every fixed text, the
// two overrides would change nothing there, so none are passed.
void appendTextRule(QString &out, const PageDocument &d, int n, RuleForm form)
{
    const bool preview = form == RuleForm::Preview;

    // values holds pointers, so this "1" and the local size text must last until appendRule
    // returns.
    static const QString one = QStringLiteral("1");
    const QString size = fontSizeText(d, n);
    const std::array<const QString *, 20> values = {
        preview ? &one : &d.Topmm[n], preview ? &one : &d.Leftmm[n],
        &d.Heightmm[n], &d.Heightmm[n], &d.Widthmm[n], &d.Widthmm[n],
        &d.HideScroll[n], &d.Padding[n], &d.FontFamily[n], &size, &d.LineHeight[n],
        &d.FontColor[n], &d.FontStyle[n], &d.FontWeight[n], &d.LetterSpacing[n],
        &d.TextAlign[n], &d.BorderColor[n], &d.BorderWidth[n], &d.BackColor[n], &d.Zorder[n],
    };
    // The preview's rule is the page's with a blank after every fixed text.
    if (preview)
        appendRule(out, n, pageTextRows, {}, values, true);
    else
        appendRule(out, n, pageTextRows, pageTextOverrides, values);
}

void appendDivStart(QString &out, int slot)
{
    out += QLatin1String("<DIV id=\"layer") + QString::number(slot) + QLatin1String("\">\r\n");
}

// The story text is already HTML and goes into the DIV unchanged, followed by a blank line.
void appendTextDiv(QString &out, const PageDocument &doc, int n)
{
    appendDivStart(out, n);
    out += doc.StoryTemp[n];
    out += QLatin1String("</DIV>\r\n\r\n");
}

// No CR LF follows; writePageFile adds one after the whole text.
void appendPageEnd(QString &out)
{
    out += QLatin1String("</BODY>\r\n</HTML>");
}

} // namespace velmora
