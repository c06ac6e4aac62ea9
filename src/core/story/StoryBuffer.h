#pragma once

// The editing buffer the story commands work on: a text document, a cursor
// that holds the selection, and the attributes (colour, bold, italic,
// underline) that inserted characters take. The story editor runs the same
// commands on its editing area's document, so a command behaves alike in the
// window and without one. Indexes count characters of storyText() from 0; a line
// break counts as one character.

#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

namespace velmora {

// The two display colours of a story: tags blue, the rest black.
inline const QColor TagBlue{0, 0, 255};
inline const QColor TextBlack{0, 0, 0};

// A text document's characters with its block and line separators as the
// line feeds a story holds.
QString withLineFeeds(QString text);

class StoryBuffer
{
public:
    explicit StoryBuffer(QTextDocument *document);

    QTextDocument *document() const { return m_doc; }
    const QTextCursor &cursor() const { return m_cursor; }
    void setCursor(const QTextCursor &cursor) { m_cursor = cursor; }
    const QTextCharFormat &insertion() const { return m_insertion; }
    void setInsertion(const QTextCharFormat &format) { m_insertion = format; }

    // The bare characters, line breaks as line feeds.
    QString storyText() const;
    // The buffer holds exactly `text`, plain, with the caret at the start.
    void setText(const QString &text);

    int selectionStart() const { return m_cursor.selectionStart(); }
    int selectionLength() const { return m_cursor.selectionEnd() - m_cursor.selectionStart(); }
    // Selects `length` characters from `start`, both kept inside the text.
    void select(int start, int length = 0);
    QString selectedStoryText() const;
    // Replaces the selection; the caret stands after the inserted text.
    void replaceSelection(const QString &text);

    // Apply to the selection and to the characters inserted next.
    void setSelectionColour(const QColor &colour);
    void setSelectionBold(bool on);
    void setSelectionItalic(bool on);
    void setSelectionUnderline(bool on);

    // Index of the first occurrence at or after `start`, or -1; a hit becomes
    // the selection, a miss leaves the selection as it was.
    int findText(const QString &what, int start, Qt::CaseSensitivity cs);

private:
    void merge(const QTextCharFormat &format);

    QTextDocument *m_doc;
    QTextCursor m_cursor;
    QTextCharFormat m_insertion;
};

} // namespace velmora
