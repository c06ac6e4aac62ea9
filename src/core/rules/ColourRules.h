#pragma once

// Rules of the page-level settings that need no window: the page colour's
// hexadecimal text, what the title box shows, and the characters a title or a
// background picture path may not hold.

#include <QString>

namespace velmora {

// Red, green and blue as two upper-case hexadecimal digits each: 255, 5, 0
// is "FF0500".
QString hexColourText(int red, int green, int blue);

// What the title box shows for a stored title: the page's default title and a
// title of one to three blanks show as an empty box, so that they are not
// edited by accident.
QString titleShownInBox(const QString &storedTitle);

// A double quote would end the HTML attribute and the project record's text
// it is written into.
inline bool holdsDoubleQuote(const QString &text) { return text.contains(u'"'); }
QString withoutDoubleQuotes(QString text);

} // namespace velmora
