// Times the page writer and the project record on a full page: 12 text boxes
// with 2 KB stories and 12 image boxes. Run by hand; prints the median time
// per call over several batches.

#include "core/projectfile/ProjectRecord.h"
#include "core/htmlpage/PageWriter.h"
#include "core/document/PageDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace velmora;

namespace {

// Builds a document with every text and image box active: each text box gets the same
// 2048-character story, and each image box a picture path, an aspect of 0.75 and a link, with k =
// m - 12 indexing the web, WebH, WebW and link arrays.
std::unique_ptr<PageDocument> fullDocument()
{
    auto doc = std::make_unique<PageDocument>();
    applyStartValues(*doc);
    QString story;
    // Appends until at least 2048 characters, then truncate cuts the story to exactly 2048, so its
    // last line may end part-way through.
    while (story.size() < 2048)
        story += QStringLiteral("<B>Velmora</B> lays out one page, <I>box</I> by box.<BR>\r\n");
    story.truncate(2048);
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n) {
        doc->TextBoxActive[n] = true;
        doc->HideScroll[n] = QStringLiteral("hidden");
        doc->StoryTemp[n] = story;
        doc->Story[n] = story;
        doc->FontSize[n] = QStringLiteral("11.5");
    }
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        const int k = m - 12;
        doc->ImageBoxActive[m] = true;
        doc->Filepath[m] = QStringLiteral("/home/user/pictures/holiday-%1.jpg").arg(m);
        doc->Aspect[m] = 0.75f;
        // Only even-numbered image slots have web set.
        doc->web[k] = m % 2 == 0;
        doc->WebH[k] = 151;
        doc->WebW[k] = 113;
        doc->link[k] = QStringLiteral("http://example.com/%1.html").arg(k);
    }
    doc->Activate = true;
    doc->HTMLTitle = QStringLiteral("Benchmark page");
    return doc;
}

// Median over batches of the time per call, in microseconds.
double medianMicros(const std::function<void()> &call, int perBatch, int batches = 21)
{
    // The first call is left out of the timing, so one-off first-call costs do not land in any
    // batch.
    call(); // warm up
    std::vector<double> perCall;
    for (int b = 0; b < batches; ++b) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < perBatch; ++i)
            call();
        // Nanoseconds per batch divided by the calls and by 1000: for example, 200 calls in
        // 4,000,000 ns give 20 us per call.
        perCall.push_back(double(timer.nsecsElapsed()) / perBatch / 1000.0);
    }
    std::sort(perCall.begin(), perCall.end());
    // With the default 21 batches this is the 11th fastest.
    return perCall[perCall.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto doc = fullDocument();

    QString page;
    const double prep = medianMicros([&] { page = writePage(*doc); }, 200);
    const qsizetype pageSize = page.size();

    QByteArray record;
    const double write = medianMicros([&] { record = recordBytes(*doc); }, 200);

    // The record is read into a separate document given start values, so every read lands on the
    // same state.
    auto target = std::make_unique<PageDocument>();
    applyStartValues(*target);
    ReadResult result = ReadResult::Refused;
    const double read = medianMicros([&] { result = readRecord(record, *target); }, 200);
    // Only the last call's result is checked.
    if (result != ReadResult::Ok) {
        std::fprintf(stderr, "the record did not read back\n");
        return 1;
    }

    // The per-box figure divides by the 24 boxes fullDocument fills.
    std::printf("writePage, 24 boxes:  %8.1f us per page (%.2f us per box), %lld characters\n",
                prep, prep / 24, static_cast<long long>(pageSize));
    std::printf("recordBytes:          %8.1f us per record, %lld bytes\n", write,
                static_cast<long long>(record.size()));
    std::printf("readRecord:           %8.1f us per record\n", read);
    return 0;
}
