// The image slot's model update and the rules the image panel sizes and
// labels a box with: the write path into the document in both modes, the
// values a deleted slot keeps, the file filter, and what a path or a
// hyperlink may hold.

#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "core/rules/ImageBoxRules.h"
#include "core/rules/PanelCommit.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// A document after start-up and a New: every image slot at its defaults.
void resetDocument(PageDocument &d)
{
    // Start values come first, then the New's reset values, in the order the program applies them.
    applyStartValues(d);
    applyResetValues(d);
}

} // namespace

class TestImageUpdate : public QObject
{
    Q_OBJECT
private slots:
    // Size and border are bar positions, and the border bar counts half millimetres. The expected
    // texts are millimetres, written with a blank before a non-negative number and without a
    // leading zero, as " .5".
    void scaledMode_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<float>("aspect");
        QTest::addColumn<int>("border");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("borderWidth");
        // Bar 90 gives a 40 mm box, which at aspect 1.5 is 60 mm wide. A border bar of 2 (1 mm)
        // takes the border off both sides: 40 − 2 = 38 and 60 − 2 = 58.
        QTest::newRow("300 x 200 file at 90") << 90 << 1.5f << 0 << " 40" << " 60" << " 0";
        QTest::newRow("aspect 1.5 with a 1 mm border") << 90 << 1.5f << 2 << " 38" << " 58" << " 1";
        QTest::newRow("2 mm border at 224") << 224 << 1.0f << 4 << " 96" << " 96" << " 2";
        QTest::newRow("aspect 0 counts as 1") << 90 << 0.0f << 0 << " 40" << " 40" << " 0";
        // Bar 4 is a 2 mm box. Less twice 2.5 mm, it stores -3, and that is written as it is.
        QTest::newRow("border larger than the box") << 4 << 1.0f << 5 << "-3" << "-3" << " 2.5";
        // Bar 100 is a 44.5 mm box: 44.5 − 1 = 43.5 high, and 44.5 × 2 − 1 = 88 wide.
        QTest::newRow("half-millimetre border") << 100 << 2.0f << 1 << " 43.5" << " 88" << " .5";
    }
    void scaledMode()
    {
        QFETCH(int, size);
        QFETCH(float, aspect);
        QFETCH(int, border);
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QString, borderWidth);
        PageDocument d;
        resetDocument(d);
        // Slot 15's aspect and border colour components are set before the commit, which reads
        // them from the document.
        d.Aspect[15] = aspect;
        d.BorderColorRed[15] = 255;
        d.BorderColorGreen[15] = 128;
        // Index 3 of link and WebH holds slot 15's exact-size values.
        d.link[3] = QStringLiteral("kept.html");
        d.WebH[3] = 7;
        ImageBoxPanelValues p;
        p.hsImageSize = size;
        p.hsImageBorder = border;
        // Positions use the same bar-to-millimetre scale as the size: 100 gives 44.5 mm and 4
        // gives 2 mm.
        p.hsImageTop = 100;
        p.hsImageLeft = 4;
        p.textLink = QStringLiteral("typed.html");
        p.order = StackingOrder::Top;
        // A scaled commit returns no canvas size.
        QVERIFY(!commitImageBoxPanel(d, 15, p).has_value());
        QCOMPARE(d.Heightmm[15], height);
        QCOMPARE(d.Widthmm[15], width);
        QCOMPARE(d.BorderWidth[15], borderWidth);
        // The colour text is built from the components, with blue at its reset value 0.
        QCOMPARE(d.BorderColor[15], QStringLiteral("RGB(255,128,0)"));
        QCOMPARE(d.Topmm[15], QStringLiteral(" 44.5"));
        QCOMPARE(d.Leftmm[15], QStringLiteral(" 2"));
        // StackingOrder::Top is stored as "3", while the exact-size test below stores Bottom as
        // "1".
        QCOMPARE(d.Zorder[15], QStringLiteral("3"));
        // The exact-size values stay as they were.
        QCOMPARE(d.link[3], QStringLiteral("kept.html"));
        QCOMPARE(d.WebH[3], qint16(7));
    }

    // The picture's own pixels go to WebW and WebH. The box's millimetres follow from them at 96
    // px to the inch, rounded to whole millimetres, and the commit returns the box's canvas size.
    void exactSizeMode_data()
    {
        QTest::addColumn<double>("pictureWidth");
        QTest::addColumn<double>("pictureHeight");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<int>("webW");
        QTest::addColumn<int>("webH");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // 3000 × 1500 twips is 200 × 100 px at 15 twips a pixel. 200 px is 52.9 mm, stored as 53,
        // and 100 px is 26.46 mm, stored as 26.
        QTest::newRow("3000 x 1500 twips") << imageFilePixels(3000) << imageFilePixels(1500) << QSize(119, 59)
                                           << 200 << 100 << " 53" << " 26";
        QTest::newRow("300 x 200 file") << 300.0 << 200.0 << QSize(178, 119) << 300 << 200 << " 79" << " 53";
        // The 151 × 151 px a slot has before any file gives 40 mm and a canvas of 90, the same box
        // as the scaled default.
        QTest::newRow("before any file") << 151.0 << 151.0 << QSize(90, 90) << 151 << 151 << " 40" << " 40";
    }
    void exactSizeMode()
    {
        QFETCH(double, pictureWidth);
        QFETCH(double, pictureHeight);
        QFETCH(QSize, canvas);
        QFETCH(int, webW);
        QFETCH(int, webH);
        QFETCH(QString, width);
        QFETCH(QString, height);
        PageDocument d;
        resetDocument(d);
        // web[12] marks slot 24 as exact-size, while its border fields are set to show what this
        // commit leaves alone.
        d.web[12] = true;
        d.BorderWidth[24] = QStringLiteral(" 3");
        d.BorderColorBlue[24] = 9;
        ImageBoxPanelValues p;
        p.pictureWidth = pictureWidth;
        p.pictureHeight = pictureHeight;
        p.hsImageBorder = 20;
        // Top 663 becomes 295.5 mm by the same scale as in scaled mode.
        p.hsImageTop = 663;
        p.textLink = QStringLiteral("news/index.html");
        p.order = StackingOrder::Bottom;
        QCOMPARE(commitImageBoxPanel(d, 24, p), std::optional<QSize>(canvas));
        QCOMPARE(int(d.WebW[12]), webW);
        QCOMPARE(int(d.WebH[12]), webH);
        QCOMPARE(d.Widthmm[24], width);
        QCOMPARE(d.Heightmm[24], height);
        QCOMPARE(d.link[12], QStringLiteral("news/index.html"));
        QCOMPARE(d.Topmm[24], QStringLiteral(" 295.5"));
        QCOMPARE(d.Zorder[24], QStringLiteral("1"));
        // The border is the scaled mode's: kept.
        QCOMPARE(d.BorderWidth[24], QStringLiteral(" 3"));
        // The text stays RGB(0,0,0) though the blue component is 9: this commit does not rebuild
        // the colour text from the components.
        QCOMPARE(d.BorderColor[24], QStringLiteral("RGB(0,0,0)"));
    }

    // No image slot selected (none, or a text box): nothing is written.
    void noImageSlotWritesNothing_data()
    {
        QTest::addColumn<int>("selected");
        QTest::newRow("none") << 0;
        QTest::newRow("text box") << 3;
    }
    void noImageSlotWritesNothing()
    {
        QFETCH(int, selected);
        PageDocument d;
        resetDocument(d);
        // Every field of the document is read as text by name, before and after the commit.
        QStringList before;
        for (const QString &name : PageDocument::fieldNames())
            before << d.field(name)->toString();
        ImageBoxPanelValues p;
        p.hsImageTop = 300;
        // Neither slot 0 nor a text slot gives a canvas size.
        QVERIFY(!commitImageBoxPanel(d, selected, p).has_value());
        QStringList after;
        for (const QString &name : PageDocument::fieldNames())
            after << d.field(name)->toString();
        QCOMPARE(after, before);
    }

    // The size bar's labels and the box it gives; the bar a stored slot gives back.
    void scaledBox_data()
    {
        // The box is in canvas units: its height equals the bar, and its width is the bar times
        // the aspect. The labels are in millimetres to the half.
        QTest::addColumn<int>("size");
        QTest::addColumn<float>("aspect");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QString>("widthLabel");
        QTest::addColumn<QString>("heightLabel");
        QTest::newRow("300 x 200 at 90") << 90 << 1.5f << QSize(135, 90) << "Width 60 mm" << "Height 40 mm";
        QTest::newRow("square at 0") << 0 << 1.0f << QSize(0, 0) << "Width 0 mm" << "Height 0 mm";
        // 461 × 0.75 = 345.75 rounds to 346, and 461 is 205.5 mm.
        QTest::newRow("portrait at 461") << 461 << 0.75f << QSize(346, 461) << "Width 154 mm" << "Height 205.5 mm";
        // One canvas unit still shows 0.5 mm, the smallest step.
        QTest::newRow("odd pixel") << 1 << 1.0f << QSize(1, 1) << "Width 0.5 mm" << "Height 0.5 mm";
    }
    void scaledBox()
    {
        QFETCH(int, size);
        QFETCH(float, aspect);
        QFETCH(QSize, box);
        QFETCH(QString, widthLabel);
        QFETCH(QString, heightLabel);
        QCOMPARE(scaledBoxSize(size, effectiveAspect(aspect)), box);
        // The width label is given the aspect as stored, while the box gets it through
        // effectiveAspect.
        QCOMPARE(scaledWidthLabel(size, aspect), widthLabel);
        QCOMPARE(scaledHeightLabel(size), heightLabel);
    }

    void barsFromTheSlot_data()
    {
        // These are the inverse of the commit. The stored height plus the border on both sides
        // goes back to a size bar, and the border width in half millimetres goes back to a border
        // bar.
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("border");
        QTest::addColumn<int>("sizeBar");
        QTest::addColumn<int>("borderBar");
        // 96 + 2 × 2 = 100 mm gives bar 224, and 2 mm gives bar 4. The default slot's texts have
        // no leading blank and are still read.
        QTest::newRow("96 mm with a 2 mm border") << " 96" << " 2" << 224 << 4;
        QTest::newRow("default slot") << "40" << "0" << 90 << 0;
        // 43.5 + 2 × .5 = 44.5 mm gives bar 100, and .5 mm gives bar 1.
        QTest::newRow("half-millimetre border") << " 43.5" << " .5" << 100 << 1;
    }
    void barsFromTheSlot()
    {
        QFETCH(QString, height);
        QFETCH(QString, border);
        QFETCH(int, sizeBar);
        QFETCH(int, borderBar);
        QCOMPARE(sizeBarValue(height, border), sizeBar);
        QCOMPARE(borderBarValue(border), borderBar);
    }

    // Stored with a border, shown again, stored again: the same texts.
    void roundTripWithBorder()
    {
        PageDocument d;
        resetDocument(d);
        ImageBoxPanelValues p;
        p.hsImageSize = 224;
        p.hsImageBorder = 4;
        // Slot 13 is committed in scaled mode at bar 224 with a 2 mm border.
        commitImageBoxPanel(d, 13, p);
        const QString stored = d.Heightmm[13];
        p.hsImageSize = sizeBarValue(d.Heightmm[13], d.BorderWidth[13]);
        p.hsImageBorder = borderBarValue(d.BorderWidth[13]);
        // The bar read back must be the one committed, so a second commit cannot shift the stored
        // height.
        QCOMPARE(p.hsImageSize, 224);
        commitImageBoxPanel(d, 13, p);
        QCOMPARE(d.Heightmm[13], stored);
    }

    void defaultPositions()
    {
        for (int n = 13; n <= 24; ++n) {
            // Slot 13 starts at 112, and each later slot sits 9 below, so slot 24 is at 211.
            QCOMPARE(defaultImageCanvasPosition(n), 112 + 9 * (n - 13));
            // The slot's default millimetres land there.
            PageDocument d;
            resetDocument(d);
            applyDeletedImageSlotValues(d, n);
            QCOMPARE(MmToCanvas(readNumber(d.Topmm[n])), defaultImageCanvasPosition(n));
        }
    }

    // A delete gives the defaults, but the exact-size mode, the picture's
    // pixels and the hyperlink stay for the next box in the slot.
    void deletedSlotKeepsExactSize()
    {
        PageDocument d;
        resetDocument(d);
        // Slot 14's exact-size values sit at index 2 of web, WebH, WebW and link.
        const int n = 14, k = 2;
        d.ImageBoxActive[n] = true;
        d.Topmm[n] = d.Leftmm[n] = QStringLiteral(" 100");
        d.Heightmm[n] = d.Widthmm[n] = QStringLiteral(" 12");
        d.Aspect[n] = 2.5f;
        d.BorderColor[n] = QStringLiteral("RGB(1,2,3)");
        d.BorderColorRed[n] = 1;
        d.BorderWidth[n] = QStringLiteral(" 4");
        d.Zorder[n] = QStringLiteral("3");
        d.Filepath[n] = QStringLiteral("a.gif");
        d.web[k] = true;
        d.WebH[k] = 20;
        d.WebW[k] = 30;
        d.link[k] = QStringLiteral("x.html");
        applyDeletedImageSlotValues(d, n);
        // The defaults are written without the leading blank that committed numbers get.
        QCOMPARE(d.Topmm[n], QStringLiteral("54"));
        QCOMPARE(d.Leftmm[n], QStringLiteral("54"));
        QCOMPARE(d.Heightmm[n], QStringLiteral("40"));
        QCOMPARE(d.Widthmm[n], QStringLiteral("40"));
        QCOMPARE(d.Aspect[n], 1.0f);
        QCOMPARE(d.BorderColor[n], QStringLiteral("RGB(0,0,0)"));
        QCOMPARE(d.BorderColorRed[n], qint16(0));
        QCOMPARE(d.BorderWidth[n], QStringLiteral("0"));
        // A deleted slot's stacking order is "2", between the "1" of Bottom and the "3" of Top.
        QCOMPARE(d.Zorder[n], QStringLiteral("2"));
        QVERIFY(d.Filepath[n].isEmpty());
        QVERIFY(!d.ImageBoxActive[n]);
        QVERIFY(d.web[k]);
        QCOMPARE(d.WebH[k], qint16(20));
        QCOMPARE(d.WebW[k], qint16(30));
        QCOMPARE(d.link[k], QStringLiteral("x.html"));
    }

    void fileFilter_data()
    {
        QTest::addColumn<QList<QByteArray>>("formats");
        QTest::addColumn<QString>("filter");
        // The first pair always lists bmp, gif and jpg, whatever the formats, so gif is listed
        // though the list lacks it. Each pair is a description and its patterns, all separated by
        // |.
        const QString classic = QStringLiteral("Image Files (*.bmp, *.gif, *.jpg)|*.bmp;*.gif;*.jpg|");
        QTest::newRow("with WebP") << QList<QByteArray>{"bmp", "jpeg", "png", "webp"}
                                   << classic + "Other Image Files (*.png, *.jpeg, *.webp)|*.png;*.jpeg;*.webp";
        QTest::newRow("without WebP") << QList<QByteArray>{"bmp", "jpeg", "png"}
                                      << classic + "Other Image Files (*.png, *.jpeg)|*.png;*.jpeg";
    }
    void fileFilter()
    {
        QFETCH(QList<QByteArray>, formats);
        QFETCH(QString, filter);
        QCOMPARE(imageFileFilter(formats), filter);
    }

    void recordSafeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pathFits");
        QTest::addColumn<QString>("link");
        // A path may hold blanks but not a double quote. A hyperlink has both blanks and double
        // quotes removed.
        QTest::newRow("plain") << "news/index.html" << true << "news/index.html";
        QTest::newRow("double quote") << "a\"b.gif" << false << "ab.gif";
        QTest::newRow("blanks") << "my pictures/a b.gif" << true << "mypictures/ab.gif";
        // Blank, quote, blank leaves an empty hyperlink.
        QTest::newRow("both") << " \" " << false << "";
    }
    void recordSafeTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, pathFits);
        QFETCH(QString, link);
        QCOMPARE(pathFitsRecord(text), pathFits);
        QCOMPARE(linkWithoutRefused(text), link);
    }

    // The picture's own size, from files the test writes.
    void measuredPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        // These are the format names passed to QImage::save, and JPG writes a JPEG file.
        QTest::newRow("BMP") << "a.bmp" << QByteArray("BMP") << QSize(300, 200);
        QTest::newRow("JPEG") << "b.jpg" << QByteArray("JPG") << QSize(17, 41);
        QTest::newRow("PNG") << "c.png" << QByteArray("PNG") << QSize(1, 1);
    }
    void measuredPicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        // The temporary folder and its file are removed when dir goes out of scope.
        QTemporaryDir dir;
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QString path = dir.filePath(name);
        // A failed save fails the row here, before measuring.
        QVERIFY(image.save(path, format.constData()));
        QCOMPARE(measurePictureFile(path), std::optional<QSize>(size));
    }
    void unreadablePicture_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A null array writes no file at all. QByteArray("") is empty but not null, so that row
        // writes a file of zero bytes.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("just some text, not a picture");
        QTest::newRow("empty file") << QByteArray("");
    }
    void unreadablePicture()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.jpg"));
        // Only the missing row skips writing, because its array is null.
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // A missing file, one that is not a picture and an empty one all give no size.
        QVERIFY(!measurePictureFile(path).has_value());
    }
};

QTEST_GUILESS_MAIN(TestImageUpdate)
#include "tst_imageboxcommit.moc"
