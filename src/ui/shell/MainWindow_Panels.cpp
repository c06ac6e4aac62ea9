// The main window's operations around the text panel: the model update, the
// panel's one-time preparation and the copy of a box's properties.

#include "ui/widgets/RichTextBox.h"
#include "ui/shell/MainWindow.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTimer>

namespace velmora {

void MainWindow::commitPanel()
{
    if (const TextBoxPanel *panel = loadedChildWindow<TextBoxPanel>(); panel && panel->fillingFromDocument)
        return;
    if (isTextSlot(m_session.TextImageIdent)) {
        commitTextBoxPanel(m_doc, m_session.TextImageIdent, childWindow<TextBoxPanel>().values());
    } else if (const ImageBoxPanel *imagePanel = loadedChildWindow<ImageBoxPanel>()) {
        // An image slot is written from its panel; without the panel loaded
        // there is no panel state to write. An exact-size box takes the picture's size.
        if (const auto size = commitImageBoxPanel(m_doc, m_session.TextImageIdent, imagePanel->values())) {
            CanvasImage *box = canvas().boxImage(m_session.TextImageIdent);
            box->setHeight(size->height());
            box->setWidth(size->width());
        }
    }
}

void MainWindow::prepareTextBoxPanel()
{
    if (m_session.FRmPosFirstLoad)
        return;
    childWindow<TextBoxPanel>().initialState();
    m_session.FRmPosFirstLoad = true;
}

void MainWindow::copyTextProperties()
{
    PageDocument &d = m_doc;
    TextBoxPanel &p = childWindow<TextBoxPanel>();
    constexpr int c = CopySlot;
    m_session.CopyTextIdent = m_session.TextImageIdent;
    d.HideScroll[c] = p.CheckScroll->isChecked() ? QStringLiteral("scroll") : QStringLiteral("hidden");
    d.Topmm[c] = SignedNumberText(CanvasToHalfMm(p.HSTop->value()));
    d.Leftmm[c] = SignedNumberText(CanvasToHalfMm(p.HSLeft->value()));
    d.Heightmm[c] = SignedNumberText(CanvasToHalfMm(p.HSHeight->value()));
    d.Widthmm[c] = SignedNumberText(CanvasToHalfMm(p.HSWidth->value()));
    d.FontFamily[c] = p.CommonDialog1.FontName;
    d.FontSize[c] = PlainNumberText(singleValue(p.CommonDialog1.FontSize));
    d.FontItalicSet[c] = p.sampleItalic();
    d.FontStyle[c] = d.FontItalicSet[c] ? QStringLiteral("italic") : QStringLiteral("normal");
    d.FontBoldSet[c] = p.sampleBold();
    d.FontWeight[c] = d.FontBoldSet[c] ? QStringLiteral("bold") : QStringLiteral("normal");
    d.LetterSpacing[c] = SignedNumberText(p.HSLetterSpacing->value() / 20.0);
    d.LineHeight[c] = PlainNumberText(p.HSLineSpace->value() * 5);
    d.TextAlign[c] = alignmentText(m_session.OptionA);
    d.BorderWidth[c] = SignedNumberText(p.HSBorderWidth->value() / 2.0);
    d.Padding[c] = SignedNumberText(p.HSPadding->value() / 2.0);
    const int n = m_session.CopyTextIdent;
    if (p.CheckTransparent->isChecked()) {
        d.BackColor[c] = QStringLiteral("transparent");
    } else {
        copyBackgroundColour(d, n, c);
        // Marks a coloured background whose colour is in the three components.
        d.BackColor[c] = QStringLiteral("Hello");
    }
    copyBorderAndFontColours(d, n, c);
    d.Zorder[c] = stackingOrderText(m_session.OptionZ);
    m_wTimer->start();
}

} // namespace velmora
