// Page check benchmark, with the real browser plug-in off screen (no display
// needed): a full page of 24 boxes (12 text boxes with 2 KB stories, 12
// image boxes with 800 x 600 pictures, some of them with problems) checked
//   - cold: in a fresh process, from the first check asked for to its
//     problems (plug-in loaded, engine started, page measured), one process
//     per run;
//   - warm: the same page checked again on the running engine, and after a
//     change to one box.
//
//   check_bench [RUNS]

#include "BenchSupport.h"
#include "core/htmlpage/PageWriter.h"
#include "core/document/PageDocument.h"
#include "ui/check/PageChecker.h"
#include "ui/shell/QtPlatformServices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

// The full page, its pictures in `folder`. Text box 3 is too long for its
// box, picture 20 is missing and picture 24 is far larger than shown.
void fullPage(PageDocument &d, const QString &folder)
{
    applyStartValues(d);
    const QString story = QStringLiteral("<B>Spring</B> comes to the valley, and with it <I>the markets</I>. ").repeated(30);
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n) {
        d.TextBoxActive[n] = true;
        d.FontFamily[n] = QStringLiteral("serif");
        d.HideScroll[n] = n == 3 ? QStringLiteral("hidden") : QStringLiteral("scroll");
        d.Topmm[n] = QString::number(2 + (n - 1) / 4 * 45);
        d.Leftmm[n] = QString::number(2 + (n - 1) % 4 * 50);
        d.Heightmm[n] = QStringLiteral("40");
        d.Widthmm[n] = QStringLiteral("45");
        d.StoryTemp[n] = d.Story[n] = story.left(2048);
    }
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QPainter(&picture).fillRect(0, 0, 400, 600, Qt::yellow);
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        const QString path = QDir(folder).filePath(QStringLiteral("pic%1.jpg").arg(m));
        if (m != 20)
            picture.save(path, "JPG");
        d.ImageBoxActive[m] = true;
        d.Filepath[m] = path;
        d.Topmm[m] = QString::number(140 + (m - 13) / 4 * 50);
        d.Leftmm[m] = QString::number(2 + (m - 13) % 4 * 50);
        d.Heightmm[m] = m == 24 ? QStringLiteral("20") : QStringLiteral("45");
        d.Widthmm[m] = m == 24 ? QStringLiteral("20") : QStringLiteral("45");
    }
}

qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void report(const char *what, const std::vector<qint64> &v, qint64 limit)
{
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    std::printf("%-46s median %5lld ms  (min %lld, max %lld, %zu runs; at most %lld)\n", what,
                static_cast<long long>(median(v)), static_cast<long long>(*low), static_cast<long long>(*high),
                v.size(), static_cast<long long>(limit));
}

// One cold check in this process; prints its milliseconds.
int coldOnce()
{
    QTemporaryDir folder;
    auto doc = std::make_unique<PageDocument>();
    fullPage(*doc, folder.path());
    const QString page = writePage(*doc);
    BenchServices services;
    QElapsedTimer t;
    t.start();
    PageChecker checker(services);
    const CheckOutcome outcome = checker.checkNow(page, QDir(folder.path()).filePath(QStringLiteral("page.html")));
    const qint64 ms = t.elapsed();
    if (!outcome.checked) {
        std::fprintf(stderr, "not checked: %s\n", qPrintable(outcome.error));
        return 1;
    }
    std::printf("%lld %lld\n", static_cast<long long>(ms), static_cast<long long>(outcome.problems.size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine reports its set-up at length; the figures are what matters.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    if (argc > 1 && QByteArray(argv[1]) == "--cold-once") {
        QGuiApplication app(argc, argv);
        return coldOnce();
    }
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;

    std::vector<qint64> cold;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cold-once")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::fprintf(stderr, "cold run failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        cold.push_back(p.readAllStandardOutput().split(' ').value(0).toLongLong());
    }

    QTemporaryDir folder;
    auto doc = std::make_unique<PageDocument>();
    fullPage(*doc, folder.path());
    BenchServices services;
    PageChecker checker(services);
    const QString pagePath = QDir(folder.path()).filePath(QStringLiteral("page.html"));
    const CheckOutcome first = checker.checkNow(writePage(*doc), pagePath);
    if (!first.checked) {
        std::fprintf(stderr, "not checked: %s\n", qPrintable(first.error));
        return 1;
    }
    std::vector<qint64> same, changed;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        checker.checkNow(writePage(*doc), pagePath);
        same.push_back(t.elapsed());
        doc->Topmm[5] = QString::number(92 + i % 3);
        t.start();
        checker.checkNow(writePage(*doc), pagePath);
        changed.push_back(t.elapsed());
    }

    std::printf("Page check of a 24-box page (%lld problems found):\n", static_cast<long long>(first.problems.size()));
    for (const PageProblem &p : first.problems)
        std::printf("    %s\n", qPrintable(p.line()));
    report("cold (fresh process: plug-in, engine, check)", cold, 1200);
    report("warm, page unchanged", same, 300);
    report("warm, one box moved", changed, 300);
    return 0;
}
