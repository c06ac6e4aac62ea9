#pragma once

// The pieces that the page writer and the text preview both put together: the
// head, the link styles, a text box's style rule and its DIV. Both pages must
// come out of the same code so that the preview shows what the page will be.

#include <QString>
#include <QStringView>

#include <span>

namespace velmora {

class PageDocument;

inline constexpr QLatin1String CrLf("\r\n");

// The page rule of a box sits where the document says; the preview's rule puts
// the box at the top left corner and spells every fixed text with a trailing blank.
enum class RuleForm { Page, Preview };

// A fixed text of a style rule that one slot writes differently from the others.
struct RowOverride {
    int slot;
    int row; // 1-based, row 1 being the text after "#layer<slot>"
    const char *text;
};

// "#layer<slot>", then each row's fixed text followed by its value, then "}".
// With everyRowEndsInBlank a fixed text without a trailing blank gets one.
void appendRule(QString &out, int slot, std::span<const char *const> rows,
                std::span<const RowOverride> overrides, std::span<const QString *const> values,
                bool everyRowEndsInBlank = false);

// DOCTYPE, HTML, HEAD, TITLE and the opening of the inline style sheet.
void appendHead(QString &out, QStringView title);
// The a:link, a:visited and a:hover rules and an empty line, only when Activate is on.
void appendLinkStyles(QString &out, const PageDocument &doc);
// "-->" to the end of the HEAD element and its empty line.
void appendHeadEnd(QString &out);

// The one-line style rule of text slot n (1..12), without a line end.
void appendTextRule(QString &out, const PageDocument &doc, int n, RuleForm form);
// '<DIV id="layer<n>">', a line end, the story, "</DIV>" and an empty line.
void appendTextDiv(QString &out, const PageDocument &doc, int n);
void appendDivStart(QString &out, int slot);
// "</BODY>" and "</HTML>"; the text ends without a line break.
void appendPageEnd(QString &out);

// The font size of text slot n as written: 0 for an empty story, else FontSize
// rounded to the nearest whole number with halves to the even neighbour.
QString fontSizeText(const PageDocument &doc, int n);

// A whole number in plain digits; anything that is not a finite number reads as 0.
QString wholeNumberText(double value);

} // namespace velmora
