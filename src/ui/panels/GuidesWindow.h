#pragma once

// "Guides": two red guide lines on the canvas, a vertical one at a distance
// from the page's left edge and a horizontal one at a distance from its top,
// with both distances in millimetres and web pixels. Opening the window shows
// the guides; only "&Hide Guides" hides them. Positions and visibility are
// kept between runs through the document's guide values.

#include "ui/shell/ChildWindow.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace velmora {

class GuidesWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit GuidesWindow(WindowContext &ctx);

private:
    // Opening the window puts both guides on the page where the document keeps them.
    void showGuides();
    void rightGuide(int v);
    void bottomGuide(int v);
    void hideGuides();

    // Controls, by their names.
    QLabel *LabelRight, *LabelRightmm, *LabelRightPx;
    QLabel *LabelBottom, *LabelBottommm, *LabelBottomPx;
    QScrollBar *HRight, *HBottom;
    QPushButton *CmdHide, *CmdClose;
};

} // namespace velmora
