// The Story command: the story editor on the selected text box's story.

#include "ui/shell/MainWindow.h"
#include "ui/story/StoryEditor.h"

namespace velmora {

void MainWindow::storyCommand() { childWindow<StoryEditor>().openFromMenu(); }

} // namespace velmora
