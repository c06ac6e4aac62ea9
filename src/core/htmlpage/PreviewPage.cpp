/*
 * Builds the preview page from the same head, link-style and text pieces as the whole page. It
 * also sizes the preview's view and window from the box's millimetre height and width.
 */
#include "core/htmlpage/PreviewPage.h"

#include "core/htmlpage/PagePieces.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

namespace velmora {

QString previewPage(const PageDocument &doc, int n)
{
    const bool showBox = isTextSlot(n) && doc.TextBoxActive[n];

    QString out;
    out.reserve(1024 + (showBox ? doc.StoryTemp[n].size() : 0));
    appendHead(out, u"Text Preview");
    appendLinkStyles(out, doc);
    if (showBox) {
        appendTextRule(out, doc, n, RuleForm::Preview);
        out += QLatin1String("\r\n\r\n");
    }
    appendHeadEnd(out);
    if (showBox)
        appendTextDiv(out, doc, n);
    appendPageEnd(out);
    return out;
}

PreviewSize previewSize(const PageDocument &doc, int textSlot)
{
    constexpr float pxPerMm = 3.77954f;
    constexpr float twips = TwipsPerPixel;
    const float height = float(readNumber(doc.Heightmm[textSlot]));
    const float width = float(readNumber(doc.Widthmm[textSlot]));
    PreviewSize s;
    // Each view side is the box side in pixels times twips per pixel, plus 400; a 0 mm box gives a
    // 400 by 400 view inside a 1000 by 720 window.
    s.viewHeight = pxPerMm * height * twips + 400.0f;
    s.viewWidth = pxPerMm * width * twips + 400.0f;
    s.windowHeight = s.viewHeight + 600.0f;
    s.windowWidth = s.viewWidth + 320.0f;
    return s;
}

} // namespace velmora
