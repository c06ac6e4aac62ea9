/*
 * Fills the whole widget with a stored colour and frames it in the palette's shadow colour,
 * repainting on each setColour.
 */
#include "ui/widgets/ColourSwatch.h"

#include <QPainter>

namespace velmora {

ColourSwatch::ColourSwatch(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    // Until setColour is called, the swatch shows the window background.
    m_colour = palette().color(QPalette::Window);
}

void ColourSwatch::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_colour);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace velmora
