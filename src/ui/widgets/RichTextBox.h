#pragma once

// The rich-text box of the program (the story editor's editing area, the text
// panel's font sample): a text with a selection, per-character colour, bold,
// italic and underline, search from an index, and replacement of the
// selection. Indexes count characters of Text from 0; a line break counts as
// one character.

#include "core/story/StoryBuffer.h"

#include <QColor>
#include <QTextEdit>

namespace velmora {

class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    // Find options: 0 ignores letter case, 4 makes it significant.
    static constexpr int MatchCase = 4;

    explicit RichTextBox(QWidget *parent = nullptr);

    QString storyText() const;
    void setText(const QString &text); // display attributes start plain

    int selectionStart() const;
    int selectionLength() const;
    void setSelectionStart(int start);   // collapses the selection to a caret there
    void setSelectionLength(int length); // extends forward from selectionStart()
    QString selectedStoryText() const;
    void replaceSelection(const QString &text); // replaces the selection; caret after it

    // Apply to the selection and to text inserted at the caret next. The
    // story buffer holds these rules; the box runs them on its own text.
    void setSelectionColour(const QColor &colour);
    void setSelectionBold(bool on);
    void setSelectionItalic(bool on);
    void setSelectionUnderline(bool on);

    // Runs a story-buffer operation on the box's text, selection and
    // insertion attributes, and takes the result back.
    template <class Operation>
    void onBuffer(Operation &&operation)
    {
        StoryBuffer b(document());
        b.setCursor(textCursor());
        b.setInsertion(currentCharFormat());
        operation(b);
        setTextCursor(b.cursor());
        // With a selection the box's format would recolour it; the insertion
        // attributes only matter at a caret.
        if (!b.cursor().hasSelection())
            setCurrentCharFormat(b.insertion());
    }

    // Index of the first occurrence at or after `start`, or -1. A hit becomes the selection.
    int findText(const QString &text, int start, int options);

    // Grows the selection forward from its start up to, not including, the
    // next character of `characters` (or to the end of the text).
    void extendSelectionToNextOf(const QString &characters);

    // The font sample's look.
    void setSampleFont(const QString &name, double pointSize, bool bold, bool italic);
    void setBackgroundColour(const QColor &colour);
};

} // namespace velmora
