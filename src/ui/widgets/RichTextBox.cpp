/*
 * Keeps a QTextEdit to plain story text with a selection set by start and length, search, and
 * formatting of the selection. Positions are QTextCursor positions; the setters clamp them to
 * characterCount() - 1, the last place a cursor may stand. The formatting setters hand their work
 * to StoryBuffer through onBuffer, and findText and extendSelectionToNextOf search storyText() and
 * then select through setSelectionStart and setSelectionLength.
 */
#include "ui/widgets/RichTextBox.h"

#include <QTextCursor>

namespace velmora {

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    // Pasted or dropped rich text comes in as plain text.
    setAcceptRichText(false);
}

QString RichTextBox::storyText() const { return toPlainText(); }

void RichTextBox::setText(const QString &text)
{
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(text);
}

int RichTextBox::selectionStart() const { return textCursor().selectionStart(); }
int RichTextBox::selectionLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void RichTextBox::setSelectionStart(int start)
{
    QTextCursor c = textCursor();
    // For the text "abc" characterCount() is 4, so a start of 10 becomes 3 and a start of -5
    // becomes 0.
    c.setPosition(qBound(0, start, int(document()->characterCount()) - 1));
    setTextCursor(c);
}

void RichTextBox::setSelectionLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    // Collapsing first drops the old selection's end, and a negative length is bounded to start,
    // giving an empty selection; with "abc", start 1 and length 5 select "bc".
    c.setPosition(start);
    c.setPosition(qBound(start, start + length, int(document()->characterCount()) - 1),
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::selectedStoryText() const { return withLineFeeds(textCursor().selectedText()); }

void RichTextBox::replaceSelection(const QString &text)
{
    QTextCursor c = textCursor();
    // The replacement takes the box's insertion format, not the format of the text it replaces.
    c.insertText(text, currentCharFormat());
    setTextCursor(c);
}

void RichTextBox::setSelectionColour(const QColor &colour)
{
    onBuffer([&](StoryBuffer &b) { b.setSelectionColour(colour); });
}

void RichTextBox::setSelectionBold(bool on)
{
    onBuffer([on](StoryBuffer &b) { b.setSelectionBold(on); });
}

void RichTextBox::setSelectionItalic(bool on)
{
    onBuffer([on](StoryBuffer &b) { b.setSelectionItalic(on); });
}

void RichTextBox::setSelectionUnderline(bool on)
{
    onBuffer([on](StoryBuffer &b) { b.setSelectionUnderline(on); });
}

int RichTextBox::findText(const QString &text, int start, int options)
{
    const Qt::CaseSensitivity cs = (options & MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A negative start searches from 0; an empty search text is turned down below even though
    // indexOf finds it.
    const int at = int(storyText().indexOf(text, qMax(0, start), cs));
    if (at >= 0 && !text.isEmpty()) {
        setSelectionStart(at);
        setSelectionLength(int(text.size()));
        return at;
    }
    return -1;
}

void RichTextBox::extendSelectionToNextOf(const QString &characters)
{
    const QString all = storyText();
    const int start = selectionStart();
    int end = start;
    // With "ab,cd", a selection start of 0 and "," as the characters, end stops at 2 and "ab" is
    // selected; with no such character, end reaches the text's length.
    while (end < all.size() && !characters.contains(all[end]))
        ++end;
    setSelectionStart(start);
    setSelectionLength(end - start);
}

void RichTextBox::setSampleFont(const QString &name, double pointSize, bool bold, bool italic)
{
    QFont f(name);
    // A size of 0 or less becomes 1 point.
    f.setPointSizeF(pointSize > 0 ? pointSize : 1);
    f.setBold(bold);
    f.setItalic(italic);
    setFont(f);
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    QTextCharFormat cf;
    cf.setFont(f);
    // Merging sets the font on all existing characters, keeping their colours, and the current
    // format passes it on to text typed next.
    c.mergeCharFormat(cf);
    mergeCurrentCharFormat(cf);
}

void RichTextBox::setBackgroundColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

} // namespace velmora
