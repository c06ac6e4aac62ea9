/*
 * Implements the story editor's tagging commands on a StoryBuffer. Each command sets the insertion
 * colour and attributes, then inserts text piece by piece through replaceSelection, so tags come
 * out blue and the text between them black. Where a placeholder mark is embedded in an inserted
 * fragment, it is then found and deleted to leave the caret inside that fragment. The tag strings
 * come from wrapping() and the static symbol table, and symbolText joins a symbol's parts exactly
 * as InsertSymbol inserts them.
 */
#include "core/story/StoryMarkup.h"

#include "core/story/StoryBuffer.h"

#include <array>

namespace velmora {

namespace {

// Open and close tags for one wrap command, and which attributes the wrapped text is inserted
// with.
struct Wrapping {
    QString open, close;
    bool bold, italic, underline;
};

Wrapping wrapping(WrapCommand command)
{
    switch (command) {
    case WrapCommand::Bold: return {"<B>", "</B>", true, false, false};
    case WrapCommand::Italic: return {"<I>", "</I>", false, true, false};
    case WrapCommand::BoldItalic: return {"<B><I>", "</I></B>", true, true, false};
    case WrapCommand::Underline: return {"<U>", "</U>", false, false, true};
    case WrapCommand::Subscript: return {"<SUB>", "</SUB>", false, false, false};
    case WrapCommand::Superscript: return {"<SUP>", "</SUP>", false, false, false};
    case WrapCommand::SubHeading: return {"\n<P>\n<B>", "</B><BR>\n", true, false, false};
    case WrapCommand::Hyperlink:
        // The mark sits where the target's name goes; Wrap deletes it afterwards so the caret
        // stays there.
        return {"<A HREF=\"" + QString::fromUtf16(HyperlinkMark) + ".html\">", "</A>", false, false, false};
    }
    return {};
}

void attributes(StoryBuffer &b, const Wrapping &w, bool on)
{
    // Only the attributes the command names are touched; the others keep their current state.
    if (w.bold)
        b.setSelectionBold(on);
    if (w.italic)
        b.setSelectionItalic(on);
    if (w.underline)
        b.setSelectionUnderline(on);
}

void plain(StoryBuffer &b)
{
    b.setSelectionBold(false);
    b.setSelectionItalic(false);
    b.setSelectionUnderline(false);
}

// Deletes the first occurrence of the mark, leaving the caret where it was.
void placeholderStep(StoryBuffer &b, const QString &mark)
{
    b.findText(mark, 0, Qt::CaseSensitive);
    b.replaceSelection(QString());
}

struct Symbol {
    QString shown;
    // An empty parts[1] marks a single-part entry, inserted as one black piece.
    QString parts[3]; // tag, middle, tag for the superscript marks
};

const std::array<Symbol, SymbolCount> &symbols()
{
    // Built once on first use; the entry order is the symbol index i used by InsertSymbol,
    // symbolCharacter and symbolText.
    static const std::array<Symbol, SymbolCount> table{{
        {"<", {"&lt;"}},
        {">", {"&gt;"}},
        {"&", {"&amp;"}},
        {QString(QChar(0x00A9)), {"&copy;"}},
        {QString(QChar(0x00AE)), {"<SUP>", "&reg;", "</SUP>"}},
        {QString(QChar(0x2122)), {"<SUP>", "TM", "</SUP>"}},
        {QString(QChar(0x00E9)), {"&eacute;"}},
        {QString(QChar(0x00C9)), {"&Eacute;"}},
        {QString(QChar(0x20AC)), {"&euro;"}},
        {QString(QChar(0x00A5)), {"&yen;"}},
        {QString(QChar(0x00A3)), {"&pound;"}},
        {QString(QChar(0x00BC)), {"&frac14;"}},
        {QString(QChar(0x00BD)), {"&frac12;"}},
        {QString(QChar(0x00BE)), {"&frac34;"}},
    }};
    return table;
}

} // namespace

bool isRefusedSelection(const QString &s)
{
    return isRefusedCopy(s) || s == u"<" || s == u">";
}

bool isRefusedCopy(const QString &s)
{
    return s.isEmpty() || s == u" " || s == u"  " || s == u"   ";
}

bool isEmptyStory(const QString &s)
{
    return s.isEmpty() || s == u" " || s == u"  ";
}

bool Wrap(StoryBuffer &b, WrapCommand command, QString *selected)
{
    const Wrapping w = wrapping(command);
    const QString s = b.selectedStoryText();
    if (selected)
        *selected = s;
    // Attributes go on before the first insertion so tags and text alike take them, and come off
    // at the end so the text typed next does not.
    attributes(b, w, true);
    const bool refused = isRefusedSelection(s);
    if (refused) {
        // Replacing the selection with itself leaves the text as it was and the caret after it.
        b.replaceSelection(s);
    } else {
        // Example: Bold on "word" inserts "<B>" blue, "word" black and "</B>" blue, all bold, and
        // leaves black as the insertion colour.
        b.setSelectionColour(TagBlue);
        b.replaceSelection(w.open);
        b.setSelectionColour(TextBlack);
        b.replaceSelection(s);
        b.setSelectionColour(TagBlue);
        b.replaceSelection(w.close);
        b.setSelectionColour(TextBlack);
    }
    if (command == WrapCommand::Hyperlink)
        placeholderStep(b, QString::fromUtf16(HyperlinkMark));
    attributes(b, w, false);
    return !refused;
}

void Insert(StoryBuffer &b, InsertCommand command)
{
    switch (command) {
    case InsertCommand::Break:
    case InsertCommand::NewPara:
        // The tags go in without bold, italic or underline, whatever was set before.
        plain(b);
        b.setSelectionColour(TagBlue);
        b.replaceSelection(command == InsertCommand::Break ? QStringLiteral("<BR>\n") : QStringLiteral("\n<P>\n"));
        b.setSelectionColour(TextBlack);
        return;
    case InsertCommand::DoubleSpace:
        plain(b);
        // No colour is set, so the spacer takes the current insertion colour.
        b.replaceSelection(QStringLiteral("&nbsp;&nbsp;"));
        return;
    case InsertCommand::LeftWrap:
    case InsertCommand::RightWrap: {
        const bool left = command == InsertCommand::LeftWrap;
        const QString mark = QString::fromUtf16(left ? LeftWrapMark : RightWrapMark);
        b.setSelectionColour(TagBlue);
        // The mark sits right after WIDTH=, so deleting it leaves the caret just before the 150 of
        // the width.
        b.replaceSelection(QStringLiteral("<IMG SRC=\"clear.gif\" WIDTH=") + mark + QStringLiteral("150 HEIGHT=150 ALIGN=")
                     + (left ? QStringLiteral("LEFT>") : QStringLiteral("RIGHT>")));
        placeholderStep(b, mark);
        b.setSelectionColour(TextBlack);
        return;
    }
    }
}

void InsertSymbol(StoryBuffer &b, int i)
{
    if (i < 0 || i >= SymbolCount)
        return;
    const Symbol &s = symbols()[size_t(i)];
    // Black first, so a single-part symbol is never inserted blue.
    b.setSelectionColour(TextBlack);
    plain(b);
    if (s.parts[1].isEmpty()) {
        b.replaceSelection(s.parts[0]);
        return;
    }
    b.setSelectionColour(TagBlue);
    b.replaceSelection(s.parts[0]);
    b.setSelectionColour(TextBlack);
    b.replaceSelection(s.parts[1]);
    b.setSelectionColour(TagBlue);
    b.replaceSelection(s.parts[2]);
    b.setSelectionColour(TextBlack);
}

QString symbolCharacter(int i)
{
    return i >= 0 && i < SymbolCount ? symbols()[size_t(i)].shown : QString();
}

QString symbolText(int i)
{
    if (i < 0 || i >= SymbolCount)
        return {};
    const Symbol &s = symbols()[size_t(i)];
    return s.parts[0] + s.parts[1] + s.parts[2];
}

void applyTypingRule(StoryBuffer &b)
{
    b.setSelectionColour(TextBlack);
    b.setSelectionBold(false);
    b.setSelectionItalic(false);
}

bool DoFind(StoryBuffer &b, const QString &what)
{
    // The search always starts at index 0, whatever the caret position.
    return b.findText(what, 0, Qt::CaseInsensitive) >= 0;
}

} // namespace velmora
