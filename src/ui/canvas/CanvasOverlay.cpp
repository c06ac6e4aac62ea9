/*
 * Paints snap lines, the selected box's resize handles and a label near the pointer on top of the
 * canvas page. It covers the whole page but lets the mouse pass through, so it only draws. Each
 * setter compares the new state with the stored one and invalidates only the union of the old and
 * new areas, which the *Area helpers compute.
 */
#include "ui/canvas/CanvasOverlay.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace velmora {

namespace {

const QColor SnapLineColour(230, 0, 140);
const QColor HandleBorder(0, 90, 200);
const QColor LabelBackground(40, 40, 40, 225);
constexpr int LabelPadding = 3;
// The label stands this far below and right of the pointer, clear of the cursor.
constexpr int LabelOffset = 14;

QRect handleSquare(const QRect &box, BoxHandle handle)
{
    // Each handle is a HandleSize square centred on its point of the box, rounded to whole pixels.
    const QPointF c = handleCentre(QRectF(box), handle);
    const int half = CanvasOverlay::HandleSize / 2;
    return {int(std::lround(c.x())) - half, int(std::lround(c.y())) - half, CanvasOverlay::HandleSize,
            CanvasOverlay::HandleSize};
}

} // namespace

CanvasOverlay::CanvasOverlay(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("CanvasOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(page->rect());
    raise();
}

QRect CanvasOverlay::handlesArea() const
{
    if (!m_handles)
        return {};
    // Grows the box by half a handle plus a pixel so that each square centred on an edge falls
    // inside; the extra pixel on the right and bottom allows for QRect's inclusive right and
    // bottom edges.
    const int reach = HandleSize / 2 + 1;
    return m_handles->adjusted(-reach, -reach, reach + 1, reach + 1);
}

QRect CanvasOverlay::lineArea(const SnapLine &line) const
{
    const int at = int(std::floor(line.at));
    // The area is a 3-pixel band around the line, reaching a pixel past each end. For example, a
    // vertical line at 10.5 from 0.2 to 50.7 gives x 9, width 3, starting at y -1 with length 54.
    const int from = int(std::floor(line.from)) - 1;
    const int length = int(std::ceil(line.to)) - from + 2;
    return line.orientation == Qt::Vertical ? QRect(at - 1, from, 3, length) : QRect(from, at - 1, length, 3);
}

QRect CanvasOverlay::labelArea(const QString &label, QPoint pointer) const
{
    if (label.isEmpty())
        return {};
    const QSize text = QFontMetrics(font()).size(Qt::TextSingleLine, label);
    QRect area(pointer + QPoint(LabelOffset, LabelOffset), text + QSize(2 * LabelPadding, 2 * LabelPadding));
    // Kept on the page: beside the pointer on the other side near an edge.
    if (area.right() >= width())
        area.moveRight(pointer.x() - LabelOffset);
    if (area.bottom() >= height())
        area.moveBottom(pointer.y() - LabelOffset);
    area.moveLeft(std::max(0, area.left()));
    area.moveTop(std::max(0, area.top()));
    return area;
}

void CanvasOverlay::setHandles(std::optional<QRect> box)
{
    if (box == m_handles)
        return;
    QRegion dirty(handlesArea());
    m_handles = box;
    dirty += handlesArea();
    update(dirty);
}

void CanvasOverlay::setDrag(const QList<SnapLine> &lines, const QString &label, QPoint pointer)
{
    const QRect area = labelArea(label, pointer);
    // Nothing is repainted when the lines, the label and its place are all unchanged, for example
    // while the pointer holds still.
    if (lines == m_lines && label == m_label && area == m_labelArea)
        return;
    QRegion dirty(m_labelArea);
    for (const SnapLine &l : std::as_const(m_lines))
        dirty += lineArea(l);
    m_lines = lines;
    m_label = label;
    m_labelArea = area;
    dirty += m_labelArea;
    for (const SnapLine &l : std::as_const(m_lines))
        dirty += lineArea(l);
    update(dirty);
}

void CanvasOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Lines are painted first, then handles, then the label, so the label stays readable on top.
    p.setPen(SnapLineColour);
    for (const SnapLine &l : std::as_const(m_lines)) {
        if (l.orientation == Qt::Vertical)
            p.drawLine(QPointF(l.at, l.from), QPointF(l.at, l.to));
        else
            p.drawLine(QPointF(l.from, l.at), QPointF(l.to, l.at));
    }
    if (m_handles) {
        p.setPen(HandleBorder);
        for (BoxHandle h : BoxHandles) {
            const QRect square = handleSquare(*m_handles, h);
            p.fillRect(square, Qt::white);
            p.drawRect(square.adjusted(0, 0, -1, -1));
        }
    }
    if (!m_label.isEmpty()) {
        p.fillRect(m_labelArea, LabelBackground);
        p.setPen(Qt::white);
        p.drawText(m_labelArea, Qt::AlignCenter, m_label);
    }
}

} // namespace velmora
