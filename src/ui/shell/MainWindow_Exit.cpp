// The exit prompt: closing the main window with boxes on the page asks
// whether to save the project first.

#include "ui/shell/DialogRequest.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/FileCommands.h"
#include "core/document/PageDocument.h"

namespace velmora {

bool MainWindow::exitPrompt()
{
    closePreview();
    if (!pageHoldsContent(*this))
        return true;
    switch (m_services.messageBox(this, savePromptText(m_session), m_session.SaveFileName, MsgIcon::Warning,
                                  MsgButtons::YesNoCancel)) {
    case MsgAnswer::No:
        return true;
    case MsgAnswer::Yes: {
        DialogRequest fileDialog(m_services, this);
        setProjectSaveDialog(fileDialog, m_session.SaveFileName, DialogRequest::PathMustExist);
        // Saved, the program closes the ordinary way, settings included: the
        // background picture, the guides and the last file names live only
        // there. A cancel or a failed save keeps the program running.
        return fileDialog.chooseFileToSave() && velmora::saveProjectAs(*this, fileDialog.fileName);
    }
    default:
        return false;
    }
}

} // namespace velmora
