#pragma once

// Small picture files written by the tests: the left half red, the right
// half blue, so a drawn box shows whether the picture fills it; and PNG files
// that claim any size in their header, for pictures too large to make.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QtEndian>

namespace velmora::testing {

inline QString writePicture(const QString &path, QSize size, const char *format = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image.save(path, format) ? path : QString();
}

namespace detail {

inline quint32 pngCrc(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void appendPngChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    png.append(length, 4);
    const QByteArray typed = QByteArray(type) + data;
    png.append(typed);
    char crc[4];
    qToBigEndian(pngCrc(typed), crc);
    png.append(crc, 4);
}

} // namespace detail

// A PNG whose header says `size` (one bit per pixel, grey) and whose picture
// data is only a few bytes: reading its size costs nothing, decoding fails.
inline QString writePngHeader(const QString &path, QSize size)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(size.width()), header.data());
    qToBigEndian(quint32(size.height()), header.data() + 4);
    header[8] = 1; // bit depth; colour type 0 (grey), no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    detail::appendPngChunk(png, "IHDR", header);
    detail::appendPngChunk(png, "IDAT", qCompress(QByteArray(8, '\0')).mid(4));
    detail::appendPngChunk(png, "IEND", {});
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() ? path : QString();
}

} // namespace velmora::testing
