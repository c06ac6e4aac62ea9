#pragma once

// The reset that New and Open give the document before it is replaced: the
// property windows put away, every slot back to its reset value, every box
// parked off the page, the text panel neutral.

namespace velmora {

class MainWindow;

void resetForNewPage(MainWindow &mdi);

} // namespace velmora
