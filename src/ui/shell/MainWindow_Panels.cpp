// The main window's operations around the panels: the model update, the
// text panel's one-time preparation, the copy of a box's properties and the
// colour mixer.

#include "ui/shell/MainWindow.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/shell/CanvasView.h"
#include "ui/panels/ColourMixer.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"

#include <QTimer>

#include <optional>

namespace velmora {

void MainWindow::commitPanel()
{
    if (const TextBoxPanel *panel = loadedChildWindow<TextBoxPanel>(); panel && panel->fillingFromDocument)
        return;
    const int slot = m_session.TextImageIdent;
    if (isTextSlot(slot)) {
        const TextBoxPanelValues values = childWindow<TextBoxPanel>().values();
        m_changes->apply(PageChange::box(slot), [&](PageDocument &d) { commitTextBoxPanel(d, slot, values); });
    } else if (const ImageBoxPanel *imagePanel = loadedChildWindow<ImageBoxPanel>()) {
        // An image slot is written from its panel; without the panel loaded
        // there is no panel state to write. An exact-size box takes the picture's size.
        std::optional<QSize> exactSize;
        m_changes->apply(PageChange::box(slot),
                         [&](PageDocument &d) { exactSize = commitImageBoxPanel(d, slot, imagePanel->values()); });
        if (exactSize) {
            canvasView().setBoxHeight(slot, exactSize->height());
            canvasView().setBoxWidth(slot, exactSize->width());
        }
    } else {
        return;
    }
    m_changes->announce(PageChange::box(m_session.TextImageIdent));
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
    const TextBoxPanelValues v = p.values();
    d.HideScroll[c] = v.checkScroll ? QStringLiteral("scroll") : QStringLiteral("hidden");
    d.Topmm[c] = SignedNumberText(CanvasToHalfMm(v.hsTop));
    d.Leftmm[c] = SignedNumberText(CanvasToHalfMm(v.hsLeft));
    d.Heightmm[c] = SignedNumberText(CanvasToHalfMm(v.hsHeight));
    d.Widthmm[c] = SignedNumberText(CanvasToHalfMm(v.hsWidth));
    d.FontFamily[c] = v.fontName;
    d.FontSize[c] = PlainNumberText(singleValue(v.fontSize));
    d.FontItalicSet[c] = p.sampleItalic();
    d.FontStyle[c] = d.FontItalicSet[c] ? QStringLiteral("italic") : QStringLiteral("normal");
    d.FontBoldSet[c] = p.sampleBold();
    d.FontWeight[c] = d.FontBoldSet[c] ? QStringLiteral("bold") : QStringLiteral("normal");
    d.LetterSpacing[c] = SignedNumberText(v.hsLetterSpacing / 20.0);
    d.LineHeight[c] = PlainNumberText(v.hsLineSpace * 5);
    d.TextAlign[c] = alignmentText(m_session.OptionA);
    d.BorderWidth[c] = SignedNumberText(v.hsBorderWidth / 2.0);
    d.Padding[c] = SignedNumberText(v.hsPadding / 2.0);
    const int n = m_session.CopyTextIdent;
    if (v.checkTransparent) {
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

void MainWindow::openColourMixer(ColourTarget target) { ColourMixer::openFor(*this, target); }

} // namespace velmora
