/*
 * Implements the conversions and number texts declared in Units.h. Each length conversion
 * multiplies or divides by one fixed factor, adds 0.5 and floors, so a half always rounds upward,
 * also for negative values (-1.5 gives -1). Number texts all go through decimalText: it prints x
 * with printf's exponent form and then moves the decimal point into place itself. The labels only
 * add words around PlainNumberText.
 */
#include "core/document/Units.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmora {

double floorToWhole(double x)
{
    return std::floor(x);
}

// Decides by the fraction above the floor. 2.5 gives 2 and 3.5 gives 4; -2.5 has floor -3, which
// is odd, so it gives -2.
double roundHalfToEven(double x)
{
    const double lower = std::floor(x);
    const double frac = x - lower;
    if (frac > 0.5)
        return lower + 1;
    if (frac < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// 10 mm is 22.44 + 0.5 = 22.94, which floors to 22 canvas pixels.
int MmToCanvas(double mm) { return int(floorToWhole(mm * CanvasPxPerMm + 0.5)); }
double CanvasToHalfMm(double px) { return floorToWhole(0.5 + px / CanvasPxPerHalfMm) / 2; }
int CanvasToWholeMm(double px) { return int(floorToWhole(px / CanvasPxPerMm + 0.5)); }
int CanvasToWebPx(double px) { return int(floorToWhole(px * WebPxPerCanvasPx + 0.5)); }
int MmToWebPx(double mm) { return int(floorToWhole(mm * WebPxPerMm + 0.5)); }
int WebPxToMm(double px) { return int(floorToWhole(px / WebPxPerMm + 0.5)); }
int WebPxToCanvas(double px) { return int(floorToWhole(px * CanvasPxPerImagePx + 0.5)); }
double imageFilePixels(double twips) { return twips / TwipsPerPixel; }

// Going through the 7-digit text drops the float's binary noise, so the value compares equal to
// the number the user typed.
double singleValue(float value) { return decimalText(value, 7).toDouble(); }

namespace {

// The magnitude of x in plain decimal digits, rounded to `significant`
// digits, no exponent, no trailing zeros, with a "0" before the point below 1.
QString plainMagnitude(double x, int significant)
{
    x = std::fabs(x);
    if (x == 0 || !std::isfinite(x))
        return QStringLiteral("0");
    char buf[64];
    // A precision of significant - 1 after the point gives exactly `significant` digits, and
    // printf does the rounding.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, x); // d.ddd...e±XX
    QString digits;
    for (const char *p = buf; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.append(QLatin1Char(*p));
    // The exponent says where the point belongs among the collected digits.
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    // The point stands after digit number exponent + 1.
    const int pointAt = exponent + 1;
    // 0.025 gives digits "25" with exponent -2, so pointAt is -1 and the text is "0.025".
    if (pointAt <= 0)
        return QStringLiteral("0.") + QString(-pointAt, u'0') + digits;
    // 12345678 at 7 digits gives "1234568" with exponent 7, so pointAt is 8 and one zero is added:
    // "12345680".
    if (pointAt >= digits.size())
        return digits + QString(pointAt - digits.size(), u'0');
    // 52.5 gives digits "525" with exponent 1, so the point goes after two digits: "52.5".
    return digits.left(pointAt) + u'.' + digits.mid(pointAt);
}

} // namespace

QString decimalText(double x, int significant)
{
    const QString magnitude = plainMagnitude(x, significant);
    // No minus goes before "0", so infinities and NaN come out as plain "0".
    return x < 0 && magnitude != QStringLiteral("0") ? u'-' + magnitude : magnitude;
}

QString SignedNumberText(double x)
{
    QString text = decimalText(x, 15);
    if (!text.startsWith(u'-'))
        text.prepend(u' ');
    // No 0 before the point: " .5", "-.15".
    if (text.mid(1, 2) == QStringLiteral("0."))
        text.remove(1, 1);
    return text;
}

QString PlainNumberText(double x) { return decimalText(x, 15); }

// Trims blanks at both ends. Empty or unreadable text stores 0 and returns false. value may be
// null.
bool tryReadNumber(QStringView text, double *value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (value)
        *value = ok ? v : 0;
    return ok;
}

double readNumber(QStringView text)
{
    double v = 0;
    tryReadNumber(text, &v);
    return v;
}

QString mmLabel(double mm) { return PlainNumberText(mm) + QStringLiteral(" mm"); }
QString pixelLabel(double px) { return PlainNumberText(px) + QStringLiteral(" pixels"); }

// Only values from 0.5 upward get a "+". So 0.3 shows as "0.3 mm", and negatives already carry
// their "-".
static QString signedPrefix(double v) { return v >= 0.5 ? QStringLiteral("+") : QString(); }

QString signedMmLabel(double mm) { return signedPrefix(mm) + mmLabel(mm); }
QString signedPixelLabel(double px) { return signedPrefix(px) + pixelLabel(px); }
QString imageWidthLabel(double mm) { return QStringLiteral("Width ") + mmLabel(mm); }
QString imageHeightLabel(double mm) { return QStringLiteral("Height ") + mmLabel(mm); }

QString exactSizeLabel(double widthPx, double heightPx)
{
    return QStringLiteral("Width = ") + PlainNumberText(widthPx)
        + QStringLiteral(" pixels.   Height = ") + PlainNumberText(heightPx)
        + QStringLiteral(" pixels");
}

bool cornerInPageArea(double topMm, double leftMm)
{
    return topMm >= 2 && topMm <= 295.5 && leftMm >= 2 && leftMm <= 207;
}

// With a 1920-pixel screen the left is 28800 - 7400 = 21400 twips, 1426.67 px, rounded to 1427.
// The top is (250 + 7) / 15 = 17.
CanvasPlace PinCanvasPlace(int screenWidthPx)
{
    const int leftTwips = screenWidthPx * TwipsPerPixel - CanvasRightGapTwips;
    return {int(std::lround(double(leftTwips) / TwipsPerPixel)), twipsToPixels(CanvasTopTwips)};
}

} // namespace velmora
