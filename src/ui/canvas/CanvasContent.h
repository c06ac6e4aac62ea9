#pragma once

// What the canvas shows of the page itself: each text box drawn with its
// story as the browser will show it, each image box with the border the page
// gives it, the page's background colour and picture, and the boxes stacked
// as the page stacks them. It follows the announcements of changes to the
// page and redraws only what changed: a box's picture is kept until a change
// to that box (or to the whole page, or to the link styles its story shows)
// gives it another look. Until the first announcement it draws nothing, so
// the canvas starts as it always has.

#include "core/document/PageChanges.h"

#include <QObject>

#include <array>
#include <vector>

namespace velmora {

class CanvasWindow;
class PageBackdrop;
class TextBoxView;
class WindowContext;

class CanvasContent : public QObject
{
    Q_OBJECT
public:
    CanvasContent(WindowContext &ctx, CanvasWindow &canvas);

    // The view of text slot n, or null while the box has never been drawn.
    TextBoxView *textBoxView(int n) const { return m_views.at(n); }
    PageBackdrop *backdrop() const { return m_backdrop; }

private:
    void follow(const PageChange &change);
    void showTextBox(int n);
    void showImageBox(int m);
    void showPage();
    // Stacks the boxes on the page in the browser's order of painting,
    // beneath every corner marker and guide.
    void restack();

    WindowContext &m_ctx;
    CanvasWindow &m_canvas;
    std::array<TextBoxView *, 13> m_views{};
    PageBackdrop *m_backdrop = nullptr;
    std::vector<int> m_order;
};

} // namespace velmora
