/*
 * Builds the canvas page and keeps each slot's controls in step. For each of slots 1 to 24 it
 * makes a box control and then a corner marker, so markers stack above boxes, and wires both to
 * one handler per slot; the guide lines, the content layer and the drag layer follow. load() then
 * parks every box and marker off the page. Selections are shown through pictures from
 * selectionPicture(), which caches each name once, whether the file was read or the picture was
 * drawn here.
 */
#include "ui/canvas/CanvasWindow.h"

#include "ui/shell/PlatformServices.h"
#include "ui/shell/WindowContext.h"
#include "ui/canvas/CanvasContent.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasDrag.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <QFileInfo>
#include <QPainter>

namespace velmora {

namespace {

QPixmap blueMarker()
{
    QPixmap p(10, 10);
    p.fill(QColor(0, 0, 255));
    return p;
}

// Drawn stand-ins for the selection pictures, so that a missing or unreadable
// resource file never hides which box is selected.
QPixmap drawnSelectionPicture(const QString &name)
{
    // The text selection picture is a pale 16 by 16 square with three diagonal strokes, and it is
    // set on the text box itself rather than on its marker.
    if (name == QStringLiteral("toscana.bmp")) {
        QPixmap p(16, 16);
        p.fill(QColor(0xdc, 0xeb, 0xfa));
        QPainter painter(&p);
        painter.setPen(QColor(0x5a, 0x8c, 0xd2));
        painter.drawLine(0, 15, 15, 0);
        painter.drawLine(0, 7, 7, 0);
        painter.drawLine(8, 15, 15, 8);
        return p;
    }
    QPixmap p(10, 10);
    // big.bmp, the selected image marker, is solid orange; any other name, corner.bmp among them,
    // gets a white square with a blue outline.
    if (name == QStringLiteral("big.bmp")) {
        p.fill(QColor(0xff, 0x8c, 0x00));
    } else {
        p.fill(Qt::white);
        QPainter painter(&p);
        painter.setPen(QColor(0, 0, 255));
        painter.drawRect(0, 0, 9, 9);
    }
    return p;
}

QString cornerName(int slot)
{
    return slot == 5 ? QStringLiteral("Imagecorner5") : QStringLiteral("ImageCorner%1").arg(slot);
}

} // namespace

CanvasWindow::CanvasWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmCanvas"), Frame::None)
{
    setWindowTitle(QStringLiteral("Canvas"));
    setFixedSizeTwips(CanvasWidthPx * TwipsPerPixel, CanvasHeightPx * TwipsPerPixel);
    // The content widget fills its own background, and that fill is what lets setPageColour show
    // through the palette's Window role.
    content()->setAutoFillBackground(true);
    setPageColour(Qt::white);

    // Boxes first, markers after, so that a marker stands above its box.
    for (int slot = 1; slot <= 24; ++slot) {
        const QString name = isTextSlot(slot) ? QStringLiteral("ImageText%1").arg(slot)
                                              : QStringLiteral("Image%1").arg(slot);
        m_box[slot] = new CanvasImage(name, 89, 89, content());
    }
    const QPixmap marker = blueMarker();
    for (int slot = 1; slot <= 24; ++slot) {
        m_corner[slot] = new CanvasImage(cornerName(slot), 10, 10, content());
        m_corner[slot]->setPicture(marker);
    }
    // One mechanism for the 72 handlers, bound to the slot number.
    for (int slot = 1; slot <= 24; ++slot) {
        // A marker sends its releases to the same handler as its box, so a click on either one
        // acts on the slot. The lambdas copy slot, so each keeps its own number.
        for (CanvasImage *control : {m_box[slot], m_corner[slot]}) {
            if (isTextSlot(slot)) {
                connect(control, &CanvasImage::released, this, [this, slot](Qt::MouseButton b) { textBoxReleased(slot, b); });
                connect(control, &CanvasImage::doubleClicked, this, [this, slot] { openStoryEditorFor(slot); });
            } else {
                connect(control, &CanvasImage::released, this, [this, slot](Qt::MouseButton b) { imageBoxReleased(slot, b); });
            }
        }
    }
    m_lineRight = new CanvasLine(QStringLiteral("LineRight"), 448, 0, 448, CanvasHeightPx, content());
    m_lineBottom = new CanvasLine(QStringLiteral("LineBottom"), 0, 640, CanvasWidthPx, 640, content());
    new CanvasContent(ctx, *this);
    new CanvasDrag(m_ctx, this, m_box, m_corner); // dragging, handles and arrow keys; above everything
}

void CanvasWindow::load()
{
    // In the order ImageText1..12, ImageCorner1..12, Image13..24, ImageCorner13..24.
    for (int slot = 1; slot <= 12; ++slot)
        m_box[slot]->setLeft(ParkedLeft);
    for (int slot = 1; slot <= 12; ++slot)
        m_corner[slot]->setLeft(ParkedLeft);
    for (int slot = 13; slot <= 24; ++slot)
        m_box[slot]->setLeft(ParkedLeft);
    for (int slot = 13; slot <= 24; ++slot)
        m_corner[slot]->setLeft(ParkedLeft);
    checkDisplayResolution();
}

void CanvasWindow::checkDisplayResolution()
{
    const QSize screen = m_ctx.services().screenSize();
    // Only the width is tested: a 1280 by 720 screen passes silently, and an 800 by 600 one gets
    // the warning.
    if (screen.width() >= 1024)
        return;
    const QString text = QStringLiteral(
        "Velmora DTP requires a display resolution of at least\r\n"
        "1024 x 768 pixels.\r\n\r\n"
        "Your current display is set to only %1 x %2 pixels.\r\n"
        "Please adjust your display properties before running\r\n"
        "this program.").arg(screen.width()).arg(screen.height());
    m_ctx.services().messageBox(this, text, QStringLiteral("Inadequate Display Resolution"),
                                MsgIcon::Warning);
}

QPixmap CanvasWindow::selectionPicture(const QString &name)
{
    auto cached = m_pictures.constFind(name);
    // A cached entry is returned as it is, so a file added or changed later is not read again for
    // that name.
    if (cached != m_pictures.cend())
        return *cached;
    QPixmap picture(m_ctx.services().resourcePath(name));
    // A missing or unreadable file gives a null pixmap; the drawn picture takes its place and is
    // the one that gets cached.
    if (picture.isNull())
        picture = drawnSelectionPicture(name);
    m_pictures.insert(name, picture);
    return picture;
}

void CanvasWindow::markTextSelection(int n)
{
    m_box[n]->setPicture(selectionPicture(QStringLiteral("toscana.bmp")));
    // The marker goes to the box's top left as the box stands now, so it follows the box wherever
    // the box was placed.
    m_corner[n]->setTop(m_box[n]->Top());
    m_corner[n]->setLeft(m_box[n]->Left());
    for (int other = FirstTextSlot; other <= LastTextSlot; ++other)
        if (other != n)
            m_box[other]->setPicture(QPixmap());
}

void CanvasWindow::markImageSelection(int n)
{
    m_corner[n]->setPicture(selectionPicture(QStringLiteral("big.bmp")));
    m_corner[n]->setTop(m_box[n]->Top());
    m_corner[n]->setLeft(m_box[n]->Left());
    // raise() puts this marker above its siblings, so overlapping boxes do not cover it.
    m_corner[n]->raise();
    const QPixmap unselected = selectionPicture(QStringLiteral("corner.bmp"));
    for (int other = FirstImageSlot; other <= LastImageSlot; ++other)
        if (other != n)
            m_corner[other]->setPicture(unselected);
}

void CanvasWindow::parkBox(int slot)
{
    // Parking moves only the left edges; top, size and picture stay as they were.
    m_box[slot]->setLeft(ParkedLeft);
    m_corner[slot]->setLeft(ParkedLeft);
}

// A slot counts as on the page exactly when its box's left is not a parked value; the marker's
// place is not consulted.
bool CanvasWindow::isOnPage(int slot) const { return !isParked(m_box[slot]->Left()); }

void CanvasWindow::setPageColour(const QColor &colour)
{
    QPalette p = content()->palette();
    p.setColor(QPalette::Window, colour);
    content()->setPalette(p);
}

} // namespace velmora
