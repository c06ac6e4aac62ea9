/*
 * Draws the story editor's 16 by 16 button icons on transparent pixmaps: a centred character for
 * each symbol button and a magnifying lens for the find button.
 */
#include "ui/story/StoryPictures.h"

#include <QPainter>
#include <QPixmap>

namespace velmora {

namespace {

constexpr int Size = 16;

// Every icon starts fully transparent, so only the painted strokes show on the button.
QPixmap blank()
{
    QPixmap p(Size, Size);
    p.fill(Qt::transparent);
    return p;
}

} // namespace

QIcon symbolPicture(const QString &character)
{
    QPixmap p = blank();
    QPainter painter(&p);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(13);
    painter.setFont(f);
    painter.setPen(Qt::black);
    // The 13-pixel character is centred in the whole square; anything wider than 16 pixels is cut
    // off by the pixmap's edges.
    painter.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, character);
    return QIcon(p);
}

QIcon findPicture()
{
    QPixmap p = blank();
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    // A lens with a light glass and a handle towards the lower right.
    painter.setPen(QPen(QColor(40, 40, 40), 1.6));
    painter.setBrush(QColor(200, 225, 250));
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    painter.setPen(QPen(QColor(90, 60, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    return QIcon(p);
}

} // namespace velmora
