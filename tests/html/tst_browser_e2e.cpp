// Pages written by the program, rendered by a real browser: the boxes must
// stand where the document puts them, in CSS millimetres; in the text
// preview's page the selected box stands alone at 1 mm, 1 mm.

#include "files/DocumentFixture.h"
#include "html/PageFile.h"
#include "html/PageWriter.h"
#include "html/PreviewPage.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// If this path is not executable, `initTestCase` skips every test in the class.
const QString Chromium = QStringLiteral("/usr/bin/chromium");
// There are 96 CSS px per inch and 25.4 mm per inch, about 3.78 px per mm, so 44.5 mm is about
// 168.2 px.
constexpr double CssPxPerMm = 96.0 / 25.4;

// Reports every layer's place into the DOM, which the browser then dumps.
const char *const Probe = R"(<script>
for (const div of document.querySelectorAll('div[id^="layer"]')) {
  const r = div.getBoundingClientRect();
  const p = document.createElement('pre');
  p.textContent = 'PROBE ' + div.id + ' ' + r.top + ' ' + r.left + ' ' + r.width + ' ' + r.height;
  document.body.appendChild(p);
}
</script>
)";

// Where a layer stands and how large it is, in CSS px.
struct Place {
    // Filled from `getBoundingClientRect`, so the values are relative to the viewport.
    double top = 0, left = 0, width = 0, height = 0;
};

void verifyNear(double actualPx, double expectedMm, const char *what)
{
    const double expected = expectedMm * CssPxPerMm;
    QVERIFY2(qAbs(actualPx - expected) <= 1.0,
             qPrintable(QString("%1 %2 px, expected %3 px").arg(what).arg(actualPx).arg(expected)));
}

} // namespace

class TestBrowserE2E : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled once by `initTestCase` and only read by the test slots; the keys are ids such as
    // `layer3`.
    QHash<QString, Place> m_places;        // the whole page: layer id -> place
    QHash<QString, Place> m_previewPlaces; // the text preview's page

    // Writes the page as the program does, adds the probe and lets the
    // browser report every layer's place.
    void render(const QString &name, const QString &html, QHash<QString, Place> &places)
    {
        const QString page = m_dir.filePath(name + ".html");
        QString error;
        QVERIFY2(writePageFile(page, html, &error), qPrintable(error));

        QFile written(page);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QByteArray probed = written.readAll();
        // The probe goes just before the last `</BODY>`, so the script runs after every layer div
        // is parsed and `querySelectorAll` finds them all.
        QVERIFY(probed.endsWith("</BODY>\r\n</HTML>\r\n"));
        probed.insert(probed.lastIndexOf("</BODY>"), Probe);
        // The probe is written to a separate file, which leaves the page that `writePageFile`
        // produced as it was.
        const QString probePage = m_dir.filePath(name + "-probe.html");
        QFile probeFile(probePage);
        QVERIFY(probeFile.open(QIODevice::WriteOnly));
        probeFile.write(probed);
        probeFile.close();

        QProcess browser;
        // `--dump-dom` prints the DOM after the scripts have run to stdout, which is where the
        // PROBE lines are read from. The other flags keep the browser off the network and out of
        // updates, and the profile lives in the temporary directory.
        browser.start(Chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                                 "--no-first-run", "--disable-background-networking",
                                 "--disable-component-update", "--disable-sync",
                                 "--user-data-dir=" + m_dir.filePath("profile"), "--dump-dom",
                                 QUrl::fromLocalFile(probePage).toString()});
        QVERIFY2(browser.waitForStarted(), qPrintable(browser.errorString()));
        // 120000 ms is two minutes. After `kill`, the second wait lets the process end before the
        // QProcess is destroyed.
        if (!browser.waitForFinished(120000)) {
            browser.kill();
            browser.waitForFinished();
            QFAIL("The browser did not finish within two minutes.");
        }
        const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
        // The number pattern accepts a sign and a decimal point but no exponent. The expression is
        // static, so it is compiled once.
        static const QRegularExpression line(
            R"(PROBE (layer\d+) (-?[\d.]+) (-?[\d.]+) (-?[\d.]+) (-?[\d.]+))");
        for (auto it = line.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            // Captures 2 to 5 are top, left, width and height, in the order the probe printed
            // them; a repeated id overwrites the earlier place.
            places.insert(m.captured(1), {m.captured(2).toDouble(), m.captured(3).toDouble(),
                                          m.captured(4).toDouble(), m.captured(5).toDouble()});
        }
        // No matches at all means the browser produced no usable DOM, so its stderr is shown to
        // explain why.
        QVERIFY2(!places.isEmpty(), qPrintable("No probe output from the browser:\n"
                                               + QString::fromUtf8(browser.readAllStandardError())));
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo(Chromium).isExecutable())
            QSKIP("No browser at /usr/bin/chromium; install Debian's chromium package "
                  "(scripts/setup.sh --tests) to run this end-to-end check.");
        QVERIFY(m_dir.isValid());

        auto doc = startDocument();
        // The number at the end of each field name ties it to the layer id checked later; for
        // example, `Topmm3` 44.5 and `Leftmm3` 2 are expected at `layer3`.
        setFields(*doc, {"TextBoxActive3=true", "Topmm3= 44.5", "Leftmm3= 2",
                         "HideScroll3=hidden", "Heightmm3= 40", "Widthmm3= 20.5",
                         "Padding3=2", "StoryTemp3=<B>Placed</B> text, with a comma",
                         "TextBoxActive7=true", "Topmm7= 120", "Leftmm7= 80.5",
                         "HideScroll7=scroll", "BorderWidth7=1", "Padding7=2",
                         "StoryTemp7=Second box", "ImageBoxActive13=true", "Topmm13= 200",
                         "Leftmm13= 30", "web1=true", "WebH1=50", "WebW1=60",
                         "Filepath13=missing.gif", "HTMLTitle=Browser check"});
        FilePrep(*doc);
        render("output", doc->HTMLOut, m_places);

        // The preview of box 3: moved to the corner, the other boxes left out.
        doc->TextImageIdent = 3;
        render("preview", previewPage(*doc), m_previewPlaces);
    }

    void boxPlace_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<double>("topMm");
        QTest::addColumn<double>("leftMm");
        // The expected millimetres repeat the `Topmm` and `Leftmm` fields set in `initTestCase`.
        QTest::newRow("text box at 44.5 / 2 mm") << "layer3" << 44.5 << 2.0;
        QTest::newRow("text box with border and padding") << "layer7" << 120.0 << 80.5;
        QTest::newRow("exact-size image box") << "layer13" << 200.0 << 30.0;
    }

    void boxPlace()
    {
        QFETCH(QString, layer);
        QFETCH(double, topMm);
        QFETCH(double, leftMm);
        // Checking first matters because `value` on a missing id returns a zero `Place`, which
        // would only show a misleading offset.
        QVERIFY2(m_places.contains(layer), qPrintable(layer + " not reported by the browser"));
        const Place place = m_places.value(layer);
        verifyNear(place.top, topMm, "top");
        verifyNear(place.left, leftMm, "left");
    }

    void previewBoxAtTheCorner()
    {
        // Comparing the full key list shows that box 3 is the only layer in the preview page.
        QCOMPARE(m_previewPlaces.keys(), QList<QString>{"layer3"});
        const Place place = m_previewPlaces.value("layer3");
        verifyNear(place.top, 1.0, "top");
        verifyNear(place.left, 1.0, "left");
        // The box's size plus its padding (2 mm) on both sides.
        verifyNear(place.height, 40.0 + 4.0, "height");
        verifyNear(place.width, 20.5 + 4.0, "width");
    }
};

QTEST_GUILESS_MAIN(TestBrowserE2E)
#include "tst_browser_e2e.moc"
