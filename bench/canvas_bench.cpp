// Canvas benchmark: a full page (12 text boxes with 2 KB stories, 12
// pictures) drawn on the canvas from nothing; one step of a text box's width
// and top bars, until the canvas is painted again; and the resident memory
// the drawn page costs over the same page drawn as empty rectangles.
//
//   canvas_bench [RUNS]    (any Qt platform; offscreen when DISPLAY is unset)
//
// Nothing announces changes to the page yet, so the benchmark announces them
// itself, where the panel's commit will.

#include "BenchSupport.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/QtPlatformServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

// A 640 x 480 photograph-like JPEG, the size of a picture on a web page.
QString writePicture(const QString &path, int seed)
{
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 3 + seed * 40) & 255, (y / 2) & 255, ((x ^ y) + seed * 7) & 255);
    }
    return image.save(path, "JPG", 85) ? path : QString();
}

// About 2 KB of the markup the story editor writes.
QString story(int n)
{
    QString s;
    int i = 0;
    while (s.size() < 2048) {
        s += QStringLiteral("Box %1 paragraph %2: <B>layout</B> of a <I>printed</I> sheet with "
                            "<A HREF=\"page%2.html\">a link</A> &amp; &eacute;l&eacute;gance.<BR>\n")
                 .arg(n)
                 .arg(i);
        if (++i % 3 == 0)
            s += QStringLiteral("\n<P>\n");
    }
    return s;
}

const char *const families[] = {"Times New Roman", "Arial", "Courier New", "Verdana"};
const char *const alignments[] = {"Left", "Center", "Right", "Justify"};

double worst(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }

// Wall time, and the processor time of this thread: on a machine busy with
// other work the second tells what the drawing itself costs.
class Stopwatch
{
public:
    Stopwatch() { m_wall.start(); m_cpu = threadCpuMs(); }
    double wallMs() const { return m_wall.nsecsElapsed() / 1e6; }
    double threadMs() const { return threadCpuMs() - m_cpu; }

private:
    QElapsedTimer m_wall;
    double m_cpu;
};

struct Times {
    std::vector<double> wall, thread;
    void add(const Stopwatch &s)
    {
        wall.push_back(s.wallMs());
        thread.push_back(s.threadMs());
    }
};

} // namespace

int main(int argc, char **argv)
{
    offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 20;

    BenchServices services;
    QStringList pictures;
    for (int i = 0; i < 12; ++i)
        pictures << writePicture(services.scratch.filePath(QStringLiteral("picture%1.jpg").arg(i)), i);
    if (pictures.contains(QString())) {
        std::fprintf(stderr, "could not write the pictures\n");
        return 1;
    }

    PageDocument doc;
    MainWindow mdi(doc, services);
    startMainWindow(mdi);
    CanvasWindow &canvas = mdi.canvas();
    CanvasView &view = mdi.canvasView();
    for (int i = 0; i < 12; ++i) {
        mdi.addTextBox();
        mdi.addImageBox();
    }
    // A grid of 3 x 4 cells, each a text box above a picture.
    for (int i = 0; i < 12; ++i) {
        const int n = FirstTextSlot + i, m = FirstImageSlot + i;
        const double left = 5 + 68 * (i % 3), top = 5 + 72 * (i / 3);
        view.setBoxLeft(n, MmToCanvas(left));
        view.setBoxTop(n, MmToCanvas(top));
        view.setBoxWidth(n, MmToCanvas(60));
        view.setBoxHeight(n, MmToCanvas(40));
        view.setBoxLeft(m, MmToCanvas(left + 10));
        view.setBoxTop(m, MmToCanvas(top + 44));
        view.setBoxWidth(m, MmToCanvas(40));
        view.setBoxHeight(m, MmToCanvas(26));
        doc.StoryTemp[n] = story(n);
        doc.FontFamily[n] = QLatin1String(families[i % 4]);
        doc.FontSize[n] = QString::number(8 + i % 4);
        doc.FontColor[n] = QStringLiteral("RGB(%1,0,%2)").arg(i * 20).arg(200 - i * 15);
        doc.BackColor[n] = i % 2 ? QStringLiteral("RGB(255,250,220)") : QStringLiteral("transparent");
        doc.BorderWidth[n] = i % 3 ? QStringLiteral(" .5") : QStringLiteral(" 0");
        doc.Padding[n] = QString::number(i % 3);
        doc.TextAlign[n] = QLatin1String(alignments[i % 4]);
        doc.HideScroll[n] = i % 4 == 3 ? QStringLiteral("scroll") : QStringLiteral("hidden");
        doc.Filepath[m] = pictures[i];
        doc.BorderWidth[m] = i % 2 ? QStringLiteral(" 1") : QStringLiteral(" 0");
    }
    QWidget *page = canvas.page();
    page->repaint();
    QApplication::processEvents();
    const long emptyKb = residentKb();

    // From nothing: every picture chosen afresh and every story changed, so
    // that nothing drawn before is kept; then the page announced and painted.
    auto drawFromNothing = [&](int run, Times &times) {
        for (int i = 0; i < 12; ++i) {
            doc.StoryTemp[FirstTextSlot + i] = story(FirstTextSlot + i) + QString(run, u' ');
            canvas.boxImage(FirstImageSlot + i)->setPicture(QPixmap());
        }
        const Stopwatch s;
        for (int i = 0; i < 12; ++i)
            view.setBoxPicture(FirstImageSlot + i, pictures[i]);
        mdi.changes().announce(PageChange::wholePage());
        page->repaint();
        times.add(s);
    };
    Times first, full;
    drawFromNothing(0, first);
    QApplication::processEvents();
    const long drawnKb = residentKb();
    for (int run = 1; run <= runs; ++run)
        drawFromNothing(run, full);

    // One step of a bar of the text panel on box 5, until painted.
    canvas.textBoxReleased(5, Qt::LeftButton);
    TextBoxPanel &panel = mdi.childWindow<TextBoxPanel>();
    QApplication::processEvents();
    auto step = [&](QScrollBar *bar, int delta, Times &times) {
        const Stopwatch s;
        bar->setValue(bar->value() + delta);
        mdi.changes().announce(PageChange::box(5));
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        times.add(s);
    };
    Times widthSteps, topSteps;
    for (int run = 0; run < std::max(runs, 30); ++run) {
        step(panel.findChild<QScrollBar *>(QStringLiteral("HSWidth")), run % 2 ? -1 : 1, widthSteps);
        step(panel.findChild<QScrollBar *>(QStringLiteral("HSTop")), run % 2 ? -1 : 1, topSteps);
    }

    std::printf("Canvas: 12 text boxes with 2 KB stories, 12 pictures of 640 x 480 (wall time; this thread's\n"
                "processor time in brackets)\n");
    std::printf("  full page from nothing: first %6.1f ms (%5.1f), median %6.1f ms (%5.1f), worst %6.1f ms"
                " over %d runs   (target <= 30 ms)\n",
                first.wall[0], first.thread[0], median(full.wall), median(full.thread), worst(full.wall), runs);
    std::printf("  one width step:         median %6.2f ms (%5.2f), worst %6.2f ms   (target <= 4 ms median)\n",
                median(widthSteps.wall), median(widthSteps.thread), worst(widthSteps.wall));
    std::printf("  one top step:           median %6.2f ms (%5.2f), worst %6.2f ms\n", median(topSteps.wall),
                median(topSteps.thread), worst(topSteps.wall));
    std::printf("  resident memory:        %7.1f MB more than empty rectangles (target <= 15 MB; %ld -> %ld kB)\n",
                (drawnKb - emptyKb) / 1024.0, emptyKb, drawnKb);
    return 0;
}
