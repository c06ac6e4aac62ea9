#pragma once

// Small picture files written by the tests: the left half red, the right
// half blue, so a drawn box shows whether the picture fills it.

#include <QImage>
#include <QPainter>
#include <QString>

namespace velmora::testing {

inline QString writePicture(const QString &path, QSize size, const char *format = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image.save(path, format) ? path : QString();
}

} // namespace velmora::testing
