// The canvas as the other windows see it (CanvasView): each operation on a
// slot's box keeps its corner marker at the box's corner.

#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"

#include "core/document/Units.h"

namespace velmora {

QRectF CanvasWindow::boxRect(int slot) const
{
    const CanvasImage *box = m_box.at(slot);
    return {box->Left(), box->Top(), double(box->Width()), double(box->Height())};
}

void CanvasWindow::setBoxLeft(int slot, double left)
{
    m_box.at(slot)->setLeft(left);
    m_corner.at(slot)->setLeft(m_box.at(slot)->Left());
}

void CanvasWindow::setBoxTop(int slot, double top)
{
    m_box.at(slot)->setTop(top);
    m_corner.at(slot)->setTop(m_box.at(slot)->Top());
}

void CanvasWindow::setBoxWidth(int slot, int width) { m_box.at(slot)->setWidth(width); }

void CanvasWindow::setBoxHeight(int slot, int height) { m_box.at(slot)->setHeight(height); }

bool CanvasWindow::setBoxPicture(int slot, const QString &path) { return m_box.at(slot)->setPictureFile(path); }

void CanvasWindow::clearBoxPicture(int slot) { m_box.at(slot)->setPicture(QPixmap()); }

void CanvasWindow::markProblem(int slot, bool marked) { m_box.at(slot)->setProblemMark(marked); }

void CanvasWindow::setRightGuide(double x) { m_lineRight->setX(x, x); }

void CanvasWindow::setBottomGuide(double y) { m_lineBottom->setY(y, y); }

void CanvasWindow::parkGuides()
{
    // Both lines leave the page sideways.
    m_lineRight->setX(ParkedLeft, ParkedLeft);
    m_lineBottom->setX(ParkedLeft, ParkedLeft);
}

void CanvasWindow::showGuides(double x, double y)
{
    m_lineBottom->setX(0, m_lineBottom->X2());
    m_lineBottom->setY(y, y);
    m_lineRight->setX(x, x);
}

} // namespace velmora
