// Pages written by the program, rendered by a real browser: the boxes must
// stand where the document puts them, in CSS millimetres; in the text
// preview's page the selected box stands alone at 1 mm, 1 mm; and letters
// beyond ASCII, which the page spells in ASCII, read as the letters typed.

#include "support/BrowserProbe.h"
#include "support/DocumentFixture.h"
#include "core/htmlpage/PageFile.h"
#include "core/htmlpage/PageWriter.h"
#include "core/htmlpage/PreviewPage.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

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

// Reports the characters of the title, a story, a text its script wrote, an
// attribute, a picture's alt text and a box's font family, as code points.
const char *const CharacterProbe = R"(<script>
function report(what, text) {
  const p = document.createElement('pre');
  p.textContent = 'CHARS ' + what + ' ' + Array.from(text, c => c.codePointAt(0)).join('.');
  document.body.appendChild(p);
}
report('title', document.title);
report('story', document.getElementById('story').textContent);
report('scripted', document.getElementById('scripted').textContent);
report('attribute', document.getElementById('story').title);
report('alt', document.querySelector('img').alt);
report('font', getComputedStyle(document.getElementById('layer1')).fontFamily.replaceAll('\x22', ''));
</script>
)";

QString codePoints(const QString &text)
{
    QStringList out;
    for (char32_t c : text.toUcs4())
        out << QString::number(c);
    return out.join(u'.');
}

// The encodings a page may be read in: the browser's own guess, and what a
// server or a browser set up for another language may take it for.
const QStringList ReadAs = {"", "utf-8", "windows-1252", "shift_jis"};

// Where a layer stands and how large it is, in CSS px.
struct Place {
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
    QHash<QString, Place> m_places;        // the whole page: layer id -> place
    QHash<QString, Place> m_previewPlaces; // the text preview's page

    // "<encoding> <what>" -> code points, as the browser read them
    QHash<QString, QString> m_characters;

    // Writes the page as the program does, adds the probe before the end of
    // its body and returns the DOM as the browser built it. With readAs the
    // probe's copy declares that encoding, as a server's header would.
    QString dumpDom(const QString &name, const QString &html, const char *probe, const QString &readAs = {})
    {
        const QString page = m_dir.filePath(name + ".html");
        QString error;
        if (!writePageFile(page, html, &error))
            return "page not written: " + error;
        return browser::dumpDom(page, probe, m_dir.filePath("profile"), {}, readAs);
    }

    // Lets the browser report every layer's place.
    void render(const QString &name, const QString &html, QHash<QString, Place> &places)
    {
        const QString dom = dumpDom(name, html, Probe);
        static const QRegularExpression line(
            R"(PROBE (layer\d+) (-?[\d.]+) (-?[\d.]+) (-?[\d.]+) (-?[\d.]+))");
        for (auto it = line.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            places.insert(m.captured(1), {m.captured(2).toDouble(), m.captured(3).toDouble(),
                                          m.captured(4).toDouble(), m.captured(5).toDouble()});
        }
        QVERIFY2(!places.isEmpty(), qPrintable("No probe output from the browser:\n" + dom));
    }

private slots:
    void initTestCase()
    {
        if (!browser::available())
            QSKIP(browser::MissingText);
        QVERIFY(m_dir.isValid());

        auto doc = startDocument();
        setFields(*doc, {"TextBoxActive3=true", "Topmm3= 44.5", "Leftmm3= 2",
                         "HideScroll3=hidden", "Heightmm3= 40", "Widthmm3= 20.5",
                         "Padding3=2", "StoryTemp3=<B>Placed</B> text, with a comma",
                         "TextBoxActive7=true", "Topmm7= 120", "Leftmm7= 80.5",
                         "HideScroll7=scroll", "BorderWidth7=1", "Padding7=2",
                         "StoryTemp7=Second box", "ImageBoxActive13=true", "Topmm13= 200",
                         "Leftmm13= 30", "web1=true", "WebH1=50", "WebW1=60",
                         "Filepath13=missing.gif", "HTMLTitle=Browser check"});
        render("output", writePage(*doc), m_places);

        // The preview of box 3: moved to the corner, the other boxes left out.
        render("preview", previewPage(*doc, 3), m_previewPlaces);

        auto letters = startDocument();
        setFields(*letters, {QString::fromUtf8("HTMLTitle=Café €ü 😀"), "TextBoxActive1=true",
                             QString::fromUtf8("FontFamily1=Fé Sans"),
                             QString::fromUtf8("StoryTemp1=<SPAN id=\"story\" title=\"ü€\">é€ü 中 😀</SPAN>"
                                               "<SPAN id=\"scripted\"></SPAN><SCRIPT>"
                                               "document.getElementById(\"scripted\").textContent = \"ü€é😀\";"
                                               "</SCRIPT>"),
                             "ImageBoxActive13=true", QString::fromUtf8("Filepath13=grün€.gif")});
        const QString lettersPage = writePage(*letters);
        for (const QString &encoding : ReadAs) {
            const QString dom = dumpDom("letters", lettersPage, CharacterProbe, encoding);
            static const QRegularExpression line(R"(CHARS (\w+) ([\d.]*))");
            for (auto it = line.globalMatch(dom); it.hasNext();) {
                const auto m = it.next();
                m_characters.insert(encoding + u' ' + m.captured(1), m.captured(2));
            }
            QVERIFY2(m_characters.contains(encoding + " font"),
                     qPrintable("No character report from the browser:\n" + dom));
        }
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
        const Place place = m_places.value(layer);
        verifyNear(place.top, topMm, "top");
        verifyNear(place.left, leftMm, "left");
    }

    void pageOfLettersIsPlainAscii()
    {
        QFile page(m_dir.filePath("letters.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray bytes = page.readAll();
        for (char b : bytes)
            QVERIFY2(uchar(b) < 0x80, bytes.constData());
    }

    // Being ASCII, the page reads the same in every encoding a browser may
    // take it for.
    void lettersBeyondAscii_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        const std::pair<const char *, QString> typed[] = {
            {"title", QString::fromUtf8("Café €ü 😀")},
            {"story", QString::fromUtf8("é€ü 中 😀")},
            {"scripted", QString::fromUtf8("ü€é😀")}, // written by the story's script
            {"attribute", QString::fromUtf8("ü€")},
            {"alt", QString::fromUtf8("grün€.gif")}, // the picture path
            {"font", QString::fromUtf8("Fé Sans")},  // in the style sheet
        };
        for (const QString &encoding : ReadAs)
            for (const auto &[what, text] : typed)
                QTest::addRow("%s, read as %s", what, encoding.isEmpty() ? "the browser guesses" : qPrintable(encoding))
                    << encoding + u' ' + QLatin1String(what) << text;
    }

    void lettersBeyondAscii()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QCOMPARE(m_characters.value(key), codePoints(typed));
    }

    void previewBoxAtTheCorner()
    {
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
