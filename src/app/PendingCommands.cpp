// Menu commands whose windows are not part of the program yet. Each moves to
// the file of its own window when that window is built.

#include "app/frmMDI.h"

namespace velmora {

void frmMDI::NewCommand() {}
void frmMDI::OpenFileCommand() {}
void frmMDI::SaveFlow(int) {}
void frmMDI::GuidesCommand() {}
void frmMDI::StoryCommand() {}
void frmMDI::NewImageBox() {}
void frmMDI::GlobalMoveCommand() {}
void frmMDI::BackgroundCommand() {}
void frmMDI::TitleCommand() {}
void frmMDI::LinkStyleCommand() {}
void frmMDI::TextPreviewCommand() {}
bool frmMDI::ExitPrompt() { return true; }

} // namespace velmora
