/*
 * Draws box controls and corner markers as widgets whose position is kept in fractional canvas
 * pixels and rounded only when the widget moves, plus thin red guide lines. A control's picture is
 * either a pixmap set directly or a picture file that paintEvent decodes at the device-pixel size
 * of the area inside the border. The file is decoded again only when that size changes. Each
 * setter for the border, the translucency and the problem frame asks for a repaint only when its
 * value actually changes.
 */
#include "ui/canvas/CanvasImage.h"

#include "core/rules/ImageBoxRules.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

namespace velmora {

CanvasImage::CanvasImage(const QString &objectName, int width, int height, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    resize(width, height);
}

// std::lround rounds halves away from zero, so a Left of 4.5 moves the widget to x 5 while Left()
// still returns 4.5.
void CanvasImage::place() { move(int(std::lround(m_left)), int(std::lround(m_top))); }

void CanvasImage::setLeft(double left)
{
    m_left = left;
    place();
}

void CanvasImage::setTop(double top)
{
    m_top = top;
    place();
}

void CanvasImage::setWidth(int w) { resize(qMax(0, w), height()); }
void CanvasImage::setHeight(int h) { resize(width(), qMax(0, h)); }

void CanvasImage::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // Clearing the file keeps decodeForSize from replacing this pixmap on the next paint.
    m_file.clear();
    m_decodedSize = QSize();
    update();
}

bool CanvasImage::setPictureFile(const QString &path)
{
    QFile file;
    const auto reader = openPictureReader(file, path);
    // A file whose header cannot be read is rejected here, before it displaces the current
    // picture.
    if (!reader || !reader->canRead() || !reader->size().isValid())
        return false;
    m_file = path;
    // Resetting the decoded size makes the next paint decode the new file even if the size is
    // unchanged.
    m_decodedSize = QSize();
    update();
    return true;
}

void CanvasImage::decodeForSize(const QSize &pixels)
{
    if (m_file.isEmpty() || pixels.isEmpty() || pixels == m_decodedSize)
        return;
    // The size is recorded before reading, so a file that fails to decode is not retried on every
    // paint at that size.
    m_decodedSize = pixels;
    // Opened afresh on every decode, and so checked afresh: a file replaced
    // by a named pipe since it was chosen must not stop the painting.
    QFile file;
    const auto reader = openPictureReader(file, m_file);
    if (!reader)
        return;
    reader->setScaledSize(pixels);
    QImage image = reader->read();
    // A file moved or damaged since it was chosen: the last picture stays.
    if (!image.isNull())
        m_picture = QPixmap::fromImage(std::move(image));
}

void CanvasImage::setOverContent(bool over)
{
    if (over != m_overContent) {
        m_overContent = over;
        update();
    }
}

void CanvasImage::setInnerBorder(qreal width, const QColor &colour)
{
    if (width != m_border || colour != m_borderColour) {
        m_border = width;
        m_borderColour = colour;
        update();
    }
}

void CanvasImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal ratio = devicePixelRatioF();
    const QRectF inner = QRectF(rect()).adjusted(m_border, m_border, -m_border, -m_border);
    // The size is in device pixels: a 100x50 control with a 2-pixel border at ratio 2 has an inner
    // area of 96x46, decoded at 192x92.
    decodeForSize(QSize(int(std::lround(inner.width() * ratio)), int(std::lround(inner.height() * ratio))));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_border > 0) {
        // The path holds both rectangles and fills them with its default odd-even rule, so only
        // the band between them is painted.
        QPainterPath ring;
        ring.addRect(rect());
        ring.addRect(inner);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(ring, m_borderColour);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // Translucent enough for the content to read through, opaque enough
    // for the selection to be unmistakable.
    p.setOpacity(m_overContent ? 0.45 : 1);
    if (!m_picture.isNull() && !inner.isEmpty())
        p.drawPixmap(inner, m_picture, m_picture.rect());
    p.setOpacity(1);
    // A border the page draws, or content drawn beneath, shows the box's edges.
    if (m_overContent || m_border > 0)
        return;
    p.setPen(QColor(64, 64, 64));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_problemMark) {
        p.setPen(QPen(Qt::red, 2));
        p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
}

void CanvasImage::setProblemMark(bool marked)
{
    // std::exchange returns the old value, so a repaint is requested only when the mark actually
    // changes.
    if (std::exchange(m_problemMark, marked) != marked)
        update();
}

void CanvasImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Emitted for every button; the listeners decide which ones matter.
    emit released(event->button());
}

void CanvasImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

CanvasLine::CanvasLine(const QString &objectName, double x1, double y1, double x2, double y2,
                       QWidget *parent)
    : QWidget(parent), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void CanvasLine::setX(double x1, double x2)
{
    m_x1 = x1;
    m_x2 = x2;
    place();
}

void CanvasLine::setY(double y1, double y2)
{
    m_y1 = y1;
    m_y2 = y2;
    place();
}

void CanvasLine::place()
{
    const int left = int(std::lround(std::min(m_x1, m_x2)));
    const int top = int(std::lround(std::min(m_y1, m_y2)));
    const int w = int(std::lround(std::fabs(m_x2 - m_x1)));
    const int h = int(std::lround(std::fabs(m_y2 - m_y1)));
    // Two pixels wide, centred on the line.
    setGeometry(left - (w == 0 ? 1 : 0), top - (h == 0 ? 1 : 0), std::max(w, 2), std::max(h, 2));
}

void CanvasLine::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::red);
}

} // namespace velmora
