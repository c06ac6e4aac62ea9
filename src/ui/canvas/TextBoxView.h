#pragma once

// A text box's content on the canvas: its picture as the browser will show
// it, kept until the box changes. It stands just beneath the box's own
// control, which takes the clicks and draws the selection over it, and it
// lets every click through.

#include "ui/canvas/BoxRenderer.h"

#include <QWidget>

namespace velmora {

class TextBoxView : public QWidget
{
    Q_OBJECT
public:
    TextBoxView(int slot, QWidget *page);

    // Draws the box from `input`, unless its picture shows that already.
    // True when it drew.
    bool draw(const TextBoxInput &input);
    // The box left the page: its picture is let go.
    void forget();

    const TextBoxPicture &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextBoxInput m_input;
    TextBoxPicture m_picture;
    bool m_drawn = false;
};

} // namespace velmora
