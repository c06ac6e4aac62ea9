// libFuzzer target for the project-record reader. Besides not crashing, the
// reader must keep its two promises on any input:
//   - a refused record leaves the document exactly as it was, every field of
//     it, including those the record does not hold;
//   - an accepted record, written back, is a record that is accepted again
//     and reads to the same document (writing it once more gives the same
//     bytes) and to the same page, whose file is plain ASCII.

#include "core/projectfile/ProjectRecord.h"
#include "core/projectfile/TextEncoding.h"
#include "core/htmlpage/PageWriter.h"
#include "core/document/PageDocument.h"
#include "core/story/StoryPlace.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace velmora;

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "project-record fuzz: %s %s\n", what, qPrintable(detail));
    std::abort();
}

QStringList snapshot(PageDocument &doc)
{
    QStringList values;
    for (const QString &name : PageDocument::fieldNames())
        values << doc.field(name)->toString();
    return values;
}

// A document as a run has it after start-up, with some values no record
// holds, so that a refused read would show any trace it leaves.
void prepare(PageDocument &doc)
{
    applyStartValues(doc);
    doc.BackPath = QStringLiteral("before.gif");
    doc.StoryTemp[2] = QStringLiteral("kept");
    doc.TextBoxActive[4] = true;
    doc.Story[4] = QStringLiteral("a story, before");
    doc.Aspect[14] = 0.5f;
}

// The page of a document just read, as the export writes it.
QString pageOf(PageDocument &doc)
{
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n)
        doc.StoryTemp[n] = displayedStory(doc.Story[n]);
    return writePage(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    PageDocument doc;
    prepare(doc);
    const QStringList before = snapshot(doc);

    switch (readRecord(bytes, doc)) {
    case ReadResult::CannotOpen:
        fail("the reader of bytes said it could not open them");
    case ReadResult::Refused: {
        const QStringList after = snapshot(doc);
        for (qsizetype i = 0; i < before.size(); ++i)
            if (before[i] != after[i])
                fail("a refused record changed", PageDocument::fieldNames()[i] + QStringLiteral(": ") + before[i]
                                                     + QStringLiteral(" -> ") + after[i]);
        return 0;
    }
    case ReadResult::Ok: break;
    }

    const QByteArray written = recordBytes(doc);
    PageDocument again;
    prepare(again);
    if (readRecord(written, again) != ReadResult::Ok)
        fail("a record written from an accepted one was refused", QString::fromLatin1(written.left(200)));
    const QByteArray rewritten = recordBytes(again);
    if (rewritten != written)
        fail("writing the record read back gave other bytes", QString::fromLatin1(rewritten.left(200)));

    const QString page = pageOf(doc);
    const QString pageAgain = pageOf(again);
    if (pageAgain != page) {
        qsizetype at = 0;
        while (at < page.size() && at < pageAgain.size() && page[at] == pageAgain[at])
            ++at;
        fail("the record read back gave another page, from", page.mid(at, 80) + QStringLiteral(" -> ") + pageAgain.mid(at, 80));
    }
    for (char b : encodePageText(page))
        if (uchar(b) >= 0x80)
            fail("the page file is not plain ASCII");
    return 0;
}
