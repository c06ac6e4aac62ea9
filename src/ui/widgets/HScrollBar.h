#pragma once

// The horizontal scroll bar every window of the program uses for a value.
// - "Change" is a finished change: a click, a key, a value set from code or
//   the release of a dragged thumb (valueChanged, tracking off); the thumb's
//   movement is "scroll" (sliderMoved).
// - The keys work as on every desktop's horizontal scroll bar: Right, Down,
//   Page Down and End make the value larger; Left, Up, Page Up and Home smaller.
// - Tab reaches it, and it shows a focus mark while it has the keyboard focus.

#include <QScrollBar>

namespace velmora {

class HScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit HScrollBar(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velmora
