#pragma once

// "Global Move ": shifts all boxes, only the text boxes or only the image
// boxes by the same offset, in half millimetres up to 100 mm either way.
// Every box in scope is tested first; when one would leave the page area
// nothing moves and the user is told.

#include "ui/shell/ChildWindow.h"
#include "core/rules/GlobalMove.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace velmora {

class GlobalMoveWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit GlobalMoveWindow(WindowContext &ctx);

    // True when any box stands on the page: without one there is nothing to move.
    static bool anyBoxOnPage(WindowContext &ctx);

    void showOffsets();
    // Moves every box in scope, or none; false when the move was refused.
    bool applyMove();
    void rejectMove();

    double topOffset() const { return m_topOffset; }
    double leftOffset() const { return m_leftOffset; }
    bool rejected() const { return m_rejected; }

protected:
    void unloadSteps() override;

private:
    QLabel *LabelTop, *lblTopmm, *LblPixelTop;
    QScrollBar *HScrollTop;
    QLabel *LblLeft, *LblLeftmm, *LblPixelLeft;
    QScrollBar *HScrollLeft;
    QGroupBox *FrameScope;
    QRadioButton *OptionBoth, *OptionText, *OptionImage;
    QPushButton *CmdApply, *CmdCancel;

    void offsetChanged();
    // The document's texts and the canvas places of the boxes of one kind.
    void moveBoxes(const QList<MovedBox> &moves, bool textBoxes);

    double m_topOffset = 0;
    double m_leftOffset = 0;
    bool m_rejected = false;
};

} // namespace velmora
