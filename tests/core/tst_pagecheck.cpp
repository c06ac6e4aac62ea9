// The page check's rules on measures written by hand: each kind of problem
// found with its layer and its figures, the borders of each rule, and the
// engine's JSON and the local files read as the rules need them.

#include "core/check/PageCheck.h"
#include "core/htmlpage/PageWriter.h"
#include "support/DocumentFixture.h"

#include <QtTest>

#include <functional>

using namespace velmora;

namespace {

using Build = std::function<void(PageMeasures &)>;

// Millimetres are turned into CSS pixels at the engine's CssPxPerMm.
double px(double mm) { return mm * CssPxPerMm; }
QRectF pxRect(double left, double top, double width, double height)
{
    return {px(left), px(top), px(width), px(height)};
}

// A layer whose box is given in millimetres, its content fitting it.
LayerMeasure layer(int slot, double left, double top, double width, double height)
{
    // order equals slot, so page order follows slot number unless a row changes it. Every layer
    // starts at z 2 with hidden overflow.
    LayerMeasure l;
    l.slot = slot;
    l.order = slot;
    l.zIndex = 2;
    l.box = pxRect(left, top, width, height);
    l.overflow = QStringLiteral("hidden");
    // Equal heights give no overflow line, and rows that test overflow raise scrollHeight above
    // this.
    l.clientHeight = l.scrollHeight = qRound(px(height));
    return l;
}

LocalFile file(bool exists, bool regular, bool readable, qint64 size)
{
    // The first field marks the file as local, and the path is the same for every file these rows
    // build.
    return {true, QStringLiteral("/pages/pics/x"), exists, regular, readable, size};
}

// A picture that loaded, drawn at its layer's box, from a small local file.
PictureMeasure picture(const LayerMeasure &in, QSize natural, QSize shown, qint64 bytes = 20 * 1024)
{
    PictureMeasure p;
    p.url = QStringLiteral("file:///pages/pics/view.jpg");
    p.written = QStringLiteral("pics/view.jpg");
    p.loaded = true;
    p.natural = natural;
    p.shown = shown;
    // The picture's box starts at the layer's top-left and has the shown size, so an exact-size
    // picture can reach past its layer.
    p.box = QRectF(in.box.topLeft(), QSizeF(shown));
    // The default 20 KB is below the 500 KB the heavy-file rule needs.
    p.file = file(true, true, true, bytes);
    return p;
}

PictureMeasure notLoaded(const LayerMeasure &in, const QString &written, LocalFile f)
{
    // A picture that did not load has no natural size and is shown at 151 × 151.
    PictureMeasure p = picture(in, {}, {151, 151});
    p.loaded = false;
    p.written = written;
    // The URL is the written path resolved against /pages/.
    p.url = QStringLiteral("file:///pages/") + written;
    p.file = f;
    return p;
}

LinkMeasure link(const QString &written, const QString &url, LocalFile f)
{
    // The fields are, in order: the resolved URL, the text as written, and what stands at it
    // locally.
    return {url, written, f};
}

QStringList linesOf(const QList<PageProblem> &problems)
{
    // Only the lines are compared, in the order findProblems gives them.
    QStringList lines;
    for (const PageProblem &p : problems)
        lines << p.line();
    return lines;
}

} // namespace

// This lets a std::function be a QTest data column, so each row builds its own measures.
Q_DECLARE_METATYPE(Build)

class TestPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void problems_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QStringList>("lines");

        // --- text that does not fit ---
        QTest::newRow("text overflows, scrolling off") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(3, 2, 2, 40, 40);
            l.clientHeight = 151;
            l.scrollHeight = 198; // 47 px
            m.layers << l;
        }) << QStringList{"layer3: text overflows its box by 12.4 mm"};
        // Only a layer with hidden overflow is reported, because a box that scrolls or lets the
        // text run on shows all of it.
        QTest::newRow("text overflows a box that scrolls") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(3, 2, 2, 40, 40);
            l.overflow = QStringLiteral("scroll");
            l.scrollHeight = 400;
            m.layers << l;
        }) << QStringList();
        QTest::newRow("text runs on below a box without overflow") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(3, 2, 2, 40, 40);
            l.overflow = QStringLiteral("visible");
            l.scrollHeight = 400;
            m.layers << l;
        }) << QStringList();
        // One pixel is 0.26 mm, shown to one decimal as 0.3, so any excess above zero is reported.
        QTest::newRow("text one pixel too long") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(3, 2, 2, 40, 40);
            l.scrollHeight = l.clientHeight + 1;
            m.layers << l;
        }) << QStringList{"layer3: text overflows its box by 0.3 mm"};

        // --- pictures that do not load ---
        QTest::newRow("picture missing") << Build([](PageMeasures &m) {
            // The reason comes from the local file: no file, a file that cannot be read, something
            // that is not a regular file, or a readable file the engine still did not load.
            LayerMeasure l = layer(13, 50, 50, 40, 40);
            l.pictures << notLoaded(l, QStringLiteral("pics/gone.jpg"), file(false, false, false, 0));
            m.layers << l;
        }) << QStringList{"layer13: picture pics/gone.jpg does not load: there is no such file"};
        QTest::newRow("picture unreadable") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(13, 50, 50, 40, 40);
            l.pictures << notLoaded(l, QStringLiteral("locked.jpg"), file(true, true, false, 900));
            m.layers << l;
        }) << QStringList{"layer13: picture locked.jpg does not load: the file cannot be read"};
        QTest::newRow("picture is a folder") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(13, 50, 50, 40, 40);
            l.pictures << notLoaded(l, QStringLiteral("pics"), file(true, false, false, 0));
            m.layers << l;
        }) << QStringList{"layer13: picture pics does not load: it is not a file"};
        QTest::newRow("picture in a format the engine cannot show") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(13, 50, 50, 40, 40);
            l.pictures << notLoaded(l, QStringLiteral("scan.tif"), file(true, true, true, 900));
            m.layers << l;
        }) << QStringList{"layer13: picture scan.tif does not load: the browser cannot show this kind of picture"};
        QTest::newRow("the same missing picture twice in a story") << Build([](PageMeasures &m) {
            // The second copy of the same picture in the layer gives no second line.
            LayerMeasure l = layer(2, 2, 2, 40, 40);
            l.pictures << notLoaded(l, QStringLiteral("dot.gif"), file(false, false, false, 0));
            l.pictures << l.pictures.constFirst();
            m.layers << l;
        }) << QStringList{"layer2: picture dot.gif does not load: there is no such file"};
        QTest::newRow("spacer picture not yet beside the page") << Build([](PageMeasures &m) {
            // A missing clear.gif gives no line, unlike the missing dot.gif above.
            LayerMeasure l = layer(2, 2, 2, 40, 40);
            l.pictures << notLoaded(l, QStringLiteral("clear.gif"), file(false, false, false, 0));
            m.layers << l;
        }) << QStringList();
        QTest::newRow("image box without a picture") << Build([](PageMeasures &m) {
            // No written path and a URL that resolves to the page itself mean the box was written
            // without a picture.
            LayerMeasure l = layer(13, 50, 50, 40, 40);
            PictureMeasure p = notLoaded(l, QString(), file(true, true, true, 3000));
            p.url = QStringLiteral("file:///pages/page.html");
            l.pictures << p;
            m.layers << l;
        }) << QStringList{"layer13: box has no picture"};
        QTest::newRow("picture on the web is not fetched") << Build([](PageMeasures &m) {
            // A web address is not local and is left out of the check, so the default LocalFile
            // stands for it.
            LayerMeasure l = layer(13, 50, 50, 40, 40);
            PictureMeasure p = notLoaded(l, QStringLiteral("http://example.com/a.jpg"), {});
            p.url = p.written;
            l.pictures << p;
            m.layers << l;
        }) << QStringList();

        // --- pictures heavier than shown ---
        QTest::newRow("photo in a small box") << Build([](PageMeasures &m) {
            // Both sides are at least twice the shown size, so the picture is reported, with the
            // file in MB to one decimal: 5033165 / 1048576 = 4.8.
            LayerMeasure l = layer(14, 50, 50, 40, 27);
            l.pictures << picture(l, {6000, 4000}, {151, 101}, 5033165);
            m.layers << l;
        }) << QStringList{"layer14: picture pics/view.jpg is much heavier than shown: 6000 x 4000 px shown at "
                          "151 x 101 px, file 4.8 MB"};
        QTest::newRow("exactly twice the shown size") << Build([](PageMeasures &m) {
            // Exactly twice on both sides already counts, even with a 40 KB file.
            LayerMeasure l = layer(14, 50, 50, 40, 27);
            l.pictures << picture(l, {302, 202}, {151, 101}, 40 * 1024);
            m.layers << l;
        }) << QStringList{"layer14: picture pics/view.jpg is much heavier than shown: 302 x 202 px shown at "
                          "151 x 101 px, file 40 KB"};
        QTest::newRow("twice in one direction only") << Build([](PageMeasures &m) {
            // 400 is over twice 151, but 201 is under 202, so the picture is not reported.
            LayerMeasure l = layer(14, 50, 50, 40, 27);
            l.pictures << picture(l, {400, 201}, {151, 101});
            m.layers << l;
        }) << QStringList();
        QTest::newRow("large file shown at its size") << Build([](PageMeasures &m) {
            // The picture is shown at its own size but is over 500 KB: 529254 / 1024 = 516.9,
            // shown as 517 KB.
            LayerMeasure l = layer(15, 50, 50, 111, 111);
            l.pictures << picture(l, {420, 420}, {420, 420}, 529254);
            m.layers << l;
        }) << QStringList{"layer15: picture pics/view.jpg is much heavier than shown: 420 x 420 px shown at "
                          "420 x 420 px, file 517 KB"};
        QTest::newRow("file of exactly 500 KB") << Build([](PageMeasures &m) {
            // A file of exactly 500 × 1024 bytes is not over the limit.
            LayerMeasure l = layer(15, 50, 50, 111, 111);
            l.pictures << picture(l, {420, 420}, {420, 420}, 500 * 1024);
            m.layers << l;
        }) << QStringList();

        // --- on the page ---
        QTest::newRow("beyond the right edge") << Build([](PageMeasures &m) {
            // The page is 210 × 297 mm, and 190 + 40 = 230 reaches 20 mm past the right edge.
            m.layers << layer(1, 190, 2, 40, 40);
        }) << QStringList{"layer1: box reaches 20.0 mm beyond the right edge of the A4 page"};
        QTest::newRow("beyond the left and the bottom edge") << Build([](PageMeasures &m) {
            // Edges are named left first, then bottom: −5 mm is 5 mm past the left, and 280 + 40 −
            // 297 = 23 mm past the bottom.
            m.layers << layer(1, -5, 280, 40, 40);
        }) << QStringList{"layer1: box reaches 5.0 mm beyond the left edge and 23.0 mm beyond the bottom edge of the A4 page"};
        QTest::newRow("touching the right and bottom edge") << Build([](PageMeasures &m) {
            // 170 + 40 = 210 and 257 + 40 = 297 end exactly on the edges, which does not count as
            // beyond them.
            m.layers << layer(1, 170, 257, 40, 40);
        }) << QStringList();
        QTest::newRow("wholly outside") << Build([](PageMeasures &m) {
            // A box that starts at 230 mm is all outside, so it is reported by its left and top
            // instead of by its edges.
            m.layers << layer(1, 230, 20, 40, 40);
        }) << QStringList{"layer1: box lies wholly outside the A4 page (left 230.0 mm, top 20.0 mm)"};
        QTest::newRow("exact-size picture reaching beyond its box") << Build([](PageMeasures &m) {
            // From 150 mm, the picture ends 19.4 mm past 210, so the picture's box, not the 40 mm
            // layer, sets the reach.
            LayerMeasure l = layer(16, 150, 50, 40, 40);
            l.pictures << picture(l, {300, 100}, {300, 100}); // 79.4 mm wide
            m.layers << l;
        }) << QStringList{"layer16: box reaches 19.4 mm beyond the right edge of the A4 page"};

        // --- hidden under others ---
        QTest::newRow("under an opaque text box") << Build([](PageMeasures &m) {
            // Layer 2 comes later in the page at the same z and covers all of layer 1.
            m.layers << layer(1, 10, 10, 30, 30);
            LayerMeasure over = layer(2, 5, 5, 50, 50);
            over.opaque = true;
            m.layers << over;
        }) << QStringList{"layer1: box is wholly hidden under layer2"};
        QTest::newRow("under a transparent text box") << Build([](PageMeasures &m) {
            // A layer is not opaque unless set, so a box over it hides nothing.
            m.layers << layer(1, 10, 10, 30, 30) << layer(2, 5, 5, 50, 50);
        }) << QStringList();
        QTest::newRow("under a picture") << Build([](PageMeasures &m) {
            m.layers << layer(1, 10, 10, 30, 30);
            // A loaded picture covering the box hides it, though its layer is not marked opaque:
            // 189 px is 50 mm.
            LayerMeasure l = layer(13, 5, 5, 50, 50);
            l.pictures << picture(l, {189, 189}, {189, 189});
            m.layers << l;
        }) << QStringList{"layer1: box is wholly hidden under layer13"};
        QTest::newRow("under a picture that did not load") << Build([](PageMeasures &m) {
            m.layers << layer(1, 10, 10, 30, 30);
            // A picture that did not load covers nothing.
            LayerMeasure l = layer(13, 5, 5, 50, 50);
            l.pictures << notLoaded(l, QStringLiteral("clear.gif"), file(false, false, false, 0));
            m.layers << l;
        }) << QStringList();
        QTest::newRow("under two boxes side by side") << Build([](PageMeasures &m) {
            m.layers << layer(1, 10, 10, 30, 30);
            // Together the two boxes span 0 to 55 mm and cover 10 to 40. The hiding layers are
            // listed by slot, 2 before 3, not in the order added.
            LayerMeasure left = layer(3, 0, 0, 25, 60), right = layer(2, 25, 0, 30, 60);
            left.opaque = right.opaque = true;
            m.layers << left << right;
        }) << QStringList{"layer1: box is wholly hidden under layer2, layer3"};
        QTest::newRow("a strip left between two boxes") << Build([](PageMeasures &m) {
            m.layers << layer(1, 10, 10, 30, 30);
            // The 1 mm gap from 24 to 25 mm runs across the box, so the box is not wholly hidden.
            LayerMeasure left = layer(2, 0, 0, 24, 60), right = layer(3, 25, 0, 30, 60);
            left.opaque = right.opaque = true;
            m.layers << left << right;
        }) << QStringList();
        QTest::newRow("an opaque box stacked lower") << Build([](PageMeasures &m) {
            m.layers << layer(1, 10, 10, 30, 30);
            // At z 1, the opaque box paints under layer 1 at z 2.
            LayerMeasure under = layer(2, 5, 5, 50, 50);
            under.opaque = true;
            under.zIndex = 1;
            m.layers << under;
        }) << QStringList();
        QTest::newRow("same stacking, earlier in the page") << Build([](PageMeasures &m) {
            // At the same z, the box earlier in the page (order 0) paints first and so lies under
            // the later one.
            LayerMeasure first = layer(2, 5, 5, 50, 50);
            first.opaque = true;
            first.order = 0;
            LayerMeasure later = layer(1, 10, 10, 30, 30);
            later.order = 1;
            m.layers << first << later;
        }) << QStringList();

        // --- fonts ---
        QTest::newRow("font missing, the default shown") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(4, 2, 2, 40, 40);
            // With no font named as used, the line names the page's default font set in
            // problems().
            l.missingFonts << FontMeasure{QStringLiteral("Comic Sans MS"), {}};
            m.layers << l;
        }) << QStringList{"layer4: font \"Comic Sans MS\" is not available; the browser shows DejaVu Serif"};
        QTest::newRow("font missing, the next of the list shown") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(4, 2, 2, 40, 40);
            l.missingFonts << FontMeasure{QStringLiteral("Gill Sans"), QStringLiteral("sans-serif")};
            m.layers << l;
        }) << QStringList{"layer4: font \"Gill Sans\" is not available; the browser shows sans-serif"};

        // --- links ---
        QTest::newRow("link to a missing page") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(2, 2, 2, 40, 40);
            // Two links to the same missing page give one line.
            l.links << link(QStringLiteral("two.html"), QStringLiteral("file:///pages/two.html"), file(false, false, false, 0));
            l.links << l.links.constFirst();
            m.layers << l;
        }) << QStringList{"layer2: link to a local file that does not exist: two.html"};
        QTest::newRow("link within the page itself") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(2, 2, 2, 40, 40);
            // A link whose local path is the page itself is not reported, though the file is
            // marked as absent.
            LocalFile self = file(false, false, false, 0);
            self.path = m.pagePath;
            l.links << link(QStringLiteral("#top"), QStringLiteral("file:///pages/page.html#top"), self);
            m.layers << l;
        }) << QStringList();
        QTest::newRow("links to a folder, a file and the web") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(17, 50, 50, 40, 40);
            // A folder, an existing file and a web address give no line.
            l.links << link(QStringLiteral("docs/"), QStringLiteral("file:///pages/docs/"), file(true, false, true, 0))
                    << link(QStringLiteral("two.html"), QStringLiteral("file:///pages/two.html"), file(true, true, true, 10))
                    << link(QStringLiteral("http://example.com/"), QStringLiteral("http://example.com/"), {});
            m.layers << l;
        }) << QStringList();

        // --- the order of the lines ---
        QTest::newRow("by layer, then by kind") << Build([](PageMeasures &m) {
            // Lines go by slot, so layer 2 comes before layer 13, though layer 13 is added first.
            // Layer 2's overflow comes before its font, and layer 13's picture before its edge.
            // The 4 px overflow is 1.06 mm, shown as 1.1, and 200 + 40 = 240 is 30 mm past the
            // right.
            LayerMeasure image = layer(13, 200, 50, 40, 40);
            image.pictures << notLoaded(image, QStringLiteral("gone.png"), file(false, false, false, 0));
            LayerMeasure text = layer(2, 2, 2, 40, 40);
            text.scrollHeight += 4;
            text.missingFonts << FontMeasure{QStringLiteral("Futura"), {}};
            m.layers << image << text;
        }) << QStringList{"layer2: text overflows its box by 1.1 mm",
                          "layer2: font \"Futura\" is not available; the browser shows DejaVu Serif",
                          "layer13: picture gone.png does not load: there is no such file",
                          "layer13: box reaches 30.0 mm beyond the right edge of the A4 page"};
        QTest::newRow("clean page") << Build([](PageMeasures &m) {
            // A link to an existing file and a picture shown at its own size give an empty list.
            LayerMeasure text = layer(1, 2, 2, 40, 40);
            text.links << link(QStringLiteral("two.html"), QStringLiteral("file:///pages/two.html"), file(true, true, true, 10));
            LayerMeasure image = layer(13, 50, 50, 40, 40);
            image.pictures << picture(image, {151, 151}, {151, 151});
            m.layers << text << image;
        }) << QStringList();
    }
    void problems()
    {
        QFETCH(Build, build);
        QFETCH(QStringList, lines);
        PageMeasures m;
        // pagePath is set before build so a row can point a link at the page itself.
        m.pagePath = QStringLiteral("/pages/page.html");
        m.defaultFont = QStringLiteral("DejaVu Serif");
        build(m);
        QCOMPARE(linesOf(findProblems(m)), lines);
    }

    // The results window shows a plain sentence and the measure alone.
    void sentenceAndMeasure_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("measure");
        // Each kind has a fixed sentence, and the measure holds only the figures.
        QTest::newRow("overflow") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(3, 2, 2, 40, 40);
            l.scrollHeight = l.clientHeight + 47;
            m.layers << l;
        }) << int(ProblemKind::TextOverflow) << "The story is longer than its box: the browser cuts off the end."
           << "12.4 mm";
        // 190 + 40 − 210 = 20 mm right, and 290 + 40 − 297 = 33 mm bottom, both in one measure.
        QTest::newRow("outside") << Build([](PageMeasures &m) { m.layers << layer(1, 190, 290, 40, 40); })
                                 << int(ProblemKind::OutsidePage) << "The box reaches beyond the edge of the A4 page."
                                 << "20.0 mm right, 33.0 mm bottom";
        QTest::newRow("font") << Build([](PageMeasures &m) {
            LayerMeasure l = layer(4, 2, 2, 40, 40);
            l.missingFonts << FontMeasure{QStringLiteral("Futura"), {}};
            m.layers << l;
        }) << int(ProblemKind::FontMissing) << "The browser does not have this font and shows another in its place."
           << "\"Futura\" shown as DejaVu Serif";
    }
    void sentenceAndMeasure()
    {
        QFETCH(Build, build);
        QFETCH(int, kind);
        QFETCH(QString, sentence);
        QFETCH(QString, measure);
        // pagePath is left empty here, since none of these rows needs it.
        PageMeasures m;
        m.defaultFont = QStringLiteral("DejaVu Serif");
        build(m);
        const QList<PageProblem> found = findProblems(m);
        // Each row must yield exactly one problem.
        QCOMPARE(found.size(), 1);
        QCOMPARE(int(found.constFirst().kind), kind);
        QCOMPARE(found.constFirst().sentence, sentence);
        QCOMPARE(found.constFirst().measure, measure);
    }

    // The JSON the measuring script writes, field by field.
    void readsTheEnginesMeasures()
    {
        // Some JSON names differ from the struct's: z fills zIndex, and fonts fills missingFonts.
        // Each box is [left, top, width, height].
        const QByteArray json =
            "{\"layers\":[{\"slot\":13,\"order\":4,\"z\":3,\"box\":[10.5,20,151.2,151.2],"
            "\"overflow\":\"visible\",\"scrollHeight\":160,\"clientHeight\":151,\"opaque\":true,"
            "\"pictures\":[{\"url\":\"file:///p/a.png\",\"written\":\"a.png\",\"loaded\":true,"
            "\"natural\":[600,400],\"shown\":[151,101],\"box\":[10.5,20,151,101]}],"
            "\"links\":[{\"url\":\"file:///p/b.html\",\"written\":\"b.html\"}],"
            "\"fonts\":[{\"asked\":\"Futura\",\"used\":\"serif\"}]}]}";
        PageMeasures m;
        QString error;
        QVERIFY(readMeasures(json, &m, &error));
        QCOMPARE(m.layers.size(), 1);
        const LayerMeasure &l = m.layers.constFirst();
        QCOMPARE(l.slot, 13);
        QCOMPARE(l.order, 4);
        QCOMPARE(l.zIndex, 3);
        QCOMPARE(l.box, QRectF(10.5, 20, 151.2, 151.2));
        QCOMPARE(l.overflow, QStringLiteral("visible"));
        QCOMPARE(l.scrollHeight, 160);
        QCOMPARE(l.clientHeight, 151);
        QVERIFY(l.opaque);
        QCOMPARE(l.pictures.size(), 1);
        QCOMPARE(l.pictures[0].url, QStringLiteral("file:///p/a.png"));
        QCOMPARE(l.pictures[0].written, QStringLiteral("a.png"));
        QVERIFY(l.pictures[0].loaded);
        QCOMPARE(l.pictures[0].natural, QSize(600, 400));
        QCOMPARE(l.pictures[0].shown, QSize(151, 101));
        QCOMPARE(l.pictures[0].box, QRectF(10.5, 20, 151, 101));
        QCOMPARE(l.links.size(), 1);
        QCOMPARE(l.links[0].written, QStringLiteral("b.html"));
        QCOMPARE(l.missingFonts.size(), 1);
        QCOMPARE(l.missingFonts[0].asked, QStringLiteral("Futura"));
        QCOMPARE(l.missingFonts[0].used, QStringLiteral("serif"));

        // An empty text, a top-level array, a missing "layers" key and cut-off JSON are all
        // refused with an error text, and m is reused for each.
        for (const QByteArray &bad : {QByteArray(""), QByteArray("[1,2]"), QByteArray("{\"layer\":[]}"),
                                      QByteArray("{\"layers\":[")}) {
            QVERIFY2(!readMeasures(bad, &m, &error), bad.constData());
            QVERIFY(!error.isEmpty());
        }
    }

    // What stands at a URL the engine resolved.
    void looksAtLocalFiles()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("a b.png")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("12345") == 5);
        f.close();
        // The blank in the file name is percent-encoded in the URL.
        const QString url = QUrl::fromLocalFile(f.fileName()).toString(QUrl::FullyEncoded);

        // A query and a fragment do not stop the lookup, and the path comes back decoded as the
        // file's own name.
        LocalFile there = localFileAt(url + QStringLiteral("?v=2#part"));
        QVERIFY(there.local && there.exists && there.regular && there.readable);
        QCOMPARE(there.path, f.fileName());
        QCOMPARE(there.size, qint64(5));

        // A folder exists but is not a regular file.
        LocalFile folder = localFileAt(QUrl::fromLocalFile(dir.path()).toString());
        QVERIFY(folder.local && folder.exists && !folder.regular);

        LocalFile missing = localFileAt(QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.png"))).toString());
        QVERIFY(missing.local && !missing.exists);

        // Web and data URLs are not local.
        QVERIFY(!localFileAt(QStringLiteral("http://example.com/a.png")).local);
        QVERIFY(!localFileAt(QStringLiteral("data:image/png;base64,AAAA")).local);
    }

    // The checked page is the saved page.
    void checkedPageIsTheSavedPage()
    {
        auto doc = testing::startDocument();
        testing::setFields(*doc, {QStringLiteral("TextBoxActive1=true"), QStringLiteral("StoryTemp1=Hello")});
        // The check is made on writePage's text, the same text that is saved.
        const QString page = writePage(*doc);
        // The story follows the DIV's opening tag after a CR LF.
        QVERIFY(page.contains(QStringLiteral("<DIV id=\"layer1\">\r\nHello</DIV>")));
    }
};

QTEST_GUILESS_MAIN(TestPageCheck)
#include "tst_pagecheck.moc"
