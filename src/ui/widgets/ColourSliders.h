#pragma once

// A colour mixed from three rows, red, green and blue: each row a frame in
// its colour around a 0..255 scroll bar, with the value shown beside it. The
// controls are laid out in twips directly on the window that owns them, so
// that they take their place in its tab order and keep the object names the
// window gives them. The values shown follow the thumbs as they move.

#include <QColor>
#include <QObject>

#include <array>

class QFrame;
class QLabel;
class QWidget;

namespace velmora {

class HScrollBar;

class ColourSliders : public QObject
{
    Q_OBJECT
public:
    // A row's controls by their object names.
    struct RowNames {
        const char *frame, *bar, *value;
    };
    // Where the rows stand: the first row's top, the frame's and the value's width.
    struct Layout {
        int topTwips, frameWidthTwips, valueWidthTwips;
    };

    ColourSliders(QWidget *window, Layout layout, const std::array<RowNames, 3> &names);

    // Where the thumbs stand: while a thumb is dragged the bar's value stays
    // behind and its place is the colour.
    QColor colour() const;
    // Sets the bars one after the other, red first: each bar's change is
    // told as the user's would be.
    void setColour(int red, int green, int blue);
    // The bars and their values; the coloured frames stay as they are.
    void setEnabled(bool enabled);

signals:
    // A bar's value changed or its thumb moved.
    void moved();

private:
    struct Row {
        QFrame *frame;
        HScrollBar *bar;
        QLabel *value;
    };

    void showValues();

    std::array<Row, 3> m_rows{};
};

} // namespace velmora
