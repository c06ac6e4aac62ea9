#include "core/story/TagColouring.h"

#include "core/story/StoryBuffer.h"

#include <QTextDocument>

namespace velmora {

namespace {

// Index of the next `c` at or after `from`, or the end of the text.
qsizetype nextOrEnd(const QString &text, QChar c, qsizetype from)
{
    const qsizetype at = text.indexOf(c, from);
    return at < 0 ? text.size() : at;
}

void paint(std::vector<TagColour> &out, qsizetype from, qsizetype to, TagColour colour)
{
    for (qsizetype i = qMax<qsizetype>(0, from); i < to && i < qsizetype(out.size()); ++i)
        out[size_t(i)] = colour;
}

} // namespace

std::vector<TagColour> tagColours(const QString &text)
{
    const qsizetype size = text.size();
    std::vector<TagColour> out(size_t(size), TagColour::Keep);

    // Blue pass: each "<" through the next ">" (or the end).
    qsizetype open = text.indexOf(u'<');
    if (open < 0)
        paint(out, 0, qMin(size, nextOrEnd(text, u'>', 0) + 1), TagColour::Blue);
    while (open >= 0) {
        paint(out, open, qMin(size, nextOrEnd(text, u'>', open) + 1), TagColour::Blue);
        open = text.indexOf(u'<', open + 1);
    }

    // Black pass: after each ">" up to the next "<" (or the end). The next
    // search starts one past the start of that run, so a ">" right after a
    // ">" only ever gets painted as part of the run.
    qsizetype close = text.indexOf(u'>');
    if (close < 0)
        paint(out, 1, nextOrEnd(text, u'<', 0), TagColour::Black);
    while (close >= 0) {
        const qsizetype run = close + 1;
        paint(out, run, nextOrEnd(text, u'<', run), TagColour::Black);
        close = text.indexOf(u'>', run + 1);
    }

    if (size > 0 && text[0] != u'<')
        out[0] = TagColour::Black;
    return out;
}

void colourTags(StoryBuffer &b)
{
    const int caret = b.selectionStart();
    const std::vector<TagColour> colours = tagColours(b.storyText());

    // One format change per run of equal colour keeps a long story fast.
    QTextCursor c(b.document());
    c.beginEditBlock();
    size_t i = 0;
    while (i < colours.size()) {
        size_t j = i + 1;
        while (j < colours.size() && colours[j] == colours[i])
            ++j;
        if (colours[i] != TagColour::Keep) {
            c.setPosition(int(i));
            c.setPosition(int(j), QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setForeground(colours[i] == TagColour::Blue ? TagBlue : TextBlack);
            c.mergeCharFormat(f);
        }
        i = j;
    }
    c.endEditBlock();

    b.select(caret);
    b.setSelectionColour(TextBlack);
}

} // namespace velmora
