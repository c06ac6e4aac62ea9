// The box panels as the canvas reaches them: selecting a box fills its
// panel, and a box placed by hand reaches the document through its panel's
// bars, the way the bars themselves place it.

#include "ui/shell/MainWindow.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/rules/BoxDrag.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/shell/CanvasView.h"

#include <QScrollBar>

namespace velmora {

namespace {

// A panel's bar by the name the program knows it by.
void setBar(QWidget &panel, const char *name, int value)
{
    if (auto *bar = panel.findChild<QScrollBar *>(QString::fromLatin1(name)))
        bar->setValue(value);
}

int barValue(const QWidget &panel, const char *name)
{
    const auto *bar = panel.findChild<const QScrollBar *>(QString::fromLatin1(name));
    return bar ? bar->value() : -1;
}

// The bars that place a box on its panel; the image panel has no width bar.
struct PlacingBars {
    const char *top, *left, *height, *width;
};
constexpr PlacingBars TextPanelBars{"HSTop", "HSLeft", "HSHeight", "HSWidth"};
constexpr PlacingBars ImagePanelBars{"HSImageTop", "HSImageLeft", "HSImageSize", nullptr};

// Sets the placing bars the hand moved, each to the box's new value.
void setBarsInHand(QWidget &panel, const PlacingBars &names, const BarsInHand &bars, const BoxValues &v)
{
    if (bars.top)
        setBar(panel, names.top, v.top);
    if (bars.left)
        setBar(panel, names.left, v.left);
    if (bars.height)
        setBar(panel, names.height, v.height);
    if (bars.width && names.width)
        setBar(panel, names.width, v.width);
}

void hideImagePanel(WindowContext &ctx)
{
    if (ImageBoxPanel *panel = ctx.loadedChildWindow<ImageBoxPanel>())
        panel->hide();
}

} // namespace

void MainWindow::selectBox(int slot, BoxSelection how)
{
    if (how == BoxSelection::StoryEditor) {
        m_session.TextImageIdent = qint16(slot);
        hideImagePanel(*this);
        canvasView().markTextSelection(slot);
        return;
    }
    TextBoxPanel &textPanel = childWindow<TextBoxPanel>();
    textPanel.fillingFromDocument = true;
    m_session.TextImageIdent = qint16(slot);
    if (isTextSlot(slot)) {
        if (how == BoxSelection::Click)
            textPanel.showInFront();
        hideImagePanel(*this);
        // The panel's one-time preparation runs with the first click on a
        // text box; the right click's delete question does without it.
        if (how != BoxSelection::RightClick)
            prepareTextBoxPanel();
        textPanel.setContentCaption(m_doc.StoryTemp[slot]);
        canvasView().markTextSelection(slot);
        textPanel.showSelectedBox();
        return;
    }
    // A click loads the image panel before the text panel goes; the hand
    // loads it only to fill it.
    if (how != BoxSelection::InHand) {
        ImageBoxPanel &imagePanel = childWindow<ImageBoxPanel>();
        if (how == BoxSelection::Click)
            imagePanel.showInFront();
    }
    textPanel.hide();
    canvasView().markImageSelection(slot);
    childWindow<ImageBoxPanel>().showSelectedBox();
}

bool MainWindow::boxPanelHolds(int slot, const BoxValues &box)
{
    if (isTextSlot(slot)) {
        TextBoxPanel *panel = loadedChildWindow<TextBoxPanel>();
        // A box added after the fifth is selected without its panel being
        // filled: the panel may still hold another box.
        return panel && m_session.FRmPosFirstLoad && barValue(*panel, TextPanelBars.top) == box.top
            && barValue(*panel, TextPanelBars.left) == box.left && barValue(*panel, TextPanelBars.height) == box.height
            && barValue(*panel, TextPanelBars.width) == box.width;
    }
    ImageBoxPanel *panel = loadedChildWindow<ImageBoxPanel>();
    return panel && barValue(*panel, ImagePanelBars.top) == box.top && barValue(*panel, ImagePanelBars.left) == box.left
        && (m_doc.web[slot - 12] || barValue(*panel, ImagePanelBars.height) == box.height);
}

void MainWindow::setBoxPanelBars(int slot, const BarsInHand &bars, const BoxValues &v)
{
    if (isTextSlot(slot))
        setBarsInHand(childWindow<TextBoxPanel>(), TextPanelBars, bars, v);
    else
        setBarsInHand(childWindow<ImageBoxPanel>(), ImagePanelBars, bars, v);
}

void MainWindow::refillBoxPanel(int slot)
{
    if (isTextSlot(slot))
        childWindow<TextBoxPanel>().showSelectedBox();
    else
        childWindow<ImageBoxPanel>().showSelectedBox();
}

void MainWindow::boxPanelFollowsMove(BoxKind kind)
{
    if (kind == BoxKind::Text) {
        // The panel would show the old place of a moved box: it closes.
        if (TextBoxPanel *panel = loadedChildWindow<TextBoxPanel>()) {
            panel->showSelectedBox();
            panel->close();
        }
    } else if (ImageBoxPanel *panel = loadedChildWindow<ImageBoxPanel>()) {
        // Refilled, shown or hidden as it was.
        panel->showSelectedBox();
    }
}

} // namespace velmora
