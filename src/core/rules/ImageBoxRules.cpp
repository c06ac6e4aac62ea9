/*
 * Opens and measures picture files, and converts image box values between millimetre texts, canvas
 * pixels and bar values. openPictureReader feeds measurePictureFile. The scaled-size functions
 * work a box's width from its height and aspect. The exact-size functions check and explain the
 * largest picture shown at its own size. The remaining functions build the open dialog's filter
 * and keep double quotes and blanks out of paths and links.
 */
#include "core/rules/ImageBoxRules.h"

#include "core/projectfile/RegularFile.h"
#include "core/document/Units.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace velmora {

std::unique_ptr<QImageReader> openPictureReader(QFile &file, const QString &path)
{
    // The file must open through openRegularFile before any reader sees it. The reader reads from
    // the caller's QFile, which must outlive it.
    if (path.isEmpty() || !openRegularFile(file, path).ok())
        return nullptr;
    auto reader = std::make_unique<QImageReader>(&file);
    if (reader->canRead())
        return reader;
    // A format without a signature of its own, known by the extension alone.
    file.seek(0);
    return std::make_unique<QImageReader>(&file, QFileInfo(path).suffix().toLower().toLatin1());
}

std::optional<QSize> measurePictureFile(const QString &path)
{
    QFile file;
    const auto reader = openPictureReader(file, path);
    // The extension reader may fail as well, and that also counts as no picture.
    if (!reader || !reader->canRead())
        return std::nullopt;
    const QSize size = reader->size();
    // An unknown or zero size also counts as no picture.
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

// An aspect of 0 is treated as square.
double effectiveAspect(float aspect) { return aspect == 0 ? 1.0 : double(aspect); }

QSize scaledBoxSize(int size, double aspect)
{
    // lround rounds halves away from zero, not to even: size 101 with aspect 1.5 gives 151.5, so
    // the width is 152.
    return {int(std::lround(size * aspect)), size};
}

QString scaledHeightLabel(int size) { return imageHeightLabel(CanvasToHalfMm(size)); }

QString scaledWidthLabel(int size, double aspect)
{
    // The label uses the unrounded width, size times aspect.
    return imageWidthLabel(CanvasToHalfMm(size * aspect));
}

QSize exactBoxSize(QSizeF picturePx)
{
    return {WebPxToCanvas(picturePx.width()), WebPxToCanvas(picturePx.height())};
}

bool fitsExactSize(QSize px)
{
    return px.width() <= LargestExactSizePixels && px.height() <= LargestExactSizePixels;
}

QString exactSizeRefusedMessage(const QString &path, QSize px, ExactSizeRefusal refusal)
{
    const QString limit = QString::number(LargestExactSizePixels);
    return QStringLiteral("This picture is %1 x %2 pixels:\r\n\r\n%3\r\n\r\n"
                          "A picture shown at its exact size can be at most %4 pixels wide and %4 pixels high. %5")
        .arg(QString::number(px.width()), QString::number(px.height()), path, limit,
             refusal == ExactSizeRefusal::NewPicture
                 ? QStringLiteral("The image box keeps its picture.")
                 : QStringLiteral("The image box keeps its scaled size."));
}

int positionBarValue(const QString &mm) { return int(roundHalfToEven(MmToCanvas(readNumber(mm)))); }

// The size bar counts the full height with a border on both sides: 50 mm with a 1 mm border counts
// as 52 mm.
int sizeBarValue(const QString &heightMm, const QString &borderWidthMm)
{
    return int(roundHalfToEven(MmToCanvas(readNumber(heightMm) + 2 * readNumber(borderWidthMm))));
}

// The border bar counts half millimetres: 1.5 mm gives 3.
int borderBarValue(const QString &borderWidthMm) { return int(roundHalfToEven(readNumber(borderWidthMm) * 2)); }

// Each step of n beyond 13 adds 9 pixels: n of 13 gives 112, and n of 15 gives 130.
int defaultImageCanvasPosition(int n) { return 112 + 9 * (n - 13); }

QString imageFileFilter(const QList<QByteArray> &formats)
{
    // PNG and JPEG are always listed; WebP is listed only when formats holds "webp". The filter
    // alternates descriptions and patterns, separated by "|".
    QStringList descriptions{QStringLiteral("*.png"), QStringLiteral("*.jpeg")};
    if (formats.contains("webp"))
        descriptions << QStringLiteral("*.webp");
    return QStringLiteral("Image Files (*.bmp, *.gif, *.jpg)|*.bmp;*.gif;*.jpg|Other Image Files (")
        + descriptions.join(QStringLiteral(", ")) + QStringLiteral(")|") + descriptions.join(u';');
}

bool pathFitsRecord(const QString &path) { return !path.contains(u'"'); }

QString quotedPathMessage(const QString &path)
{
    return QStringLiteral("This path contains a double quote (\"), which a project file and a web page "
                          "cannot hold:\r\n\r\n")
        + path + QStringLiteral("\r\n\r\nPlease rename the file or its folder, or choose another file.");
}

bool refusedInLink(QChar c) { return c == u'"' || c == u' '; }

// Removes the double quotes and blanks that refusedInLink names, keeping every other character in
// order.
QString linkWithoutRefused(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!refusedInLink(c))
            out.append(c);
    return out;
}

} // namespace velmora
