#include "ui/widgets/RichTextBox.h"

#include <QTextCursor>

namespace velmora {

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

QString RichTextBox::Text() const { return toPlainText(); }

void RichTextBox::setText(const QString &text)
{
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(text);
}

int RichTextBox::SelStart() const { return textCursor().selectionStart(); }
int RichTextBox::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void RichTextBox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(qBound(0, start, int(document()->characterCount()) - 1));
    setTextCursor(c);
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(qBound(start, start + length, int(document()->characterCount()) - 1),
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const { return withLineFeeds(textCursor().selectedText()); }

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    c.insertText(text, currentCharFormat());
    setTextCursor(c);
}

void RichTextBox::setSelColor(const QColor &colour)
{
    onBuffer([&](StoryBuffer &b) { b.setSelColor(colour); });
}

void RichTextBox::setSelBold(bool on)
{
    onBuffer([on](StoryBuffer &b) { b.setSelBold(on); });
}

void RichTextBox::setSelItalic(bool on)
{
    onBuffer([on](StoryBuffer &b) { b.setSelItalic(on); });
}

void RichTextBox::setSelUnderline(bool on)
{
    onBuffer([on](StoryBuffer &b) { b.setSelUnderline(on); });
}

int RichTextBox::Find(const QString &text, int start, int options)
{
    const Qt::CaseSensitivity cs = (options & MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int at = int(Text().indexOf(text, qMax(0, start), cs));
    if (at >= 0 && !text.isEmpty()) {
        setSelStart(at);
        setSelLength(int(text.size()));
        return at;
    }
    return -1;
}

void RichTextBox::extendSelectionToNextOf(const QString &characters)
{
    const QString all = Text();
    const int start = SelStart();
    int end = start;
    while (end < all.size() && !characters.contains(all[end]))
        ++end;
    setSelStart(start);
    setSelLength(end - start);
}

void RichTextBox::SetFocus() { setFocus(Qt::OtherFocusReason); }

void RichTextBox::setSampleFont(const QString &name, double pointSize, bool bold, bool italic)
{
    QFont f(name);
    f.setPointSizeF(pointSize > 0 ? pointSize : 1);
    f.setBold(bold);
    f.setItalic(italic);
    setFont(f);
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    QTextCharFormat cf;
    cf.setFont(f);
    c.mergeCharFormat(cf);
    mergeCurrentCharFormat(cf);
}

void RichTextBox::setBackColor(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

} // namespace velmora
