// Recovery copy benchmark: one recovery write of a full page (12 text boxes
// with 2 KB stories, 12 image boxes, the story editor open) as the window's
// thread does it (the copy made and handed to the writer thread), the disk
// write the writer thread then does (QSaveFile, synced), and the writes made
// while nothing changes. The copies go to a scratch folder.
//
//   recovery_bench [RUNS] [IDLE-SECONDS]   (offscreen when DISPLAY is unset)

#include "BenchSupport.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/recovery/RecoveryCopy.h"
#include "core/recovery/RecoveryFolder.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/QtPlatformServices.h"
#include "ui/shell/RecoveryKeeper.h"
#include "ui/story/StoryEditor.h"
#include "ui/widgets/RichTextBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

// Copies go to the scratch folder, never the user's.
class RecoveryBenchServices : public BenchServices
{
public:
    QString recoveryFolder() override { return scratch.filePath(QStringLiteral("recovery")); }
};

void fillPage(PageDocument &doc)
{
    QString story;
    while (story.size() < 2048)
        story += QStringLiteral("<B>Velmora</B> lays out one page, <I>box</I> by box.<BR>\r\n");
    story.truncate(2048);
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n) {
        doc.TextBoxActive[n] = true;
        doc.Story[n] = story;
        doc.StoryTemp[n] = story;
        doc.FontSize[n] = QStringLiteral("11.5");
    }
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        const int k = m - 12;
        doc.ImageBoxActive[m] = true;
        doc.Filepath[m] = QStringLiteral("/home/user/pictures/holiday-%1.jpg").arg(m);
        doc.Aspect[m] = 0.75f;
        doc.web[k] = m % 2 == 0;
        doc.link[k] = QStringLiteral("http://example.com/%1.html").arg(k);
    }
    doc.HTMLTitle = QStringLiteral("Benchmark page");
}

} // namespace

int main(int argc, char **argv)
{
    offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 200;
    const int idleSeconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    RecoveryBenchServices services;
    PageDocument doc;
    MainWindow mdi(doc, services);
    startMainWindow(mdi);
    fillPage(doc);
    StoryEditor &editor = mdi.childWindow<StoryEditor>();
    editor.openFromMenu();
    editor.setStoryText(doc.StoryTemp[1]);
    QApplication::processEvents();

    RecoveryKeeper &keeper = mdi.recovery();
    int written = 0;
    QObject::connect(&keeper, &RecoveryKeeper::copyWritten, [&written] { ++written; });

    std::vector<double> windowThread, writerThread, allOnOneThread;
    for (int run = 0; run <= runs; ++run) {
        // A change, as a panel makes one; its copy is due now.
        mdi.changes().apply(PageChange::box(1), [run](PageDocument &d) { d.Topmm[1] = QString::number(10 + run % 100); });
        QElapsedTimer t;
        t.start();
        keeper.writeNow();
        const double handedOver = t.nsecsElapsed() / 1e6;
        keeper.waitForWriter();
        const double onDisk = t.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        // The same copy made and written whole on one thread, for comparison.
        QElapsedTimer direct;
        direct.start();
        QString why;
        writeRecoveryFile(services.scratch.filePath(QStringLiteral("direct.recovery")),
                          recoveryCopyBytes(keeper.snapshot()), &why);
        const double whole = direct.nsecsElapsed() / 1e6;
        if (run == 0)
            continue; // warm-up
        windowThread.push_back(handedOver);
        writerThread.push_back(onDisk - handedOver);
        allOnOneThread.push_back(whole);
    }
    const qint64 copySize = QFileInfo(keeper.copyPath()).size();

    // Nothing changes: nothing may be written.
    const int before = written;
    QTimer::singleShot(idleSeconds * 1000, &app, &QApplication::quit);
    app.exec();
    const int idleWrites = written - before;

    std::printf("Recovery copy of a full page (24 boxes, 12 stories of 2 KB, story editor open): %lld bytes\n",
                static_cast<long long>(copySize));
    std::printf("  one write on the window's thread: median %7.3f ms, worst %7.3f ms over %d writes (target <= 2 ms median)\n",
                median(windowThread), *std::max_element(windowThread.begin(), windowThread.end()), runs);
    std::printf("  its disk write on the writer thread (QSaveFile, synced): median %7.3f ms, worst %7.3f ms\n",
                median(writerThread), *std::max_element(writerThread.begin(), writerThread.end()));
    std::printf("  for comparison, made and written on one thread: median %7.3f ms\n", median(allOnOneThread));
    std::printf("  writes while nothing changed for %d s: %d (target 0)\n", idleSeconds, idleWrites);
    return idleWrites == 0 ? 0 : 1;
}
