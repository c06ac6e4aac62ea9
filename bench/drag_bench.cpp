// Drag benchmark: one pointer move while a box is dragged on a page of 24
// boxes (12 text boxes, 12 image boxes with pictures), snapping on, the text
// panel shown in front: from the move event until the canvas and the panel
// are painted again. Prints the median, the 99th percentile and the worst
// move, and the growth of resident memory over the moves.
//
//   drag_bench [MOVES]    (any Qt platform; offscreen when DISPLAY is unset)

#include "BenchSupport.h"
#include "ui/canvas/CanvasDrag.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/QtPlatformServices.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// Exported by Qt Gui for test drivers; declared in the Qt test library's headers.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

using namespace velmora;

namespace {

QString writePicture(const QString &path, int seed)
{
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor::fromHsv((seed * 29) % 360, 160, 220));
    p.fillRect(QRect(100, 100, 400, 300), QColor::fromHsv((seed * 53) % 360, 200, 120));
    p.end();
    return image.save(path, "JPG", 85) ? path : QString();
}

// A mouse event as the desktop delivers it: to the program's window, which
// finds the widget (the hook the Qt test library drives windows with).
void send(QWidget *page, QEvent::Type type, QPoint onPage, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    static ulong timestamp = 0;
    QWindow *window = page->window()->windowHandle();
    const QPoint global = page->mapToGlobal(onPage);
    timestamp += type == QEvent::MouseButtonPress ? 1000 : 10; // never a double click
    qt_handleMouseEvent(window, window->mapFromGlobal(global), global, buttons, button, type, Qt::NoModifier,
                        int(timestamp));
}

struct Figures {
    double median, p99, worst;
};

Figures figures(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)], times.back()};
}

} // namespace

int main(int argc, char **argv)
{
    offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(100, atoi(argv[1])) : 10000;

    BenchServices services;
    PageDocument doc;
    MainWindow mdi(doc, services);
    startMainWindow(mdi);
    CanvasWindow &canvas = mdi.canvas();
    QWidget *page = canvas.page();

    // Twelve text boxes and twelve image boxes with pictures, spread over the page.
    addEveryBox(mdi);
    // Placed in the document and on the canvas alike, so that selecting a
    // box (which fills its panel from the document) leaves it where it is.
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot) {
        const int i = slot - 1;
        const double left = 5 + (i % 4) * 51.5, top = 5 + (i / 4) * 48, height = 31, width = 35.5;
        doc.Leftmm[slot] = SignedNumberText(left);
        doc.Topmm[slot] = SignedNumberText(top);
        doc.Heightmm[slot] = SignedNumberText(height);
        doc.Widthmm[slot] = SignedNumberText(width);
        canvas.setBoxLeft(slot, MmToCanvas(left));
        canvas.setBoxTop(slot, MmToCanvas(top));
        canvas.setBoxHeight(slot, MmToCanvas(height));
        canvas.setBoxWidth(slot, MmToCanvas(width));
        if (isImageSlot(slot)) {
            doc.Filepath[slot] = writePicture(services.scratch.filePath(QStringLiteral("p%1.jpg").arg(slot)), slot);
            doc.Aspect[slot] = float(width / height);
            canvas.setBoxPicture(slot, doc.Filepath[slot]);
        }
    }
    // Text box 2 selected, its panel in front.
    QWidget *box = canvas.boxImage(2);
    const QPoint grip = box->geometry().center();
    send(page, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(page, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    auto *hand = canvas.findChild<CanvasDrag *>(QStringLiteral("CanvasDrag"));
    TextBoxPanel &panel = mdi.childWindow<TextBoxPanel>();
    if (!hand || !panel.isVisible()) {
        std::fprintf(stderr, "the page is not as it should be\n");
        return 1;
    }

    // The pointer wanders over the page, three pixels a move, past the
    // other boxes' edges and centres (snapping on the way).
    auto pointerAt = [&](int i) {
        const double t = i * 0.01;
        return grip + QPoint(int(std::lround(150 * std::sin(t) + 100)), int(std::lround(220 * std::sin(1.7 * t) + 200)));
    };
    auto dragRun = [&](QPoint start, int count, auto &&at, std::vector<double> *times,
                       std::vector<double> *cpuTimes) {
        send(page, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= count; ++i) {
            QElapsedTimer t;
            t.start();
            const double cpu = threadCpuMs();
            send(page, QEvent::MouseMove, at(i), Qt::NoButton, Qt::LeftButton);
            QApplication::processEvents(); // the canvas and the panel paint what changed
            if (times) {
                times->push_back(t.nsecsElapsed() / 1e6);
                cpuTimes->push_back(threadCpuMs() - cpu);
            }
        }
        send(page, QEvent::MouseButtonRelease, at(count), Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    };

    const QRect unmoved = box->geometry();
    dragRun(grip, 1000, pointerAt, nullptr, nullptr); // warm
    if (box->geometry() == unmoved || hand->isDragging()) {
        std::fprintf(stderr, "the drag did not move the box\n");
        return 1;
    }
    const long before = residentKb();
    std::vector<double> moveTimes, moveCpu;
    moveTimes.reserve(moves);
    moveCpu.reserve(moves);
    dragRun(canvas.boxImage(2)->geometry().center(), moves, pointerAt, &moveTimes, &moveCpu);
    const long after = residentKb();

    // The same with the bottom right handle: a resize.
    const QRect now = canvas.boxImage(2)->geometry();
    const QPoint corner = now.topLeft() + QPoint(now.width(), now.height());
    auto cornerAt = [&](int i) {
        return corner + QPoint(int(std::lround(40 * std::sin(i * 0.02))), int(std::lround(30 * std::sin(i * 0.03))));
    };
    std::vector<double> resizeTimes, resizeCpu;
    dragRun(corner, std::max(100, moves / 10), cornerAt,
            &resizeTimes, &resizeCpu);

    const Figures m = figures(moveTimes), r = figures(resizeTimes);
    const Figures mc = figures(moveCpu), rc = figures(resizeCpu);
    std::printf("One pointer move while dragging a box on a page of 24 boxes (%s)\n",
                qPrintable(QGuiApplication::platformName()));
    std::printf("  move:   median %6.3f ms (target <= 4 ms), p99 %6.3f ms (target <= 12 ms), worst %6.3f ms, %d moves\n",
                m.median, m.p99, m.worst, moves);
    std::printf("          processor time: median %6.3f ms, p99 %6.3f ms, worst %6.3f ms\n", mc.median, mc.p99,
                mc.worst);
    std::printf("  resize: median %6.3f ms, p99 %6.3f ms, worst %6.3f ms, %zu moves\n", r.median, r.p99, r.worst,
                resizeTimes.size());
    std::printf("          processor time: median %6.3f ms, p99 %6.3f ms, worst %6.3f ms\n", rc.median, rc.p99,
                rc.worst);
    std::printf("  resident memory over the %d moves: %ld -> %ld kB (%+ld kB)\n", moves, before, after, after - before);
    return 0;
}
