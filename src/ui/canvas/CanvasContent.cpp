/*
 * Mirrors the page's content on the canvas by reacting to each announced page change. follow
 * decides which text boxes, image boxes and page background to redraw. Text boxes get a
 * TextBoxView, created on first need on the page widget and drawn from the document's style and
 * story at its box control's place. Image boxes only get the page's border on their control.
 * m_order keeps the last stacking so that restack moves widgets only when the order changes.
 */
#include "ui/canvas/CanvasContent.h"

#include "core/document/PageDocument.h"
#include "core/htmlpage/BoxStyle.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/canvas/PageBackdrop.h"
#include "ui/canvas/TextBoxView.h"
#include "ui/shell/WindowContext.h"

#include <algorithm>

namespace velmora {

// With the canvas window as its Qt parent, it is destroyed along with the canvas.
CanvasContent::CanvasContent(WindowContext &ctx, CanvasWindow &canvas)
    : QObject(&canvas), m_ctx(ctx), m_canvas(canvas)
{
    connect(&ctx.changes(), &PageChanges::changed, this, &CanvasContent::follow);
}

void CanvasContent::follow(const PageChange &change)
{
    switch (change.part) {
    case ChangedPart::Box:
    case ChangedPart::Story:
    case ChangedPart::Presence:
        // A slot that is neither a text nor an image slot changes nothing shown, so the restack is
        // skipped as well.
        if (isTextSlot(change.slot))
            showTextBox(change.slot);
        else if (isImageSlot(change.slot))
            showImageBox(change.slot);
        else
            return;
        restack();
        return;
    case ChangedPart::PageSettings:
        // The link styles are page settings that a story with links shows.
        showPage();
        // Only boxes that already have a view are redrawn; a box never shown stays without one.
        for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
            if (m_views[n])
                showTextBox(n);
        return;
    case ChangedPart::WholePage:
        showPage();
        for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
            showTextBox(n);
        for (int m = FirstImageSlot; m <= LastImageSlot; ++m)
            showImageBox(m);
        restack();
        return;
    }
}

void CanvasContent::showTextBox(int n)
{
    const PageDocument &d = m_ctx.doc();
    CanvasImage *box = m_canvas.boxImage(n);
    TextBoxView *&view = m_views[n];
    // An inactive or parked box keeps its view, hidden, so a later change reuses it instead of
    // creating another.
    if (!d.TextBoxActive[n] || !m_canvas.isOnPage(n)) {
        if (view) {
            view->hide();
            view->forget();
        }
        return;
    }
    if (!view) {
        view = new TextBoxView(n, m_canvas.page());
        box->setOverContent(true);
        // Clearing defeats restack's equal-order check, so the new widget is stacked even when the
        // slot order is unchanged.
        m_order.clear(); // the new view has its place to take
    }
    TextBoxInput input;
    input.style = readTextBoxStyle(d, n);
    input.story = d.StoryTemp[n];
    if (storyHasLinks(input.story))
        input.links = readLinkStyle(d);
    input.size = box->size();
    input.devicePixelRatio = view->devicePixelRatioF();
    view->draw(input);
    view->move(box->pos());
    view->show();
}

void CanvasContent::showImageBox(int m)
{
    const PageDocument &d = m_ctx.doc();
    CanvasImage *box = m_canvas.boxImage(m);
    if (!d.ImageBoxActive[m] || !m_canvas.isOnPage(m)) {
        box->setInnerBorder(0, QColor());
        return;
    }
    const ImageBoxStyle style = readImageBoxStyle(d, m);
    // The page's CSS border width is scaled to canvas pixels before the control draws it.
    box->setInnerBorder(style.borderPx * CanvasPxPerCssPx, style.borderColour);
}

void CanvasContent::showPage()
{
    const PageBackground background = readPageBackground(m_ctx.doc());
    if (background.picture.isEmpty()) {
        m_canvas.setPageColour(background.colour);
        if (m_backdrop) {
            m_backdrop->hide();
            m_backdrop->setPicture(QString());
        }
        return;
    }
    // The page has no colour of its own under its picture: the browser's white.
    m_canvas.setPageColour(Qt::white);
    if (!m_backdrop)
        m_backdrop = new PageBackdrop(m_canvas.page());
    m_backdrop->setPicture(background.picture);
    // Lowered beneath its siblings so that every box and marker paints over the picture.
    m_backdrop->lower();
    m_backdrop->show();
}

void CanvasContent::restack()
{
    const PageDocument &d = m_ctx.doc();
    std::vector<std::pair<int, int>> shown; // z-index, slot
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot) {
        if (!m_canvas.isOnPage(slot))
            continue;
        shown.emplace_back(readZIndex(d, slot), slot);
    }
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) {
        return paintsBefore(a.first, a.second, b.first, b.second);
    });
    std::vector<int> order;
    for (const auto &[z, slot] : shown)
        order.push_back(slot);
    if (order == m_order)
        return;
    m_order = order;
    // Text markers are never raised, so the first one lies beneath every
    // marker; the guides come after all of them.
    QWidget *lowestMarker = m_canvas.corner(FirstTextSlot);
    // Each widget goes directly under the marker in turn, so it lies above the ones placed before
    // it: for the order {3, 1}, slot 1 ends up on top of slot 3. A text view is stacked before its
    // box control, so the control lies just above its own content.
    for (int slot : order) {
        if (isTextSlot(slot) && m_views[slot])
            m_views[slot]->stackUnder(lowestMarker);
        m_canvas.boxImage(slot)->stackUnder(lowestMarker);
    }
}

} // namespace velmora
