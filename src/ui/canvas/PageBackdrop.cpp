/*
 * Paints the page white and tiles a background picture over it. setPicture only records the path
 * and drops the tile. The file is decoded at the next paint, at its drawn size times the screen's
 * device pixel ratio, and kept until the path or that ratio changes. A path that cannot be decoded
 * leaves the tile empty and is not tried again until then.
 */
#include "ui/canvas/PageBackdrop.h"

#include "core/rules/ImageBoxRules.h"
#include "ui/canvas/BoxRenderer.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>

namespace velmora {

PageBackdrop::PageBackdrop(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("PageBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(page->rect());
}

void PageBackdrop::setPicture(const QString &path)
{
    if (path == m_path && m_decoded)
        return;
    m_path = path;
    m_tile = QPixmap();
    m_decoded = false;
    update();
}

void PageBackdrop::decode()
{
    const qreal ratio = devicePixelRatioF();
    if (m_decoded && ratio == m_decodedRatio)
        return;
    m_decoded = true;
    m_decodedRatio = ratio;
    m_tile = QPixmap();
    if (m_path.isEmpty())
        return;
    // Decoded at the size drawn: a CSS pixel of the picture is a little more
    // than half a canvas pixel.
    QFile file;
    const auto reader = openPictureReader(file, m_path);
    if (!reader || !reader->size().isValid())
        return;
    const QSizeF drawn = QSizeF(reader->size()) * CanvasPxPerCssPx * ratio;
    // Each side is rounded and kept at least 1, so a very small picture still decodes.
    reader->setScaledSize(QSize(std::max(1, int(std::lround(drawn.width()))),
                                std::max(1, int(std::lround(drawn.height())))));
    const QImage image = reader->read();
    if (image.isNull())
        return;
    m_tile = QPixmap::fromImage(image);
    m_tile.setDevicePixelRatio(ratio);
}

void PageBackdrop::paintEvent(QPaintEvent *event)
{
    decode();
    QPainter p(this);
    p.setClipRegion(event->region());
    p.fillRect(rect(), Qt::white);
    if (!m_tile.isNull())
        p.drawTiledPixmap(rect(), m_tile);
}

} // namespace velmora
