#pragma once

// Tag colouring: recolours a whole story, tags blue and text black, without
// changing a character. It runs two passes, one from every "<" and one from
// every ">", and then blackens the first character when it is not a "<".
// Text before the first ">" that lies in no tag (apart from the first
// character) is reached by neither pass and keeps the colour it had.

#include <QString>

#include <vector>

namespace velmora {

class StoryBuffer;

enum class TagColour : char { Keep, Blue, Black };

// The colour each character of `text` gets.
std::vector<TagColour> tagColours(const QString &text);

// Colours the buffer by tagColours, puts the caret back where it was (the
// selection becomes a caret at its start) and leaves black for insertion.
void colourTags(StoryBuffer &buffer);

} // namespace velmora
