#pragma once

// The rich-text box of the program (the story editor's editing area, the text
// panel's font sample): a text with a selection, per-character colour, bold,
// italic and underline, search from an index, and replacement of the
// selection. Indexes count characters of Text from 0; a line break counts as
// one character.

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

    QString Text() const;
    void setText(const QString &text); // display attributes start plain

    int SelStart() const;
    int SelLength() const;
    void setSelStart(int start);   // collapses the selection to a caret there
    void setSelLength(int length); // extends forward from SelStart
    QString SelText() const;
    void setSelText(const QString &text); // replaces the selection; caret after it

    // Apply to the selection and to text inserted at the caret next.
    void setSelColor(const QColor &colour);
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);

    // Index of the first occurrence at or after `start`, or -1. A hit becomes the selection.
    int Find(const QString &text, int start, int options);

    // Grows the selection forward from its start up to, not including, the
    // next character of `characters` (or to the end of the text).
    void extendSelectionToNextOf(const QString &characters);

    void SetFocus();

    // The font sample's look.
    void setSampleFont(const QString &name, double pointSize, bool bold, bool italic);
    void setBackColor(const QColor &colour);

private:
    void mergeFormat(const QTextCharFormat &format);
};

} // namespace velmora
