#pragma once

// The story editor's commands on an editing buffer: wrapping the selection in
// tags, inserting breaks, spacers and symbols, the typing rule and Find.
// Tags go into the text as plain characters, shown blue; the rest is black.
// The commands never show anything themselves: a refused selection or a
// missed search is returned, and the window tells the user.

#include <QString>

namespace velmora {

class StoryBuffer;

enum class WrapCommand { Bold, Italic, BoldItalic, Underline, Subscript, Superscript, SubHeading, Hyperlink };
enum class InsertCommand { Break, NewPara, DoubleSpace, LeftWrap, RightWrap };

// Where the caret is left after an insertion; never left in the text.
inline constexpr auto HyperlinkMark = u"TcUlQaGdM";
inline constexpr auto LeftWrapMark = u"XcUlMaGdY";
inline constexpr auto RightWrapMark = u"GcUlMaGdU";

inline constexpr int SymbolCount = 14;

// Empty, one to three blanks, or a lone angle bracket: nothing to format.
bool isRefusedSelection(const QString &selected);
// Empty or one to three blanks: nothing worth copying.
bool isRefusedCopy(const QString &selected);
// Empty, one or two blanks: no story of its own (Place Text takes the whole text).
bool isEmptyStory(const QString &story);

// Wraps the selection in the command's tags, the caret after the closing tag
// (the Hyperlink leaves it where the target's name goes). Returns false for a
// refused selection: the text is unchanged, the caret after the selection.
// `selected` receives the selection as it was.
bool Wrap(StoryBuffer &buffer, WrapCommand command, QString *selected = nullptr);

// Replaces the selection, whatever it is, with the command's fragment.
void Insert(StoryBuffer &buffer, InsertCommand command);

// Symbol i (0 to 13) in place of the selection.
void InsertSymbol(StoryBuffer &buffer, int i);
// The character symbol i stands for, as its button shows it.
QString symbolCharacter(int i);
// What symbol i inserts, all parts joined.
QString symbolText(int i);

// Before each typed character: black, neither bold nor italic.
void applyTypingRule(StoryBuffer &buffer);

// Selects the first occurrence of `what` in the whole text, letter case not
// significant. Returns false when there is none.
bool DoFind(StoryBuffer &buffer, const QString &what);

} // namespace velmora
