#pragma once

// A box control or corner marker on the canvas: a picture stretched to the
// control's size inside a thin fixed border. Its Left and Top are canvas
// pixels and may be fractional (the first text box sits at 4.5) or the
// parking position 16000, which is simply outside the canvas.

#include <QPixmap>
#include <QWidget>

namespace velmora {

class CanvasImage : public QWidget
{
    Q_OBJECT
public:
    CanvasImage(const QString &objectName, int width, int height, QWidget *parent);

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setLeft(double left);
    void setTop(double top);
    void setWidth(int width);
    void setHeight(int height);

    const QPixmap &picture() const { return m_picture; }
    // A null pixmap is the empty picture: only the border shows.
    void setPicture(const QPixmap &picture);

    // An image box's picture file, drawn scaled smoothly to the box. It is
    // decoded at the size drawn, never at full size, so a large photograph
    // costs no more than the box it fills. False, with the picture kept as it
    // was, when the file cannot be read as a picture or is no regular file.
    bool setPictureFile(const QString &path);
    QString pictureFile() const { return m_file; }

    // The box's content is drawn beneath the control: the picture (the
    // selection mark) lets it show through, and the content's own edges take
    // the place of the control's frame.
    void setOverContent(bool over);
    // An image box's border as the page draws it, inside the control; the
    // picture fills what the border leaves.
    void setInnerBorder(qreal width, const QColor &colour);
    // A red frame inside the border: the page check found problems here.
    void setProblemMark(bool marked);
    bool problemMark() const { return m_problemMark; }

signals:
    void released(Qt::MouseButton button);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void place();
    // Decodes the picture file again when the box is drawn at another size.
    void decodeForSize(const QSize &pixels);

    double m_left = 0;
    double m_top = 0;
    QPixmap m_picture;
    QString m_file;
    QSize m_decodedSize;
    bool m_overContent = false;
    qreal m_border = 0;
    QColor m_borderColour;
    bool m_problemMark = false;
};

// A guide line: red, 2 pixels wide, from (X1, Y1) to (X2, Y2) in canvas pixels.
// The program draws only vertical and horizontal ones.
class CanvasLine : public QWidget
{
    Q_OBJECT
public:
    CanvasLine(const QString &objectName, double x1, double y1, double x2, double y2, QWidget *parent);

    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    void setX(double x1, double x2);
    void setY(double y1, double y2);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    double m_x1, m_y1, m_x2, m_y2;
};

} // namespace velmora
