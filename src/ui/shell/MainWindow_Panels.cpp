// The main window's operations around the panels: the panel commit, the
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
    // The copy carries the font sample's italic and bold, not the box's marks.
    d.FontItalicSet[c] = p.sampleItalic();
    d.FontBoldSet[c] = p.sampleBold();
    writeTextBoxPanelFields(d, c, v);
    const int n = m_session.CopyTextIdent;
    if (v.checkTransparent) {
        d.BackColor[c] = QStringLiteral("transparent");
    } else {
        copyBackgroundColour(d, n, c);
        // Marks a coloured background whose colour is in the three components.
        d.BackColor[c] = QStringLiteral("Hello");
    }
    copyBorderAndFontColours(d, n, c);
    m_wTimer->start();
}

void MainWindow::openColourMixer(ColourTarget target) { ColourMixer::openFor(*this, target); }

} // namespace velmora
