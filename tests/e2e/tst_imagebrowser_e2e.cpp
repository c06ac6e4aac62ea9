// Image boxes as a real browser draws the written page: a scaled box with a
// border and an exact-size box stand as large, border included, as they are
// on the canvas, and the exact-size picture is drawn at its file's pixels.

#include "core/htmlpage/PageFile.h"
#include "core/htmlpage/PageWriter.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "core/rules/ImageBoxRules.h"
#include "core/rules/PanelCommit.h"
#include "support/BrowserProbe.h"
#include "support/PictureFixture.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

constexpr double CssPxPerMm = 96.0 / 25.4;

// Reports, once the pictures are in, every layer's outer box and its
// picture's drawn and natural sizes, in CSS px.
const char *const Probe = R"(<script>
window.addEventListener('load', () => {
  for (const div of document.querySelectorAll('div[id^="layer"]')) {
    const r = div.getBoundingClientRect();
    const img = div.querySelector('img');
    const i = img.getBoundingClientRect();
    const p = document.createElement('pre');
    p.textContent = ['PROBE', div.id, r.width, r.height, i.width, i.height,
                     img.naturalWidth, img.naturalHeight].join(' ');
    document.body.appendChild(p);
  }
});
</script>
)";

struct Drawn {
    double width = 0, height = 0, imgWidth = 0, imgHeight = 0, naturalWidth = 0, naturalHeight = 0;
};

// The canvas box in millimetres, as the canvas shows it.
double canvasMm(int px) { return px / CanvasPxPerMm; }

} // namespace

class TestImageBrowserE2E : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QHash<QString, Drawn> m_drawn;
    QSize m_scaledCanvas, m_exactCanvas;

private slots:
    void initTestCase()
    {
        if (!browser::available())
            QSKIP(browser::MissingText);
        const QString picture = writePicture(m_dir.filePath("wide.png"), QSize(300, 200), "PNG");
        QVERIFY(!picture.isEmpty());
        const QSize measured = *measurePictureFile(picture);

        PageDocument doc;
        applyStartValues(doc);
        applyResetValues(doc);
        // A scaled box at size 224 with a 2 mm border, through the panel's write path.
        doc.ImageBoxActive[13] = true;
        doc.Filepath[13] = picture;
        doc.Aspect[13] = float(double(measured.width()) / measured.height());
        ImageBoxPanelValues scaled;
        scaled.hsImageTop = scaled.hsImageLeft = 20;
        scaled.hsImageSize = 224;
        scaled.hsImageBorder = 4;
        scaled.order = StackingOrder::Middle;
        QVERIFY(!commitImageBoxPanel(doc, 13, scaled));
        m_scaledCanvas = scaledBoxSize(224, doc.Aspect[13]);
        // An exact-size box of the same picture.
        doc.ImageBoxActive[14] = true;
        doc.Filepath[14] = picture;
        doc.web[2] = true;
        ImageBoxPanelValues exact;
        exact.hsImageTop = exact.hsImageLeft = 400;
        exact.pictureWidth = measured.width();
        exact.pictureHeight = measured.height();
        exact.order = StackingOrder::Middle;
        m_exactCanvas = *commitImageBoxPanel(doc, 14, exact);

        const QString page = m_dir.filePath("page.html");
        QString error;
        QVERIFY2(writePageFile(page, writePage(doc), &error), qPrintable(error));
        // Browsers draw a border in whole device pixels: a 2 mm border is 7 px,
        // not 7.56, at scale 1. At scale 2 that rounding stays below a tenth of a
        // millimetre.
        const QString dom = browser::dumpDom(page, Probe, m_dir.filePath("profile"),
                                             {"--allow-file-access-from-files", "--virtual-time-budget=5000",
                                              "--force-device-scale-factor=2"});
        static const QRegularExpression line(R"(PROBE (layer\d+)((?: -?[\d.]+){6}))");
        for (auto it = line.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            const QStringList v = m.captured(2).split(u' ', Qt::SkipEmptyParts);
            m_drawn.insert(m.captured(1), {v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(),
                                           v[4].toDouble(), v[5].toDouble()});
        }
        QVERIFY2(m_drawn.size() == 2, qPrintable("Probe output missing:\n" + dom.left(4000)));
    }

    // Outer size on the page, border included, against the canvas box.
    void outerSizeAsOnTheCanvas_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<bool>("exact");
        QTest::newRow("scaled with a 2 mm border") << "layer13" << false;
        QTest::newRow("exact size") << "layer14" << true;
    }
    void outerSizeAsOnTheCanvas()
    {
        QFETCH(QString, layer);
        QFETCH(bool, exact);
        const Drawn d = m_drawn.value(layer);
        const QSize canvas = exact ? m_exactCanvas : m_scaledCanvas;
        const double widthMm = d.width / CssPxPerMm, heightMm = d.height / CssPxPerMm;
        QVERIFY2(qAbs(widthMm - canvasMm(canvas.width())) <= 0.5,
                 qPrintable(QString("width %1 mm, canvas %2 mm").arg(widthMm).arg(canvasMm(canvas.width()))));
        QVERIFY2(qAbs(heightMm - canvasMm(canvas.height())) <= 0.5,
                 qPrintable(QString("height %1 mm, canvas %2 mm").arg(heightMm).arg(canvasMm(canvas.height()))));
        QCOMPARE(d.naturalWidth, 300.0); // the picture loaded
    }

    void exactSizePictureAtItsPixels()
    {
        const Drawn d = m_drawn.value("layer14");
        QCOMPARE(d.imgWidth, 300.0);
        QCOMPARE(d.imgHeight, 200.0);
    }

    // The scaled picture fills the box inside its border.
    void scaledPictureFillsTheBox()
    {
        const Drawn d = m_drawn.value("layer13");
        const double border = 2 * 2 * CssPxPerMm;
        QVERIFY2(qAbs(d.imgWidth - (d.width - border)) <= CssPxPerMm / 2, qPrintable(QString::number(d.imgWidth)));
        QVERIFY2(qAbs(d.imgHeight - (d.height - border)) <= CssPxPerMm / 2, qPrintable(QString::number(d.imgHeight)));
    }
};

QTEST_GUILESS_MAIN(TestImageBrowserE2E)
#include "tst_imagebrowser_e2e.moc"
