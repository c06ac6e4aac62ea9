#pragma once

// What follows a successful read of a project file: the stories in their
// display form, the page colour, every box in use placed on the canvas with
// its picture, text box 1 selected and both panels filled from the document.

namespace velmora {

class PageDocument;
class MainWindow;

// StoryTemp<n> from Story<n> for every text slot: the bars the file holds
// become double quotes again.
void rebuildEditorStories(PageDocument &doc);

// True when every text box in use has position and size texts that read as
// numbers; a file without that cannot be laid out and counts as damaged.
bool textBoxesPlaceable(const PageDocument &doc);

// Places every box in use on the canvas at its stored position and size,
// loads the image boxes' pictures and selects text box 1. A picture that
// cannot be loaded leaves only that box without its picture.
void placeWindowsAfterOpen(MainWindow &mdi);

// The whole refresh, in its order. The caller has checked textBoxesPlaceable.
void refreshAfterOpen(MainWindow &mdi);

} // namespace velmora
