#pragma once

// Place Text: the edited story goes into the selected text box. Each text
// slot keeps its story twice: StoryTemp<n>, the HTML that the page and the
// panel show, and Story<n>, the form written into the project file, whose
// text fields are delimited by double quotes, so there every double quote is
// a bar. A bar the user typed is kept as the character reference "&#124;",
// so that reading the bars back as quotes gives the story as it was placed.

#include <QString>

namespace velmora {

class PageDocument;

enum class PlaceResult { NoBox, Placed, ImageBox };

// The story to place: the selection, unless it is empty or one or two
// blanks; then the whole text.
QString storyToPlace(const QString &selected, const QString &whole);

// Places `story` into the selected box `slot`: for a text slot n sets
// StoryTemp<n> and Story<n>. Nothing is placed with no box selected (0) or an
// image box selected.
PlaceResult PlaceText(PageDocument &doc, int slot, const QString &story);

// StoryTemp<n> := Story<n>; then every double quote of Story<n> becomes a bar.
void storeStoryWithBars(PageDocument &doc, int n);

// The displayed form of a stored story (after a project is read): every bar
// becomes a double quote.
QString displayedStory(const QString &stored);

// The text the story editor shows for a placed story: a typed bar, kept as
// "&#124;", is a bar again, so placing it once more stores the same story.
QString storyForEditor(const QString &storyTemp);

} // namespace velmora
