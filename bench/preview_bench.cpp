// Text preview benchmark, with the real browser plug-in under X (Xvfb):
//   - from the Text Preview command to the box painted in the view: the first
//     time (plug-in and engine start), then warm (the preview closed and
//     opened again), with the page unchanged and with the box's colour changed;
//   - a timer tick with nothing changed: its time, and that no file is written.
//
//   preview_bench [RUNS]     (DISPLAY must name an X server)

#include "BenchSupport.h"
#include "ui/shell/MainWindow.h"
#include "ui/preview/PreviewWindow.h"
#include "core/document/PageDocument.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Milliseconds from now until the view shows `colour` inside the box, or -1.
qint64 untilPainted(MainWindow &mdi, QRgb colour, const QElapsedTimer &since, int timeoutMs = 20000)
{
    QEventLoop loop;
    qint64 result = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        PreviewWindow *b = mdi.loadedChildWindow<PreviewWindow>();
        QWidget *view = b ? b->brwWebBrowser() : nullptr;
        if (view && view->isVisible()) {
            const QImage shot = view->grab().toImage();
            if (shot.width() > 30 && shot.height() > 30 && (shot.pixel(25, 25) & 0xffffff) == (colour & 0xffffff)) {
                result = since.elapsed();
                loop.quit();
                return;
            }
        }
        if (since.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return result;
}

void report(const char *what, std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty() || v.front() < 0) {
        std::printf("%-44s not painted within the time limit\n", what);
        return;
    }
    std::printf("%-44s median %4lld ms  min %4lld  max %4lld  (%zu runs)\n", what, v[v.size() / 2],
                v.front(), v.back(), v.size());
}

void setColour(PageDocument &doc, int r, int g, int b)
{
    doc.BackColor[1] = QStringLiteral("RGB(%1,%2,%3)").arg(r).arg(g).arg(b);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    BenchServices services;
    PageDocument doc;
    MainWindow mdi(doc, services);
    mdi.startUp();
    mdi.showMaximized();
    settle(3500); // past the splash window
    mdi.addTextBox();
    setColour(doc, 255, 0, 0);
    QAction *command = mdi.menuItem(QStringLiteral("TxtPreview"));

    QElapsedTimer t;
    t.start();
    command->trigger();
    report("first Text Preview (plug-in, engine start)", {untilPainted(mdi, qRgb(255, 0, 0), t)});

    std::vector<qint64> same, changed;
    for (int i = 0; i < runs; ++i) {
        mdi.closePreview();
        settle(300);
        t.restart();
        command->trigger();
        same.push_back(untilPainted(mdi, qRgb(255, 0, 0), t));
    }
    report("warm Text Preview, page unchanged", same);
    for (int i = 0; i < runs; ++i) {
        mdi.closePreview();
        const bool blue = i % 2 == 0;
        setColour(doc, blue ? 0 : 255, 0, blue ? 255 : 0);
        settle(300);
        t.restart();
        command->trigger();
        changed.push_back(untilPainted(mdi, blue ? qRgb(0, 0, 255) : qRgb(255, 0, 0), t));
    }
    report("warm Text Preview, box colour changed", changed);

    // Idle ticks: the page is up to date; nothing may be written.
    mdi.previewTimer()->stop();
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(mdi.previewTimer(), "timeout");
    settle(500);
    const QString file = QDir(services.outputFolder()).filePath(QStringLiteral("preview.html"));
    QFile::remove(file);
    constexpr int ticks = 2000;
    std::vector<qint64> ns;
    ns.reserve(ticks);
    QElapsedTimer tick;
    for (int i = 0; i < ticks; ++i) {
        tick.start();
        QMetaObject::invokeMethod(mdi.previewTimer(), "timeout");
        ns.push_back(tick.nsecsElapsed());
    }
    std::sort(ns.begin(), ns.end());
    std::printf("%-44s median %.3f ms  p99 %.3f ms  max %.3f ms  (%d ticks), file written: %s\n",
                "timer tick, nothing changed", ns[ns.size() / 2] / 1e6, ns[ns.size() * 99 / 100] / 1e6,
                ns.back() / 1e6, ticks, QFileInfo::exists(file) ? "YES" : "no");
    mdi.closePreview();
    return 0;
}
