// The canvas shows the page: each text box drawn with its story in its font,
// colours, alignment, padding and border; text that does not fit marked;
// image boxes with the page's border; the page's background; boxes stacked
// as the page stacks them; and only the box that changed drawn again.

#include "core/document/PageChanges.h"
#include "core/document/Units.h"
#include "ui/canvas/CanvasContent.h"
#include "ui/canvas/PageBackdrop.h"
#include "ui/canvas/TextBoxView.h"
#include "support/PictureFixture.h"
#include "support/RunningProgram.h"

#include <QFontDatabase>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

const QColor PageWhite(Qt::white);
const QColor MarkRed(220, 0, 0);

bool near(const QColor &a, const QColor &b, int tolerance = 50)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The pixels of `area` that show `colour`, and the box around them.
struct Found {
    int count = 0;
    QRect bounds;
};
Found find(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 50)
{
    Found f;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance)) {
                ++f.count;
                f.bounds |= QRect(x, y, 1, 1);
            }
    return f;
}

QString rgbText(const QColor &c) { return QStringLiteral("RGB(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

// A border of `mm` on the canvas, as the browser draws it in whole CSS pixels.
double canvasBorder(double mm)
{
    const double px = mm * WebPxPerMm;
    return (px <= 0 ? 0 : px < 1 ? 1 : std::floor(px)) * CanvasPxPerMm / WebPxPerMm;
}

} // namespace

class TestCanvasContent : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningProgram> p;

    PageDocument &doc() { return p->doc; }
    void announce(PageChange change) { p->mdi.changes().announce(change); }
    QImage page() { return p->canvas().page()->grab().toImage(); }
    TextBoxView *view(int n) { return p->canvas().findChild<TextBoxView *>(QStringLiteral("TextBoxView%1").arg(n)); }

    // Puts slot n's box at left, top, width, height millimetres, on the
    // canvas as the panel does and in the document.
    void place(int n, double left, double top, double width, double height)
    {
        CanvasView &v = p->mdi.canvasView();
        v.setBoxLeft(n, MmToCanvas(left));
        v.setBoxTop(n, MmToCanvas(top));
        v.setBoxWidth(n, MmToCanvas(width));
        v.setBoxHeight(n, MmToCanvas(height));
        doc().Leftmm[n] = QString::number(left);
        doc().Topmm[n] = QString::number(top);
        doc().Widthmm[n] = QString::number(width);
        doc().Heightmm[n] = QString::number(height);
    }
    // Two text boxes: slot 1 to look at, and slot 2, selected, far below it.
    void addBoxToLookAt()
    {
        p->addTextBoxes(2);
        place(2, 10, 250, 40, 20);
        announce(PageChange::box(2));
        doc().HideScroll[1] = QStringLiteral("hidden");
    }
    QRect canvasRect(int n) { return p->box(n)->geometry(); }

private slots:
    void init() { p = std::make_unique<RunningProgram>(); }
    void cleanup() { p.reset(); }

    // Before any box exists the canvas draws nothing of its own (start-up
    // costs nothing); an added box is drawn as soon as it is announced.
    void nothingDrawnUntilAnnounced()
    {
        QVERIFY(p->canvas().findChildren<TextBoxView *>().isEmpty());
        QVERIFY(!p->canvas().findChild<PageBackdrop *>());
        p->addTextBoxes(2);
        QVERIFY(view(1) && view(1)->isVisible());
        QVERIFY(view(2) && view(2)->isVisible());
        QVERIFY(!view(3));
    }

    void textBoxLook_data()
    {
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background"); // invalid: transparent
        QTest::addColumn<double>("borderMm");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<double>("paddingMm");
        QTest::addColumn<QString>("align");
        const QString word = QStringLiteral("<B>MWM</B>");
        const QString lines = QStringLiteral("<B>MMMM WWWW MMMM WWWW MMMM WWWW MMMM WWWW MMMM WWWW MMMM</B> end");
        QTest::newRow("red on yellow, blue border, padding")
            << word << "Arial" << QColor(200, 0, 0) << QColor(255, 255, 0) << 2.0 << QColor(0, 0, 255) << 3.0 << "Left";
        QTest::newRow("green, transparent, centred")
            << word << "Times New Roman" << QColor(0, 150, 0) << QColor() << 0.0 << QColor() << 0.0 << "Center";
        QTest::newRow("white on navy, orange border, right")
            << word << "Courier New" << QColor(255, 255, 255) << QColor(0, 0, 128) << 3.0 << QColor(255, 128, 0)
            << 1.0 << "Right";
        QTest::newRow("purple justified, wide padding")
            << lines << "Times New Roman" << QColor(128, 0, 128) << QColor(200, 255, 200) << 2.0 << QColor(0, 0, 0)
            << 6.0 << "Justify";
    }
    void textBoxLook()
    {
        QFETCH(QString, story);
        QFETCH(QString, family);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(double, borderMm);
        QFETCH(QColor, border);
        QFETCH(double, paddingMm);
        QFETCH(QString, align);
        addBoxToLookAt();
        place(1, 20, 20, 80, 40);
        PageDocument &d = doc();
        d.StoryTemp[1] = story;
        d.FontFamily[1] = family;
        d.FontSize[1] = QStringLiteral("20");
        d.FontColor[1] = rgbText(text);
        d.BackColor[1] = background.isValid() ? rgbText(background) : QStringLiteral("transparent");
        d.BorderWidth[1] = QString::number(borderMm);
        d.BorderColor[1] = border.isValid() ? rgbText(border) : QStringLiteral("RGB(0,0,0)");
        d.Padding[1] = QString::number(paddingMm);
        d.TextAlign[1] = align;
        announce(PageChange::box(1));
        const QImage shown = page();

        // The box's content is as wide and high as its control; padding and
        // border lie around it, to the right and below, as in the browser.
        const QRect control = canvasRect(1);
        const double b = canvasBorder(borderMm);
        const double inset = b + paddingMm * CanvasPxPerMm;
        const QRectF outer(control.topLeft(), QSizeF(control.width() + 2 * inset, control.height() + 2 * inset));
        const QRect content = QRectF(outer.left() + inset, outer.top() + inset, control.width(), control.height())
                                  .toAlignedRect().adjusted(1, 1, -1, -1);
        const int midY = int(outer.center().y());

        // Looked for in the whole box inside its border, so that letters out of place are found too.
        const QRect inside = outer.adjusted(b + 1, b + 1, -b - 1, -b - 1).toAlignedRect();
        const Found letters = find(shown, inside, text, 40);
        QVERIFY2(letters.count >= 30, qPrintable(QString::number(letters.count)));
        // Where the letters stand in the content: by thirds of its width.
        const double left = (letters.bounds.left() - content.left()) / double(content.width());
        const double right = (letters.bounds.right() - content.left()) / double(content.width());
        const QByteArray where = QStringLiteral("letters from %1 to %2").arg(left).arg(right).toLatin1();
        QVERIFY2(left >= 0 && right <= 1, where); // never in the padding
        if (align == u"Left")
            QVERIFY2(left < 0.05 && right < 0.5, where);
        else if (align == u"Center")
            QVERIFY2(left > 0.25 && right < 0.75 && std::abs(left + right - 1) < 0.1, where);
        else if (align == u"Right")
            QVERIFY2(left > 0.5 && right > 0.95, where);
        else
            QVERIFY2(left < 0.05 && right > 0.95, where);

        // The background fills the box below the last line of text.
        const QColor below = shown.pixelColor(int(outer.left() + inset + 14), int(outer.bottom() - inset - 3));
        QCOMPARE(below, background.isValid() ? background : PageWhite);
        if (paddingMm > 0) {
            // ... and the padding, between the border and the content.
            const QColor padding = shown.pixelColor(int(outer.right() - b - paddingMm), midY);
            QCOMPARE(padding, background.isValid() ? background : PageWhite);
        }
        if (b > 0) {
            // The border on all four edges (each over 4 pixels wide).
            const int midX = int(outer.center().x());
            QCOMPARE(shown.pixelColor(int(outer.left()) + 1, midY), border);
            QCOMPARE(shown.pixelColor(int(outer.right()) - 2, midY), border);
            QCOMPARE(shown.pixelColor(midX, int(outer.bottom()) - 2), border);
            QCOMPARE(shown.pixelColor(midX, int(outer.top()) + 1), border);
        }
        // Nothing of the box outside it.
        for (int gap : {2, 6}) {
            QCOMPARE(shown.pixelColor(int(std::ceil(outer.right())) + gap, midY), PageWhite);
            QCOMPARE(shown.pixelColor(int(outer.center().x()), int(std::ceil(outer.bottom())) + gap), PageWhite);
        }
    }

    // The selected box keeps its hatch, over its content and not instead of it.
    void selectionOverContent()
    {
        addBoxToLookAt();
        place(1, 20, 20, 80, 40);
        doc().StoryTemp[1] = QStringLiteral("<B>MWM MWM MWM</B>");
        doc().FontSize[1] = QStringLiteral("24");
        doc().BackColor[1] = QStringLiteral("RGB(255,255,0)");
        announce(PageChange::box(1));
        const QRect area = canvasRect(1).adjusted(12, 12, -2, -2);
        // Unselected, the background shows as it is around the letters.
        const int pixels = area.width() * area.height();
        QVERIFY(find(page(), area, QColor(255, 255, 0), 0).count > pixels / 2);
        p->click(1);
        QVERIFY(!p->box(1)->picture().isNull());
        const QImage selected = page();
        // No pure background is left: the hatch lies over all of it...
        QCOMPARE(find(selected, area, QColor(255, 255, 0), 0).count, 0);
        // ... and the letters still read through it, darker than the hatch.
        QVERIFY(find(selected, area, QColor(60, 60, 60), 70).count >= 30);
    }

    void overflow_data()
    {
        QTest::addColumn<QString>("overflow");
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("scrollBars");
        QTest::addColumn<bool>("textBelow");
        QTest::newRow("fits") << "hidden" << 3 << false << false << false;
        QTest::newRow("clipped") << "hidden" << 200 << true << false << false;
        QTest::newRow("scrolls") << "scroll" << 200 << true << true << false;
        QTest::newRow("scroll bars without overflow") << "scroll" << 3 << false << true << false;
        QTest::newRow("never set: shown below the box") << "" << 200 << true << false << true;
    }
    void overflow()
    {
        QFETCH(QString, overflow);
        QFETCH(int, words);
        QFETCH(bool, marked);
        QFETCH(bool, scrollBars);
        QFETCH(bool, textBelow);
        addBoxToLookAt();
        place(1, 20, 20, 60, 30);
        QStringList story;
        for (int i = 0; i < words; ++i)
            story << QStringLiteral("word");
        doc().StoryTemp[1] = story.join(u' ');
        doc().HideScroll[1] = overflow;
        doc().FontColor[1] = QStringLiteral("RGB(0,0,0)");
        announce(PageChange::box(1));
        const QImage shown = page();
        const QRect box = canvasRect(1);
        const QRect corner(box.right() - 12, box.bottom() - 12, 13, 13);
        QCOMPARE(find(shown, corner, MarkRed, 0).count >= 20, marked);
        // The track of the browser's horizontal scroll bar along the bottom edge.
        const QRect bottomRow(box.left(), box.bottom(), box.width() - 12, 1);
        QCOMPARE(find(shown, bottomRow, QColor(0xf1, 0xf1, 0xf1), 2).count > box.width() / 2, scrollBars);
        const QRect below(box.left(), box.bottom() + 2, box.width(), 60);
        QCOMPARE(find(shown, below, Qt::black, 100).count > 20, textBelow);
        QCOMPARE(view(1)->picture().overflowed, marked);
    }

    // A change to one box draws that box again and no other.
    void redrawOnlyTheChangedBox()
    {
        p->addTextBoxes(3);
        for (int n = 1; n <= 3; ++n) {
            place(n, 10 + 65 * (n - 1), 100, 55, 40);
            doc().StoryTemp[n] = QStringLiteral("<B>Box %1 with words</B>").arg(n);
            doc().FontSize[n] = QStringLiteral("18");
            announce(PageChange::box(n));
        }
        page();
        QHash<QObject *, int> paints;
        struct PaintCounter : QObject {
            QHash<QObject *, int> &paints;
            explicit PaintCounter(QHash<QObject *, int> &p) : paints(p) {}
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ++paints[o];
                return false;
            }
        } counter(paints);
        qint64 keys[4];
        for (int n = 1; n <= 3; ++n) {
            keys[n] = view(n)->picture().image.cacheKey();
            view(n)->installEventFilter(&counter);
        }
        QTRY_VERIFY(p->canvas().isVisible());
        QCoreApplication::processEvents();
        paints.clear();

        doc().FontColor[2] = QStringLiteral("RGB(255,0,0)");
        announce(PageChange::box(2));
        QTRY_VERIFY(paints.value(view(2)) > 0);
        QCOMPARE(paints.value(view(1)), 0);
        QCOMPARE(paints.value(view(3)), 0);
        QVERIFY(view(2)->picture().image.cacheKey() != keys[2]);
        QCOMPARE(view(1)->picture().image.cacheKey(), keys[1]);
        QCOMPARE(view(3)->picture().image.cacheKey(), keys[3]);
        QVERIFY(find(page(), view(2)->geometry(), QColor(255, 0, 0), 40).count > 20);

        // A step of the top bar moves the box and keeps its picture.
        keys[2] = view(2)->picture().image.cacheKey();
        p->mdi.canvasView().setBoxTop(2, p->box(2)->Top() + 1);
        announce(PageChange::box(2));
        QCOMPARE(view(2)->picture().image.cacheKey(), keys[2]);
        QCOMPARE(view(2)->pos(), p->box(2)->pos());
        // A wider box is drawn again, at its new width.
        p->mdi.canvasView().setBoxWidth(2, p->box(2)->width() + 1);
        announce(PageChange::box(2));
        QVERIFY(view(2)->picture().image.cacheKey() != keys[2]);
        QCOMPARE(view(1)->picture().image.cacheKey(), keys[1]);
    }

    // Boxes stack as the page stacks them, and a click lands on the box drawn on top.
    void stackingOrder()
    {
        QTemporaryDir dir;
        const QString picture = writePicture(dir.filePath("halves.png"), QSize(120, 80), "PNG");
        addBoxToLookAt();
        place(1, 20, 20, 60, 40);
        doc().BackColor[1] = QStringLiteral("RGB(255,255,0)");
        doc().StoryTemp[1] = QStringLiteral("Over or under");
        p->menu("NewImage");
        QVERIFY(p->mdi.canvasView().setBoxPicture(13, picture));
        doc().Filepath[13] = picture;
        p->mdi.canvasView().setBoxLeft(13, MmToCanvas(30));
        p->mdi.canvasView().setBoxTop(13, MmToCanvas(30));
        announce(PageChange::wholePage());
        const QPoint overlap = QRect(p->box(13)->geometry()).topLeft() + QPoint(15, 30);
        QVERIFY(canvasRect(1).contains(overlap));
        QWidget *pageWidget = p->canvas().page();
        auto showsAt = [&] { return page().pixelColor(overlap); };

        // The same order: the image comes later in the page and lies on top.
        QCOMPARE(showsAt(), QColor(Qt::red));
        QCOMPARE(pageWidget->childAt(overlap), p->box(13));
        doc().Zorder[1] = QStringLiteral("3");
        announce(PageChange::box(1));
        QCOMPARE(showsAt(), QColor(255, 255, 0));
        QCOMPARE(pageWidget->childAt(overlap), p->box(1));
        doc().Zorder[1] = QStringLiteral("1");
        doc().Zorder[13] = QStringLiteral("2");
        announce(PageChange::box(1));
        QCOMPARE(showsAt(), QColor(Qt::red));
        QCOMPARE(pageWidget->childAt(overlap), p->box(13));
        // The markers stay above every box.
        QCOMPARE(pageWidget->childAt(p->corner(13)->geometry().center()), p->corner(13));
    }

    void imageBoxBorder()
    {
        QTemporaryDir dir;
        const QString picture = writePicture(dir.filePath("halves.png"), QSize(120, 80), "PNG");
        p->menu("NewImage");
        QVERIFY(p->mdi.canvasView().setBoxPicture(13, picture));
        doc().Filepath[13] = picture;
        doc().BorderWidth[13] = QStringLiteral(" 2");
        doc().BorderColor[13] = QStringLiteral("RGB(0,160,0)");
        announce(PageChange::box(13));
        const QRect box = canvasRect(13);
        const int midY = box.center().y();
        QImage shown = page();
        // The border inside the box, as the page draws it; the picture inside the border.
        QCOMPARE(shown.pixelColor(box.left() + 1, midY), QColor(0, 160, 0));
        QCOMPARE(shown.pixelColor(box.right() - 1, midY), QColor(0, 160, 0));
        QCOMPARE(shown.pixelColor(box.left() + 8, midY), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(box.right() - 8, midY), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(box.right() + 2, midY), PageWhite);
        // An exact-size picture has no border.
        doc().web[1] = true;
        announce(PageChange::box(13));
        shown = page();
        QCOMPARE(shown.pixelColor(box.left() + 2, midY), QColor(Qt::red));
    }

    void pageBackground()
    {
        QTemporaryDir dir;
        // 20 CSS pixels wide: a little less than 12 canvas pixels.
        const QString picture = writePicture(dir.filePath("tile.png"), QSize(20, 20), "PNG");
        doc().BackImage = true;
        doc().BackPath = picture;
        announce(PageChange::pageSettings());
        QImage shown = page();
        QCOMPARE(shown.pixelColor(2, 5), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(9, 5), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(14, 5), QColor(Qt::red)); // the next tile

        doc().BackImage = false;
        doc().BackgroundColor = QStringLiteral("00FF00");
        announce(PageChange::pageSettings());
        shown = page();
        QCOMPARE(shown.pixelColor(2, 5), QColor(0, 255, 0));
        QCOMPARE(shown.pixelColor(300, 600), QColor(0, 255, 0));
    }

    // The link styles are the page's: a change to them draws again the boxes
    // whose stories show links, and only those.
    void linkStyles()
    {
        p->addTextBoxes(3);
        place(1, 20, 20, 80, 30);
        place(2, 20, 60, 80, 30);
        // The link on the second line, clear of the box's blue corner marker.
        doc().StoryTemp[1] = QStringLiteral("Links:<BR><B><A HREF=\"next.html\">MWMWM MWMWM</A></B>");
        doc().StoryTemp[2] = QStringLiteral("<B>MWMWM MWMWM</B>");
        for (int n = 1; n <= 2; ++n) {
            doc().FontSize[n] = QStringLiteral("20");
            announce(PageChange::box(n));
        }
        const QColor browserBlue(0, 0, 0xee), green(0, 160, 0);
        const QRect links = view(1)->geometry().adjusted(0, 12, 0, 0);
        QVERIFY(find(page(), links, browserBlue, 30).count > 30);
        const qint64 unlinked = view(2)->picture().image.cacheKey();

        doc().Activate = true;
        doc().LinkTextRed = 0;
        doc().LinkTextGreen = 160;
        doc().LinkTextBlue = 0;
        announce(PageChange::pageSettings());
        const QImage shown = page();
        QVERIFY(find(shown, links, green, 30).count > 30);
        QCOMPARE(find(shown, links, browserBlue, 30).count, 0);
        QCOMPARE(view(2)->picture().image.cacheKey(), unlinked);
    }

    // The browser takes a family it lacks only where a substitute has the
    // same metrics; any other falls back to its default, Times New Roman.
    void fontFamiliesAsTheBrowserFindsThem()
    {
        if (QFontDatabase::hasFamily(QStringLiteral("Verdana")))
            QSKIP("Verdana is installed here");
        auto drawn = [](const QString &family) {
            TextBoxInput input;
            input.style.fontFamily = family;
            input.style.fontSizePx = 16;
            input.story = QStringLiteral("Hamburgefonstiv 0123");
            input.size = QSize(200, 40);
            return renderTextBox(input).image;
        };
        const QImage times = drawn(QStringLiteral("Times New Roman"));
        QCOMPARE(drawn(QStringLiteral("Verdana")), times);
        QCOMPARE(drawn(QStringLiteral("No Such Family")), times);
        QVERIFY(drawn(QStringLiteral("Arial")) != times);
        QVERIFY(drawn(QStringLiteral("Courier New")) != times);
    }

    // A deleted box and a new page leave nothing drawn behind.
    void boxesLeaveThePage()
    {
        addBoxToLookAt();
        doc().StoryTemp[1] = QStringLiteral("Gone soon");
        doc().BackColor[1] = QStringLiteral("RGB(0,0,0)");
        announce(PageChange::box(1));
        QVERIFY(view(1)->isVisible());
        const QPoint inside = canvasRect(1).center();
        p->mdi.canvasView().parkBox(1);
        doc().TextBoxActive[1] = false;
        announce(PageChange::presence(1));
        QVERIFY(!view(1)->isVisible());
        QVERIFY(view(1)->picture().image.isNull());
        QCOMPARE(page().pixelColor(inside), PageWhite);

        QVERIFY(view(2)->isVisible());
        p->mdi.resetForNewPage();
        announce(PageChange::wholePage());
        QVERIFY(!view(2)->isVisible());
    }
};

QTEST_MAIN(TestCanvasContent)
#include "tst_canvascontent.moc"
