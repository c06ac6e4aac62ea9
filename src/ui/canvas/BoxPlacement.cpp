#include "ui/canvas/BoxPlacement.h"

#include "core/document/PageChanges.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/rules/ImageBoxRules.h"
#include "core/rules/KeptBoxFields.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/shell/CanvasView.h"
#include "ui/shell/WindowContext.h"

#include <QScrollBar>

#include <cmath>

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

} // namespace

int BoxPlacement::selectedSlot() const { return m_ctx.session().TextImageIdent; }

void BoxPlacement::setSelectedSlot(int slot) { m_ctx.session().TextImageIdent = qint16(slot); }

bool BoxPlacement::isOnPage(int slot) const
{
    return (isTextSlot(slot) || isImageSlot(slot)) && m_ctx.canvasView().isOnPage(slot);
}

BoxInHand BoxPlacement::boxInHand(int slot) const
{
    const PageDocument &d = m_ctx.doc();
    BoxInHand box;
    box.start = m_ctx.canvasView().boxRect(slot);
    if (isImageSlot(slot)) {
        box.kind = d.web[slot - 12] ? DraggedBoxKind::ExactImage : DraggedBoxKind::ScaledImage;
        box.aspect = effectiveAspect(d.Aspect[slot]);
    }
    return box;
}

QRect BoxPlacement::drawnRect(int slot) const
{
    const QRectF r = m_ctx.canvasView().boxRect(slot);
    return {int(std::lround(r.left())), int(std::lround(r.top())), int(r.width()), int(r.height())};
}

SnapTargets BoxPlacement::snapTargets(int slot) const
{
    const PageDocument &d = m_ctx.doc();
    SnapTargets t;
    if (d.GuidesVisible) {
        t.guideX = d.HRightVal;
        t.guideY = d.HBottomVal;
    }
    for (int other = FirstTextSlot; other <= LastImageSlot; ++other)
        if (other != slot && isOnPage(other))
            t.boxes.append(m_ctx.canvasView().boxRect(other));
    return t;
}

bool BoxPlacement::panelShows(int slot) const
{
    if (selectedSlot() != slot)
        return false;
    const BoxValues box = startValues(boxInHand(slot));
    if (isTextSlot(slot)) {
        TextBoxPanel *panel = m_ctx.loadedChildWindow<TextBoxPanel>();
        // A box added after the fifth is selected without its panel being
        // filled: the panel may still hold another box.
        return panel && m_ctx.session().FRmPosFirstLoad && barValue(*panel, "HSTop") == box.top
            && barValue(*panel, "HSLeft") == box.left && barValue(*panel, "HSHeight") == box.height
            && barValue(*panel, "HSWidth") == box.width;
    }
    ImageBoxPanel *panel = m_ctx.loadedChildWindow<ImageBoxPanel>();
    return panel && barValue(*panel, "HSImageTop") == box.top && barValue(*panel, "HSImageLeft") == box.left
        && (m_ctx.doc().web[slot - 12] || barValue(*panel, "HSImageSize") == box.height);
}

void BoxPlacement::take(int slot)
{
    // The panel showing this box already is used as it stands, as the bars
    // are: filling it again from the document would round a bar's pixel to
    // the stored half millimetre (and lose a hyperlink still being typed).
    // Any other panel is filled first, as a click on the box fills it.
    if (panelShows(slot))
        return;
    PageDocument &d = m_ctx.doc();
    if (isTextSlot(slot)) {
        TextBoxPanel &panel = m_ctx.childWindow<TextBoxPanel>();
        panel.fillingFromDocument = true;
        setSelectedSlot(slot);
        if (ImageBoxPanel *imagePanel = m_ctx.loadedChildWindow<ImageBoxPanel>())
            imagePanel->hide();
        // The panel's one-time preparation, as the first click on a text box runs it.
        m_ctx.prepareTextBoxPanel();
        panel.setContentCaption(d.StoryTemp[slot]);
        m_ctx.canvasView().markTextSelection(slot);
        panel.showSelectedBox();
        return;
    }
    TextBoxPanel &textPanel = m_ctx.childWindow<TextBoxPanel>();
    textPanel.fillingFromDocument = true;
    setSelectedSlot(slot);
    textPanel.hide();
    m_ctx.canvasView().markImageSelection(slot);
    m_ctx.childWindow<ImageBoxPanel>().showSelectedBox();
}

void BoxPlacement::place(int slot, const BoxInHand &box, BoxHandle handle, const BoxValues &v)
{
    const BarsInHand bars = barsInHand(box.kind, handle);
    if (box.kind == DraggedBoxKind::Text) {
        TextBoxPanel &panel = m_ctx.childWindow<TextBoxPanel>();
        if (bars.top)
            setBar(panel, "HSTop", v.top);
        if (bars.left)
            setBar(panel, "HSLeft", v.left);
        if (bars.height)
            setBar(panel, "HSHeight", v.height);
        if (bars.width)
            setBar(panel, "HSWidth", v.width);
    } else {
        ImageBoxPanel &panel = m_ctx.childWindow<ImageBoxPanel>();
        if (bars.top)
            setBar(panel, "HSImageTop", v.top);
        if (bars.left)
            setBar(panel, "HSImageLeft", v.left);
        if (bars.height)
            setBar(panel, "HSImageSize", v.height);
    }
    // A bar that already held the value ran no handling: the box may still
    // stand where the hand took it (a left of 4.5).
    CanvasView &canvas = m_ctx.canvasView();
    if (bars.left)
        canvas.setBoxLeft(slot, v.left);
    if (bars.top)
        canvas.setBoxTop(slot, v.top);
    if (bars.width)
        canvas.setBoxWidth(slot, v.width);
    if (bars.height)
        canvas.setBoxHeight(slot, v.height);
}

void BoxPlacement::putBack(int slot, const BoxInHand &box, const KeptBoxFields &kept)
{
    kept.restore();
    if (box.kind == DraggedBoxKind::Text)
        m_ctx.childWindow<TextBoxPanel>().showSelectedBox();
    else
        m_ctx.childWindow<ImageBoxPanel>().showSelectedBox();
    // Filling the image panel writes the aspect and an exact-size picture's
    // pixels of its own: the kept values have the last word.
    kept.restore();
    CanvasView &canvas = m_ctx.canvasView();
    canvas.setBoxLeft(slot, box.start.left());
    canvas.setBoxTop(slot, box.start.top());
    canvas.setBoxWidth(slot, int(box.start.width()));
    canvas.setBoxHeight(slot, int(box.start.height()));
}

void BoxPlacement::announce(int slot) { m_ctx.changes().announce(PageChange::box(slot)); }

} // namespace velmora
