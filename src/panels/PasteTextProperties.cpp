/*
 * Pastes the box properties held in the copy slot. The position panel's controls take all of them,
 * and the selected slot also takes the copied colours, font style and weight. The position moves 9
 * canvas pixels from the copy so that the pasted box does not cover it, while the size is taken
 * unchanged.
 */
#include "app/RichTextBox.h"
#include "app/frmMDI.h"
#include "model/PageDocument.h"
#include "model/Units.h"
#include "panels/ColourSwatch.h"
#include "panels/FrmPosition.h"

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
    // With limit 465, a stored left of t = 460 gives 451 because 469 is not below 465, and t = 100
    // gives 109.
    return t + 9 < limit ? t + 9 : t - 9;
}

} // namespace

// Loads the copied properties (slot 55) into the panel and the selected
// slot's colours and styles; the caller's model update then writes the rest.
void FrmPosition::PasteTextProperties()
{
    PageDocument &d = m_mdi.doc();
    constexpr int c = CopySlot;
    // PaintActive stays true through every control change below and is cleared before the timer
    // starts.
    PaintActive = true;
    CheckScroll->setChecked(d.HideScroll[c] == QStringLiteral("scroll"));
    HSTop->setValue(offsetPosition(d.Topmm[c], 663));
    HSLeft->setValue(offsetPosition(d.Leftmm[c], 465));
    HSHeight->setValue(MmToCanvas(readNumber(d.Heightmm[c])));
    LabelHeightmm->setText(d.Heightmm[c] + QStringLiteral(" mm"));
    HSWidth->setValue(MmToCanvas(readNumber(d.Widthmm[c])));
    LabelWidthmm->setText(d.Widthmm[c] + QStringLiteral(" mm"));

    RtfFont->setText(d.FontFamily[c]);
    d.FFontSize = wholeFontSize(d.FontSize[c]);
    setSampleFamily(d.FontFamily[c], sampleFontSize(readNumber(d.FontSize[c])));
    // These temporaries carry the copied style and weight into the selected slot further down.
    d.FontstyleTemp = d.FontStyle[c];
    d.FontWeightTemp = d.FontWeight[c];
    colourSample(d.FontColorRed[c], d.FontColorGreen[c], d.FontColorBlue[c]);
    d.FontColourTempRed = d.FontColorRed[c];
    d.FontColourTempGreen = d.FontColorGreen[c];
    d.FontColourTempBlue = d.FontColorBlue[c];
    LabelFont->setText(d.FontSize[c] + QStringLiteral(" pt"));

    // The bar holds twentieths of an em, so 0.5 em sets 10.
    HSLetterSpacing->setValue(int(CInt(readNumber(d.LetterSpacing[c]) * 20)));
    LabelLetterSpaceem->setText(letterSpacingCaption(d.LetterSpacing[c]));
    if (LabelLetterSpaceem->text() == QStringLiteral("00 em"))
        LabelLetterSpaceem->setText(QStringLiteral("0 em"));
    // Line height moves in steps of 5 %, so 150 % sets 30.
    HSLineSpace->setValue(int(CInt(readNumber(d.LineHeight[c]) / 5)));
    LabelLinePercent->setText(d.LineHeight[c] + QStringLiteral(" %"));
    selectAlignment(d.TextAlign[c]);
    ShapeBorder->setColour(QColor(d.BorderColorRed[c], d.BorderColorGreen[c], d.BorderColorBlue[c]));
    // Border width and padding are held in halves, so 1.5 sets 3.
    HSBorderWidth->setValue(int(CInt(readNumber(d.BorderWidth[c]) * 2)));
    HSPadding->setValue(int(CInt(readNumber(d.Padding[c]) * 2)));
    const bool coloured = d.BackColor[c] != QStringLiteral("transparent");
    showBackground(coloured, d.BackColorRed[c], d.BackColorGreen[c], d.BackColorBlue[c]);
    selectOrder(d.Zorder[c]);

    // n is the selected slot, and only its colours and font style and weight are written here.
    const int n = d.TextImageIdent;
    if (coloured) {
        d.BackColorRed[n] = d.BackColorRed[c];
        d.BackColorGreen[n] = d.BackColorGreen[c];
        d.BackColorBlue[n] = d.BackColorBlue[c];
        // The colour text is rebuilt from the copied red, green and blue parts rather than copied
        // as text.
        d.BackColor[n] = rgbText(d.BackColorRed[n], d.BackColorGreen[n], d.BackColorBlue[n]);
    } else {
        d.BackColor[n] = QStringLiteral("transparent");
    }
    d.BorderColorRed[n] = d.BorderColorRed[c];
    d.BorderColorGreen[n] = d.BorderColorGreen[c];
    d.BorderColorBlue[n] = d.BorderColorBlue[c];
    d.FontColorRed[n] = d.FontColorRed[c];
    d.FontColorGreen[n] = d.FontColorGreen[c];
    d.FontColorBlue[n] = d.FontColorBlue[c];
    d.FontStyle[n] = d.FontstyleTemp;
    d.FontItalicSet[n] = d.FontItalicSet[c];
    d.FontWeight[n] = d.FontWeightTemp;
    d.FontBoldSet[n] = d.FontBoldSet[c];

    finishSample();
    PaintActive = false;
    m_mdi.WTimer()->start();
}

} // namespace velmora
