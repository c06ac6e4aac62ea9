#pragma once

// The rules the image panel shows and sizes an image box with: the measured
// picture, the scaled box and its labels, the values the panel's bars take
// from a slot, the file dialog's filter, and what a path or a hyperlink may
// hold so that the project record and the page stay whole.

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QFile;
class QImageReader;

namespace velmora {

// A picture's own size in pixels, read from the file's header without
// decoding it; nothing when the file is missing, is no regular file (a
// named pipe would never answer) or is not a picture Qt reads.
std::optional<QSize> measurePictureFile(const QString &path);
// A reader of the picture file at path, reading through `file`, which it
// opens only on a regular file; null for anything else. The format is found
// from the contents, and from the name's extension where they tell nothing.
std::unique_ptr<QImageReader> openPictureReader(QFile &file, const QString &path);

// Aspect 0 (a slot never given a file) counts as 1.
double effectiveAspect(float aspect);

// A scaled box: `size` canvas pixels high, size x aspect wide.
QSize scaledBoxSize(int size, double aspect);
// "Height 40 mm" and "Width 60 mm" for the size bar at `size`.
QString scaledHeightLabel(int size);
QString scaledWidthLabel(int size, double aspect);

// An exact-size box on the canvas, from the picture's pixels.
QSize exactBoxSize(QSizeF picturePx);

// The project record keeps an exact-size picture's width and height in
// 16-bit fields: a larger picture cannot be shown at its exact size.
inline constexpr int LargestExactSizePixels = 32767;
bool fitsExactSize(QSize picturePx);
inline const QString ExactSizeRefusedTitle = QStringLiteral("Image Too Large");
// What the user is told when a picture is refused at its exact size, opened
// with "&Open File" (the box keeps its picture) or for the box's own picture
// when "Exact size" is checked (the box stays scaled).
enum class ExactSizeRefusal { NewPicture, BoxPicture };
QString exactSizeRefusedMessage(const QString &path, QSize picturePx, ExactSizeRefusal refusal);

// The panel's bars for a slot's stored texts.
int positionBarValue(const QString &mm);
int sizeBarValue(const QString &heightMm, const QString &borderWidthMm);
int borderBarValue(const QString &borderWidthMm);

// Where a new box in image slot n stands, canvas pixels from the left and top.
int defaultImageCanvasPosition(int n);

// The file dialog's filter: the classic entry first, then the other formats
// this Qt reads (PNG, JPEG as .jpeg, and WebP when its plug-in is there).
QString imageFileFilter(const QList<QByteArray> &readableFormats);

// Texts in the project record and the page are delimited by double quotes:
// a path holding one cannot be stored.
bool pathFitsRecord(const QString &path);
inline const QString QuotedPathTitle = QStringLiteral("Image Path Not Accepted");
QString quotedPathMessage(const QString &path);

// The hyperlink field holds neither a double quote nor a space.
bool refusedInLink(QChar c);
QString linkWithoutRefused(const QString &text);

} // namespace velmora
