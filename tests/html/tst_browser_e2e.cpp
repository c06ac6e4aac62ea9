// A page written by the program, rendered by a real browser: the boxes must
// stand where the document puts them, in CSS millimetres.

#include "files/DocumentFixture.h"
#include "html/PageFile.h"
#include "html/PageWriter.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

const QString Chromium = QStringLiteral("/usr/bin/chromium");
constexpr double CssPxPerMm = 96.0 / 25.4;

// Reports every layer's place into the DOM, which the browser then dumps.
const char *const Probe = R"(<script>
for (const div of document.querySelectorAll('div[id^="layer"]')) {
  const r = div.getBoundingClientRect();
  const p = document.createElement('pre');
  p.textContent = 'PROBE ' + div.id + ' ' + r.top + ' ' + r.left;
  document.body.appendChild(p);
}
</script>
)";

} // namespace

class TestBrowserE2E : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QHash<QString, QPointF> m_places; // layer id -> (left, top) in CSS px

private slots:
    void initTestCase()
    {
        if (!QFileInfo(Chromium).isExecutable())
            QSKIP("No browser at /usr/bin/chromium; install Debian's chromium package "
                  "(scripts/setup.sh --tests) to run this end-to-end check.");
        QVERIFY(m_dir.isValid());

        auto doc = startDocument();
        setFields(*doc, {"TextBoxActive3=true", "Topmm3= 44.5", "Leftmm3= 2",
                         "HideScroll3=hidden", "StoryTemp3=<B>Placed</B> text, with a comma",
                         "TextBoxActive7=true", "Topmm7= 120", "Leftmm7= 80.5",
                         "HideScroll7=scroll", "BorderWidth7=1", "Padding7=2",
                         "StoryTemp7=Second box", "ImageBoxActive13=true", "Topmm13= 200",
                         "Leftmm13= 30", "web1=true", "WebH1=50", "WebW1=60",
                         "Filepath13=missing.gif", "HTMLTitle=Browser check"});
        FilePrep(*doc);
        const QString page = m_dir.filePath("output.html");
        QString error;
        QVERIFY2(writePageFile(page, doc->HTMLOut, &error), qPrintable(error));

        QFile written(page);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QByteArray probed = written.readAll();
        QVERIFY(probed.endsWith("</BODY>\r\n</HTML>\r\n"));
        probed.insert(probed.lastIndexOf("</BODY>"), Probe);
        const QString probePage = m_dir.filePath("probe.html");
        QFile probeFile(probePage);
        QVERIFY(probeFile.open(QIODevice::WriteOnly));
        probeFile.write(probed);
        probeFile.close();

        QProcess browser;
        browser.start(Chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                                 "--no-first-run", "--disable-background-networking",
                                 "--disable-component-update", "--disable-sync",
                                 "--user-data-dir=" + m_dir.filePath("profile"), "--dump-dom",
                                 QUrl::fromLocalFile(probePage).toString()});
        QVERIFY2(browser.waitForStarted(), qPrintable(browser.errorString()));
        if (!browser.waitForFinished(120000)) {
            browser.kill();
            browser.waitForFinished();
            QFAIL("The browser did not finish within two minutes.");
        }
        const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
        static const QRegularExpression line(R"(PROBE (layer\d+) (-?[\d.]+) (-?[\d.]+))");
        for (auto it = line.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            m_places.insert(m.captured(1), QPointF(m.captured(3).toDouble(), m.captured(2).toDouble()));
        }
        QVERIFY2(!m_places.isEmpty(), qPrintable("No probe output from the browser:\n"
                                                 + QString::fromUtf8(browser.readAllStandardError())));
    }

    void boxPlace_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<double>("topMm");
        QTest::addColumn<double>("leftMm");
        QTest::newRow("text box at 44.5 / 2 mm") << "layer3" << 44.5 << 2.0;
        QTest::newRow("text box with border and padding") << "layer7" << 120.0 << 80.5;
        QTest::newRow("exact-size image box") << "layer13" << 200.0 << 30.0;
    }

    void boxPlace()
    {
        QFETCH(QString, layer);
        QFETCH(double, topMm);
        QFETCH(double, leftMm);
        QVERIFY2(m_places.contains(layer), qPrintable(layer + " not reported by the browser"));
        const QPointF place = m_places.value(layer);
        QVERIFY2(qAbs(place.y() - topMm * CssPxPerMm) <= 1.0,
                 qPrintable(QString("top %1 px, expected %2 px").arg(place.y()).arg(topMm * CssPxPerMm)));
        QVERIFY2(qAbs(place.x() - leftMm * CssPxPerMm) <= 1.0,
                 qPrintable(QString("left %1 px, expected %2 px").arg(place.x()).arg(leftMm * CssPxPerMm)));
    }
};

QTEST_GUILESS_MAIN(TestBrowserE2E)
#include "tst_browser_e2e.moc"
