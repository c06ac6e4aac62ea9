/*
 * Tests the unit helpers from Units.h against fixed expectations: conversions between millimetres,
 * canvas units, web pixels and picture twips, two rounding rules, number text written and read
 * back, labels, page-area and parking checks, and the pinned canvas place. Table-driven slots pair
 * a _data method, which adds one row per case, with a test method that QTest runs once per row,
 * fetching the columns and comparing. Two slots loop over whole ranges instead of rows. No state
 * is shared between slots.
 */
#include "core/document/Units.h"

#include <QtTest>

using namespace velmora;

// One value per helper under test; conversions() switches on it, so a new conversion needs a value
// here, a case in that switch and its rows.
enum class Conv { MmToCanvas, CanvasToHalfMm, CanvasToWholeMm, CanvasToWebPx, MmToWebPx, WebPxToMm, WebPxToCanvas, ImageFilePixels };
// Registers Conv with Qt's meta-type system, which QTest::addColumn<Conv> needs before a data row
// can hold it.
Q_DECLARE_METATYPE(Conv)

class TestUnits : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data()
    {
        QTest::addColumn<Conv>("conv");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        // Rounding shows in the rows: MmToCanvas(2) gives 4 and MmToCanvas(44.5) gives 100, and
        // CanvasToHalfMm(100) gives 44.5 back; CanvasToWholeMm(1) falls to 0 while
        // CanvasToWebPx(1) gives 2; the last row expects 1507 / 15.0, so imageFilePixels keeps the
        // fraction, and 3000 gives 200.
        const struct { const char *name; Conv c; double in, out; } rows[] = {
            {"MmToCanvas 2", Conv::MmToCanvas, 2, 4},
            {"MmToCanvas 40", Conv::MmToCanvas, 40, 90},
            {"MmToCanvas 50", Conv::MmToCanvas, 50, 112},
            {"MmToCanvas 207", Conv::MmToCanvas, 207, 465},
            {"MmToCanvas 295.5", Conv::MmToCanvas, 295.5, 663},
            {"MmToCanvas 297", Conv::MmToCanvas, 297, 666},
            {"MmToCanvas 44.5", Conv::MmToCanvas, 44.5, 100},
            {"CanvasToHalfMm 0", Conv::CanvasToHalfMm, 0, 0},
            {"CanvasToHalfMm 1", Conv::CanvasToHalfMm, 1, 0.5},
            {"CanvasToHalfMm 4", Conv::CanvasToHalfMm, 4, 2},
            {"CanvasToHalfMm 90", Conv::CanvasToHalfMm, 90, 40},
            {"CanvasToHalfMm 100", Conv::CanvasToHalfMm, 100, 44.5},
            {"CanvasToHalfMm 461", Conv::CanvasToHalfMm, 461, 205.5},
            {"CanvasToHalfMm 465", Conv::CanvasToHalfMm, 465, 207},
            {"CanvasToHalfMm 658", Conv::CanvasToHalfMm, 658, 293},
            {"CanvasToHalfMm 663", Conv::CanvasToHalfMm, 663, 295.5},
            {"CanvasToWholeMm 448", Conv::CanvasToWholeMm, 448, 200},
            {"CanvasToWholeMm 640", Conv::CanvasToWholeMm, 640, 285},
            {"CanvasToWholeMm 1", Conv::CanvasToWholeMm, 1, 0},
            {"CanvasToWebPx 448", Conv::CanvasToWebPx, 448, 755},
            {"CanvasToWebPx 640", Conv::CanvasToWebPx, 640, 1078},
            {"CanvasToWebPx 1", Conv::CanvasToWebPx, 1, 2},
            {"MmToWebPx -100", Conv::MmToWebPx, -100, -378},
            {"MmToWebPx -2.5", Conv::MmToWebPx, -2.5, -9},
            {"MmToWebPx -0.5", Conv::MmToWebPx, -0.5, -2},
            {"MmToWebPx 0", Conv::MmToWebPx, 0, 0},
            {"MmToWebPx 0.5", Conv::MmToWebPx, 0.5, 2},
            {"MmToWebPx 100", Conv::MmToWebPx, 100, 378},
            {"WebPxToMm 151", Conv::WebPxToMm, 151, 40},
            {"WebPxToMm 200", Conv::WebPxToMm, 200, 53},
            {"WebPxToCanvas 151", Conv::WebPxToCanvas, 151, 90},
            {"WebPxToCanvas 200", Conv::WebPxToCanvas, 200, 119},
            {"picture 3000 twips", Conv::ImageFilePixels, 3000, 200},
            {"picture 1507 twips", Conv::ImageFilePixels, 1507, 1507 / 15.0},
        };
        // The row name becomes the data tag shown when a row fails.
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.c << r.in << r.out;
    }
    void conversions()
    {
        QFETCH(Conv, conv);
        QFETCH(double, in);
        QFETCH(double, out);
        double got = 0;
        switch (conv) {
        case Conv::MmToCanvas: got = MmToCanvas(in); break;
        case Conv::CanvasToHalfMm: got = CanvasToHalfMm(in); break;
        case Conv::CanvasToWholeMm: got = CanvasToWholeMm(in); break;
        case Conv::CanvasToWebPx: got = CanvasToWebPx(in); break;
        case Conv::MmToWebPx: got = MmToWebPx(in); break;
        case Conv::WebPxToMm: got = WebPxToMm(in); break;
        case Conv::WebPxToCanvas: got = WebPxToCanvas(in); break;
        case Conv::ImageFilePixels: got = imageFilePixels(in); break;
        }
        QCOMPARE(got, out);
    }

    // Every half millimetre from 0 to 297 (594 halves) must come back unchanged through MmToCanvas
    // and then CanvasToHalfMm; halves / 2.0 keeps the division in floating point.
    void halfMmRoundTrip()
    {
        for (int halves = 0; halves <= 594; ++halves)
            QCOMPARE(CanvasToHalfMm(MmToCanvas(halves / 2.0)), halves / 2.0);
    }

    void defaultImagePositions()
    {
        // Slot m stands at 50 + 4 (m - 13) mm.
        const int expected[] = {112, 121, 130, 139, 148, 157, 166, 175, 184, 193, 202, 211};
        // m = 13 gives 4 × 13 − 2 = 50 mm, which the table maps to 112, as the MmToCanvas 50 row
        // does; each later slot adds 4 mm and 9 canvas units.
        for (int m = 13; m <= 24; ++m)
            QCOMPARE(MmToCanvas(4 * m - 2), expected[m - 13]);
    }

    // floorToWhole rounds toward minus infinity (-0.4 to -1, -2.5 to -3); roundHalfToEven sends
    // exact halves to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2) and other values to the
    // nearest (7.6 to 8).
    void rounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("intX");
        QTest::addColumn<double>("cintX");
        QTest::newRow("2.5") << 2.5 << 2.0 << 2.0;
        QTest::newRow("3.5") << 3.5 << 3.0 << 4.0;
        QTest::newRow("10.5") << 10.5 << 10.0 << 10.0;
        QTest::newRow("11.5") << 11.5 << 11.0 << 12.0;
        QTest::newRow("-2.5") << -2.5 << -3.0 << -2.0;
        QTest::newRow("-0.4") << -0.4 << -1.0 << 0.0;
        QTest::newRow("7.6") << 7.6 << 7.0 << 8.0;
    }
    void rounding()
    {
        QFETCH(double, x);
        QFETCH(double, intX);
        QFETCH(double, cintX);
        QCOMPARE(floorToWhole(x), intX);
        QCOMPARE(roundHalfToEven(x), cintX);
    }

    // SignedNumberText puts a space where a minus would stand and drops the zero before the point
    // (0.5 to " .5"); PlainNumberText keeps that zero. Both print negative zero as 0, keep at most
    // 15 significant digits, so 0.1 + 0.2 prints as .3, and never use an exponent, even for
    // 0.00001 or 1e16.
    void numberTexts_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("signedText");
        QTest::addColumn<QString>("plainText");
        QTest::newRow("52.5") << 52.5 << " 52.5" << "52.5";
        QTest::newRow("40") << 40.0 << " 40" << "40";
        QTest::newRow("0") << 0.0 << " 0" << "0";
        QTest::newRow("-0") << -0.0 << " 0" << "0";
        QTest::newRow("0.5") << 0.5 << " .5" << "0.5";
        QTest::newRow("0.25") << 0.25 << " .25" << "0.25";
        QTest::newRow("-1.5") << -1.5 << "-1.5" << "-1.5";
        QTest::newRow("-2") << -2.0 << "-2" << "-2";
        QTest::newRow("-3") << -3.0 << "-3" << "-3";
        QTest::newRow("-0.15") << -0.15 << "-.15" << "-0.15";
        QTest::newRow("-0.3") << -6 / 20.0 << "-.3" << "-0.3";
        QTest::newRow("295.5") << 295.5 << " 295.5" << "295.5";
        QTest::newRow("0.1+0.2 to 15 digits") << 0.1 + 0.2 << " .3" << "0.3";
        QTest::newRow("small, no exponent") << 0.00001 << " .00001" << "0.00001";
        QTest::newRow("large, no exponent") << 1e16 << " 10000000000000000" << "10000000000000000";
        QTest::newRow("15 significant") << 1.0 / 3.0 << " .333333333333333" << "0.333333333333333";
        QTest::newRow("single 10.5") << double(10.5f) << " 10.5" << "10.5";
    }
    void numberTexts()
    {
        QFETCH(double, x);
        QFETCH(QString, signedText);
        QFETCH(QString, plainText);
        QCOMPARE(SignedNumberText(x), signedText);
        QCOMPARE(PlainNumberText(x), plainText);
    }

    // readNumber takes the signed form back, leading space and missing zero included; on text that
    // is no number tryReadNumber returns false and leaves 0 in its output, not the 1 it held
    // before.
    void readingNumbers()
    {
        QCOMPARE(readNumber(u" 44.5"), 44.5);
        QCOMPARE(readNumber(u"-.15"), -0.15);
        QCOMPARE(readNumber(u" .5"), 0.5);
        double v = 1;
        QVERIFY(!tryReadNumber(u"abc", &v));
        QCOMPARE(v, 0.0);
    }

    // Signed labels add a plus only above zero: 2.5 gives "+2.5 mm", 0 gives "0 mm" and -3 keeps
    // its minus.
    void labels()
    {
        QCOMPARE(mmLabel(50), QStringLiteral("50 mm"));
        QCOMPARE(mmLabel(0), QStringLiteral("0 mm"));
        QCOMPARE(pixelLabel(755), QStringLiteral("755 pixels"));
        QCOMPARE(signedMmLabel(2.5), QStringLiteral("+2.5 mm"));
        QCOMPARE(signedPixelLabel(9), QStringLiteral("+9 pixels"));
        QCOMPARE(signedMmLabel(0), QStringLiteral("0 mm"));
        QCOMPARE(signedPixelLabel(0), QStringLiteral("0 pixels"));
        QCOMPARE(signedMmLabel(-3), QStringLiteral("-3 mm"));
        QCOMPARE(imageWidthLabel(40), QStringLiteral("Width 40 mm"));
        QCOMPARE(imageHeightLabel(12.5), QStringLiteral("Height 12.5 mm"));
        QCOMPARE(exactSizeLabel(200, 100), QStringLiteral("Width = 200 pixels.   Height = 100 pixels"));
    }

    // cornerInPageArea accepts the bounds 295.5 and 207 and the lower bound 2 itself, but rejects
    // 295.6 as first argument and 1.9 as second; isParked turns true only from 16000, so 15999.5
    // is still not parked.
    void pageAreaAndParking()
    {
        QVERIFY(cornerInPageArea(295.5, 207));
        QVERIFY(cornerInPageArea(2, 2));
        QVERIFY(!cornerInPageArea(295.6, 100));
        QVERIFY(!cornerInPageArea(100, 1.9));
        QVERIFY(isParked(16000));
        QVERIFY(!isParked(15999));
        QVERIFY(!isParked(15999.5));
    }

    void pinCanvas()
    {
        // 1280 px = 19200 twips; minus 7400 = 11800 twips = 786.67 px.
        QCOMPARE(PinCanvasPlace(1280).left, 787);
        // The same sum for 1024 px: 15360 − 7400 = 7960 twips, 530.67 px, rounded to 531; the
        // top's 250 twips are 16.67 px, rounded to 17.
        QCOMPARE(PinCanvasPlace(1024).left, 531);
        QCOMPARE(PinCanvasPlace(1024).top, 17); // 250 twips
    }
};

// Runs the slots with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
