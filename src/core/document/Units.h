#pragma once

// Millimetres, canvas pixels, web pixels and twips, and the two number forms
// in which the program writes lengths. Every conversion in the program goes
// through here so that the rounding is the same everywhere.

#include <QString>
#include <QStringView>

namespace velmora {

inline constexpr double CanvasPxPerMm = 2.244;
inline constexpr double CanvasPxPerHalfMm = 1.122;
inline constexpr double WebPxPerMm = 3.77954;
inline constexpr double WebPxPerCanvasPx = 1.68508;  // guides only
inline constexpr double CanvasPxPerImagePx = 0.59342; // exact-size images
inline constexpr int TwipsPerPixel = 15;
inline constexpr int ParkedLeft = 16000;
inline constexpr int CanvasWidthPx = 471;
inline constexpr int CanvasHeightPx = 667;
inline constexpr int CanvasRightGapTwips = 7400;
inline constexpr int CanvasTopTwips = 250;

// floorToWhole(x): the largest whole number not greater than x.
double floorToWhole(double x);
// roundHalfToEven(x): nearest whole number, halves to the even neighbour.
double roundHalfToEven(double x);

int MmToCanvas(double mm);
double CanvasToHalfMm(double px);
int CanvasToWholeMm(double px);
int CanvasToWebPx(double px);
int MmToWebPx(double mm);
int WebPxToMm(double px);
int WebPxToCanvas(double px);
// A picture's size as the windowing layer gives it (twips) in image-file
// pixels, a real number; window places use twipsToPixels below instead.
double imageFilePixels(double twips);

// x in plain decimal digits rounded to `significant` digits: no exponent, no
// trailing zeros, no point for whole values, "0" before the point below 1,
// "-" for negative values ("0.25", "-3", "12345680").
QString decimalText(double x, int significant);

// A single-precision value as the decimal number it is written as (7
// significant digits): the float 10.3f is 10.3, not 10.300000190734863.
double singleValue(float value);

// " 52.5", " .5", " 0", "-1.5": a blank for non-negative values, no 0 before the point.
QString SignedNumberText(double x);
// "52.5", "0.5", "-3".
QString PlainNumberText(double x);

// A millimetre text of the document as a number; leading blanks are ignored.
// Text that is not a number reads as 0.
double readNumber(QStringView text);
// Like readNumber, but says whether the text was a number at all.
bool tryReadNumber(QStringView text, double *value);

QString mmLabel(double mm);          // "50 mm"
QString pixelLabel(double px);       // "755 pixels"
QString signedMmLabel(double mm);    // "+2.5 mm", "0 mm", "-3 mm"
QString signedPixelLabel(double px); // "+9 pixels"
QString imageWidthLabel(double mm);  // "Width 40 mm"
QString imageHeightLabel(double mm); // "Height 40 mm"
QString exactSizeLabel(double widthPx, double heightPx);

// The page area that a box's top-left corner must stay in, in millimetres.
bool cornerInPageArea(double topMm, double leftMm);
// A box, marker or guide whose left is exactly the parking position is off the page.
inline bool isParked(double left) { return left == ParkedLeft; }

// Where the canvas window stands, in pixels of the main window's client area.
struct CanvasPlace {
    int left;
    int top;
};
CanvasPlace PinCanvasPlace(int screenWidthPx);

inline int twipsToPixels(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }

} // namespace velmora
