#include "ui/widgets/RichTextBox.h"
#include "ui/shell/WindowContext.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/widgets/ColourSwatch.h"
#include "ui/panels/TextBoxPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace velmora {

namespace {

// A pasted box lands 9 canvas pixels from the copied place, or 9 back near the end of the range.
int offsetPosition(const QString &stored, int limit)
{
    const int t = MmToCanvas(readNumber(stored));
    return t + 9 < limit ? t + 9 : t - 9;
}

} // namespace

// Loads the copied properties (slot 55) into the panel and the selected
// slot's colours and styles; the caller's panel commit then writes the rest.
void TextBoxPanel::pasteTextProperties()
{
    PageDocument &d = m_ctx.doc();
    EditSession &session = m_ctx.session();
    constexpr int c = CopySlot;
    fillingFromDocument = true;
    CheckScroll->setChecked(d.HideScroll[c] == QStringLiteral("scroll"));
    HSTop->setValue(offsetPosition(d.Topmm[c], 663));
    HSLeft->setValue(offsetPosition(d.Leftmm[c], 465));
    HSHeight->setValue(MmToCanvas(readNumber(d.Heightmm[c])));
    LabelHeightmm->setText(d.Heightmm[c] + QStringLiteral(" mm"));
    HSWidth->setValue(MmToCanvas(readNumber(d.Widthmm[c])));
    LabelWidthmm->setText(d.Widthmm[c] + QStringLiteral(" mm"));

    loadLook(c);

    const int n = session.TextImageIdent;
    if (d.BackColor[c] != QStringLiteral("transparent")) {
        copyBackgroundColour(d, c, n);
        d.BackColor[n] = rgbText(d.BackColorRed[n], d.BackColorGreen[n], d.BackColorBlue[n]);
    } else {
        d.BackColor[n] = QStringLiteral("transparent");
    }
    copyBorderAndFontColours(d, c, n);
    d.FontStyle[n] = session.FontstyleTemp;
    d.FontItalicSet[n] = d.FontItalicSet[c];
    d.FontWeight[n] = session.FontWeightTemp;
    d.FontBoldSet[n] = d.FontBoldSet[c];

    finishSample();
    fillingFromDocument = false;
    m_ctx.previewTimer()->start();
}

} // namespace velmora
