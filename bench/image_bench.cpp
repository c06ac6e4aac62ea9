// Image box benchmark: choosing a 6000 x 4000 JPEG photograph for an image
// box with the panel's Open File, until the box is drawn on the canvas; the
// first time and warm (other photographs of the same size chosen again), and
// the growth of resident memory the photographs cost the program.
//
//   image_bench [RUNS]    (any Qt platform; offscreen when DISPLAY is unset)

#include "BenchSupport.h"
#include "ui/shell/DialogRequest.h"
#include "ui/shell/QtPlatformServices.h"
#include "ui/shell/MainWindow.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "core/document/PageDocument.h"
#include "ui/panels/ImageBoxPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

// The file dialog answers with the photograph of the run.
class PhotographServices : public BenchServices
{
public:
    QString chosen;
    bool showOpen(QWidget *, DialogRequest &d) override
    {
        d.fileName = chosen;
        return true;
    }
};

// A photograph-like 6000 x 4000 JPEG (gradients and detail, about 2 to 5 MB).
QString writePhotograph(const QString &path, int seed)
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 24 + seed * 40) & 255, (y / 16) & 255, ((x ^ y) + seed * 7) & 255);
    }
    return image.save(path, "JPG", 85) ? path : QString();
}

} // namespace

int main(int argc, char **argv)
{
    offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(2, atoi(argv[1])) : 10;

    PhotographServices services;
    QStringList photographs;
    for (int i = 0; i < 3; ++i)
        photographs << writePhotograph(services.scratch.filePath(QStringLiteral("photo%1.jpg").arg(i)), i);
    if (photographs.contains(QString())) {
        std::fprintf(stderr, "could not write the photographs\n");
        return 1;
    }

    PageDocument doc;
    MainWindow mdi(doc, services);
    startMainWindow(mdi);
    mdi.addImageBox();
    CanvasImage *box = mdi.canvas().boxImage(13);
    QApplication::processEvents();
    ImageBoxPanel &panel = mdi.childWindow<ImageBoxPanel>();
    panel.showInFront();
    QApplication::processEvents();
    auto *openFile = panel.findChild<QPushButton *>(QStringLiteral("CmdImageFile"));
    auto *sizeBar = panel.findChild<QScrollBar *>(QStringLiteral("HSImageSize"));
    const long before = residentKb();

    // Choose, then draw the box now, as the next paint of the window would.
    auto chooseAndDraw = [&](const QString &path) {
        services.chosen = path;
        QElapsedTimer t;
        t.start();
        openFile->click();
        box->repaint();
        return t.nsecsElapsed() / 1e6;
    };
    const double first = chooseAndDraw(photographs[0]);
    std::vector<double> warm;
    for (int i = 1; i <= runs; ++i)
        warm.push_back(chooseAndDraw(photographs[i % photographs.size()]));
    QApplication::processEvents();
    const long after = residentKb();
    std::sort(warm.begin(), warm.end());
    // The largest box the size bar gives.
    sizeBar->setValue(sizeBar->maximum());
    std::vector<double> large;
    for (int i = 1; i <= runs; ++i)
        large.push_back(chooseAndDraw(photographs[i % photographs.size()]));
    std::sort(large.begin(), large.end());
    const long afterLarge = residentKb();

    std::printf("6000 x 4000 JPEG chosen until drawn (box 135 x 90 canvas pixels)\n");
    std::printf("  first:           %8.1f ms\n", first);
    std::printf("  warm median:     %8.1f ms   (target <= 150 ms)\n", warm[warm.size() / 2]);
    std::printf("  warm worst:      %8.1f ms   over %d runs\n", warm.back(), runs);
    std::printf("  resident memory: %8.1f MB growth (target <= 20 MB; %ld -> %ld kB)\n",
                (after - before) / 1024.0, before, after);
    std::printf("  largest box %d x %d: warm median %.1f ms, worst %.1f ms, memory growth %.1f MB\n",
                box->width(), box->height(), large[large.size() / 2], large.back(), (afterLarge - before) / 1024.0);
    std::printf("  picture held:    %d x %d pixels\n", box->picture().width(), box->picture().height());
    return 0;
}
