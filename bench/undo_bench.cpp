// Undo benchmark on a full page (12 text boxes with 2 KB stories, 12 image
// boxes with pictures): one undo or redo until the canvas and the shown panel
// are drawn again, and what 1,000 steps of history cost in memory.
//
//   undo_bench [STEPS]    (any Qt platform; offscreen when DISPLAY is unset)
//
// Drawn once as the program draws (the event loop paints what changed), and
// once with the whole canvas and the whole shown panel painted again.

#include "BenchSupport.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/rules/GlobalMove.h"
#include "core/undo/PageHistory.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/QtPlatformServices.h"
#include "ui/shell/UndoHistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWindow>

#include <malloc.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

// Bytes the heap hands out now.
qint64 heapInUse() { return qint64(mallinfo2().uordblks); }

// About 2 KB of story in words drawn at random, as unlike another story as
// two stories are (a repeated sentence would compress to nothing).
QString story(int seed)
{
    static const char *const words[] = {
        "harbour", "market", "spring", "fair", "council", "the", "and", "of", "weather", "ferry",
        "<B>news</B>", "school", "concert", "Tuesday", "caf\u00e9", "opening", "hours", "road", "works",
        "library", "<I>new</I>", "bakery", "festival", "tickets", "from", "to", "at", "9.30", "\u20ac5",
    };
    QRandomGenerator r{quint32(seed)};
    QString s = QStringLiteral("<P>");
    while (s.size() < 2048) {
        s += QString::fromUtf8(words[r.bounded(int(std::size(words)))]);
        s += r.bounded(12) == 0 ? QStringLiteral(".</P>\r\n<P>") : QStringLiteral(" ");
    }
    return s + QStringLiteral("</P>");
}

// Selects a box as a click on the canvas does: its panel shown and filled.
void select(MainWindow &mdi, int slot)
{
    if (isTextSlot(slot))
        mdi.canvas().textBoxReleased(slot, Qt::LeftButton);
    else
        mdi.canvas().imageBoxReleased(slot, Qt::LeftButton);
}

} // namespace

int main(int argc, char **argv)
{
    offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(10, atoi(argv[1])) : 300;

    BenchServices services;
    PageDocument doc;
    MainWindow mdi(doc, services);
    startMainWindow(mdi);
    // Drawing is measured on a window the display shows.
    QElapsedTimer exposing;
    exposing.start();
    while (!(mdi.windowHandle() && mdi.windowHandle()->isExposed()) && exposing.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    PageChanges &changes = mdi.changes();
    PageHistory &history = mdi.undoHistory().pageHistory();

    // The full page.
    addEveryBox(mdi);
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
        doc.Story[n] = doc.StoryTemp[n] = story(n);
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        const QString path = services.scratch.filePath(QStringLiteral("p%1.png").arg(m));
        picture.save(path);
        doc.Filepath[m] = path;
        mdi.canvasView().setBoxPicture(m, path);
    }
    QApplication::processEvents();
    history.reset();

    TextBoxPanel &textPanel = mdi.childWindow<TextBoxPanel>();
    ImageBoxPanel &imagePanel = mdi.childWindow<ImageBoxPanel>();
    // Steps on the boxes in turn, each made with its panel shown, as a user
    // moving boxes makes them; then every one undone and redone, each until
    // the canvas and the shown panel are drawn again.
    auto run = [&](const char *what, std::initializer_list<int> boxes) {
        history.reset();
        int i = 0;
        while (history.stepCount() < steps) {
            const int slot = boxes.begin()[i % boxes.size()];
            select(mdi, slot);
            const double top = 20 + (i % 40) * 4;
            changes.apply(PageChange::box(slot), [&](PageDocument &d) { d.Topmm[slot] = QString::number(top / 2.244, 'f', 1); });
            mdi.canvasView().setBoxTop(slot, top);
            QApplication::processEvents();
            ++i;
        }
        // Drawn as the program draws: the event loop paints what changed; or
        // the whole canvas and the whole shown panel painted again.
        auto measure = [&](bool whole) {
            std::vector<double> wall, cpu;
            auto timed = [&](auto step) {
                QElapsedTimer t;
                t.start();
                const double cpuStart = threadCpuMs();
                step();
                if (whole) {
                    mdi.canvas().content()->repaint();
                    if (textPanel.isVisible())
                        textPanel.repaint();
                    if (imagePanel.isVisible())
                        imagePanel.repaint();
                } else {
                    QApplication::processEvents();
                }
                wall.push_back(t.nsecsElapsed() / 1e6);
                cpu.push_back(threadCpuMs() - cpuStart);
            };
            while (history.canUndo())
                timed([&] { mdi.undoHistory().undo(); });
            while (history.canRedo())
                timed([&] { mdi.undoHistory().redo(); });
            std::printf("    %-36s median %5.2f ms (cpu %5.2f ms), worst %5.2f ms over %zu\n",
                        whole ? "whole canvas and panel repainted:" : "what changed drawn:", median(wall),
                        median(cpu), *std::max_element(wall.begin(), wall.end()), wall.size());
        };
        std::printf("  %s\n", what);
        measure(false);
        measure(true);
    };
    std::printf("one undo or redo until the canvas and the shown panel are drawn (target <= 5 ms median):\n");
    run("one text box, its panel shown", {5});
    run("one image box, its panel shown", {15});
    run("two text boxes and an image box in turn", {5, 7, 15});

    // 1,000 steps of an ordinary mix: panel changes, colours, a word typed
    // into a story, a global move, the title, a box deleted and added back.
    auto memoryOf = [&](const char *what, auto makeStep) {
        history.reset();
        QApplication::processEvents();
        malloc_trim(0);
        const qint64 heapBefore = heapInUse();
        const long rssBefore = residentKb();
        // Until the history is full: a change that puts back what a field
        // holds already makes no step.
        for (int i = 0; history.stepCount() < PageHistory::StepLimit && i < 4 * PageHistory::StepLimit; ++i) {
            makeStep(i);
            QApplication::processEvents();
        }
        const qint64 heapAfter = heapInUse();
        std::printf("  %-34s %d steps: %6.2f MB heap (%6.2f MB counted, resident %+.1f MB)\n", what,
                    history.stepCount(), (heapAfter - heapBefore) / 1048576.0, history.cost() / 1048576.0,
                    (residentKb() - rssBefore) / 1024.0);
    };
    std::printf("memory of the history (target <= 5 MB for 1,000 steps):\n");
    memoryOf("ordinary mix", [&](int i) {
        const int slot = 1 + i % 24;
        switch (i % 8) {
        case 0:
        case 1:
            changes.apply(PageChange::box(slot), [&](PageDocument &d) { d.Leftmm[slot] = QString::number(10 + i % 50); });
            mdi.canvasView().setBoxLeft(slot, 22 + i % 50 * 2);
            break;
        case 2:
            changes.apply(PageChange::box(slot), [&](PageDocument &d) {
                d.BorderColorRed[slot] = qint16(i % 256);
                d.BorderColor[slot] = rgbText(i % 256, 0, 0);
            });
            break;
        case 3: {
            const int n = 1 + i % 12;
            changes.apply(PageChange::story(n), [&](PageDocument &d) {
                d.Story[n].insert(i % 1000, QStringLiteral("spring "));
                d.StoryTemp[n] = d.Story[n];
            });
            break;
        }
        case 4: {
            SlotsOnPage onPage{};
            for (int n = FirstTextSlot; n <= LastImageSlot; ++n)
                onPage[n] = mdi.canvasView().isOnPage(n);
            const double offset = i % 16 < 8 ? 1 : -1;
            if (const auto moved = planGlobalMove(doc, onPage, MoveScope::TextAndImages, offset, offset)) {
                for (const MovedBox &b : *moved) {
                    doc.Topmm[b.slot] = b.topMm;
                    doc.Leftmm[b.slot] = b.leftMm;
                    changes.announce(PageChange::box(b.slot));
                }
            }
            break;
        }
        case 5:
            changes.apply(PageChange::pageSettings(), [&](PageDocument &d) { d.HTMLTitle = QStringLiteral("Spring news %1").arg(i); });
            break;
        case 6:
            changes.apply(PageChange::box(slot), [&](PageDocument &d) { d.Zorder[slot] = QString::number(1 + i % 3); });
            break;
        default:
            changes.apply(PageChange::pageSettings(), [&](PageDocument &d) {
                d.BackgroundColorGreen = qint16(i % 256);
                d.BackgroundColor = QStringLiteral("FF%1FF").arg(i % 256, 2, 16, QLatin1Char('0')).toUpper();
            });
            break;
        }
    });
    memoryOf("every step a global move of 24", [&](int i) {
        SlotsOnPage onPage{};
        for (int n = FirstTextSlot; n <= LastImageSlot; ++n)
            onPage[n] = true;
        const double offset = i % 16 < 8 ? 1 : -1;
        if (const auto moved = planGlobalMove(doc, onPage, MoveScope::TextAndImages, offset, offset)) {
            for (const MovedBox &b : *moved) {
                doc.Topmm[b.slot] = b.topMm;
                doc.Leftmm[b.slot] = b.leftMm;
                const QRectF r = mdi.canvasView().boxRect(b.slot);
                mdi.canvasView().setBoxLeft(b.slot, r.left() + offset * 2.244);
                mdi.canvasView().setBoxTop(b.slot, r.top() + offset * 2.244);
                changes.announce(PageChange::box(b.slot));
            }
        }
    });
    memoryOf("every step a whole 2 KB story", [&](int i) {
        const int n = 1 + i % 12;
        changes.apply(PageChange::story(n), [&](PageDocument &d) {
            d.Story[n] = story(n + i);
            d.StoryTemp[n] = d.Story[n];
        });
    });
    return 0;
}
