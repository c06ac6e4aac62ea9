#pragma once

// The canvas: the A4 page at 2.244 pixels per millimetre, one box control and
// one corner marker for each of the 24 slots, and the two guide lines. It is
// where the user picks a box: a left click selects it and opens its panel, a
// right click selects it and asks to delete it, a double click on a text box
// opens the story editor.

#include "ui/shell/CanvasView.h"
#include "ui/shell/ChildWindow.h"

#include <QHash>
#include <QPixmap>

#include <array>

namespace velmora {

class CanvasImage;
class CanvasLine;

class CanvasWindow : public ChildWindow, public CanvasView
{
    Q_OBJECT
public:
    explicit CanvasWindow(WindowContext &ctx);

    // The box control of a slot: ImageText1..12, Image13..24.
    CanvasImage *boxImage(int slot) const { return m_box.at(slot); }
    // The corner marker of a slot: ImageCorner1..24 (slot 5's is Imagecorner5).
    CanvasImage *corner(int slot) const { return m_corner.at(slot); }
    CanvasLine *LineRight() const { return m_lineRight; }
    CanvasLine *LineBottom() const { return m_lineBottom; }
    QWidget *page() const { return content(); }

    // Parks every slot off the page and checks the display.
    void load();
    void checkDisplayResolution();

    // Marks text slot n as the selected box: the selection picture over it,
    // its marker at its corner, no picture on the other text boxes.
    void markTextSelection(int n) override;
    // Marks image slot n: the selected marker picture, raised above all.
    void markImageSelection(int n) override;

    // What a mouse button released on a box (or its marker) does.
    void textBoxReleased(int n, Qt::MouseButton button);
    void imageBoxReleased(int n, Qt::MouseButton button);
    void openStoryEditorFor(int n);

    // The canvas as the other windows see it.
    QRectF boxRect(int slot) const override;
    void setBoxLeft(int slot, double left) override;
    void setBoxTop(int slot, double top) override;
    void setBoxWidth(int slot, int width) override;
    void setBoxHeight(int slot, int height) override;
    bool setBoxPicture(int slot, const QString &path) override;
    void clearBoxPicture(int slot) override;
    void parkBox(int slot) override;
    bool isOnPage(int slot) const override;
    void setPageColour(const QColor &colour) override;
    void setRightGuide(double x) override;
    void setBottomGuide(double y) override;
    void parkGuides() override;
    void markProblem(int slot, bool marked) override;
    void showGuides(double x, double y) override;

    // A selection picture from the program folder; where the file is missing
    // or unreadable, a drawn one, so the selection always shows.
    QPixmap selectionPicture(const QString &name);

private:
    std::array<CanvasImage *, 25> m_box{};
    std::array<CanvasImage *, 25> m_corner{};
    CanvasLine *m_lineRight;
    CanvasLine *m_lineBottom;
    QHash<QString, QPixmap> m_pictures;
};

} // namespace velmora
