/*
 * Wraps a QTextDocument and one QTextCursor so the story commands can select, replace and format
 * text by character index. Text read from the document passes through withLineFeeds, so indexes
 * into storyText() match cursor positions. Formatting is merged into both the selection and
 * m_insertion, and replaceSelection inserts with m_insertion.
 */
#include "core/story/StoryBuffer.h"

#include <QTextDocument>

namespace velmora {

QString withLineFeeds(QString s)
{
    // Each separator becomes one line feed, so the text keeps its length and every index stays a
    // document position.
    s.replace(QChar::ParagraphSeparator, u'\n');
    s.replace(QChar::LineSeparator, u'\n');
    return s;
}

StoryBuffer::StoryBuffer(QTextDocument *document) : m_doc(document), m_cursor(document) {}

QString StoryBuffer::storyText() const
{
    // toRawText, unlike toPlainText, keeps non-breaking spaces as they are.
    return withLineFeeds(m_doc->toRawText());
}

void StoryBuffer::setText(const QString &text)
{
    m_doc->setPlainText(text);
    m_cursor = QTextCursor(m_doc);
    QTextCursor all(m_doc);
    all.select(QTextCursor::Document);
    all.setCharFormat(QTextCharFormat());
    m_insertion = QTextCharFormat();
}

void StoryBuffer::select(int start, int length)
{
    // characterCount includes the document's closing block separator, so last is the position
    // after the final character: for "abc" it is 3, and select(2, 10) selects "c".
    const int last = m_doc->characterCount() - 1;
    start = qBound(0, start, last);
    m_cursor.setPosition(start);
    m_cursor.setPosition(qBound(start, start + length, last), QTextCursor::KeepAnchor);
}

QString StoryBuffer::selectedStoryText() const { return withLineFeeds(m_cursor.selectedText()); }

void StoryBuffer::replaceSelection(const QString &text)
{
    m_cursor.insertText(text, m_insertion);
}

void StoryBuffer::merge(const QTextCharFormat &format)
{
    if (m_cursor.hasSelection())
        m_cursor.mergeCharFormat(format);
    m_insertion.merge(format);
}

void StoryBuffer::setSelectionColour(const QColor &colour)
{
    QTextCharFormat f;
    f.setForeground(colour);
    merge(f);
}

void StoryBuffer::setSelectionBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    merge(f);
}

void StoryBuffer::setSelectionItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    merge(f);
}

void StoryBuffer::setSelectionUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    merge(f);
}

int StoryBuffer::findText(const QString &what, int start, Qt::CaseSensitivity cs)
{
    if (what.isEmpty())
        return -1;
    const int at = int(storyText().indexOf(what, qMax(0, start), cs));
    if (at >= 0)
        select(at, int(what.size()));
    return at;
}

} // namespace velmora
