#pragma once

// "Save Previous File?": raised by New and Open when the page holds boxes.
// Yes saves the project first, No does not; either way the document is then
// reset, and for Open the open flow follows. The window's close box leaves
// without a decision. It is not modal: the menus stay usable, apart from
// New, which it disables while it is loaded.

#include "ui/shell/DialogRequest.h"
#include "ui/shell/ChildWindow.h"

class QLabel;
class QPushButton;

namespace velmora {

class SavePreviousPrompt : public ChildWindow
{
    Q_OBJECT
public:
    explicit SavePreviousPrompt(WindowContext &ctx);

    // Shows the prompt for the current project name. fileToOpen is the file
    // the Open that raised it will read instead of asking (empty: ask).
    void ask(const QString &fileToOpen = {});

private:
    QLabel *LblNewSave;
    QPushButton *CmdYes;
    QPushButton *CmdNo;
    DialogRequest m_saveDialog;

    void yes();
    void no();
    // After the decision: the document reset, then New's fresh page or Open's flow.
    void resetAndGoOn();

    QString m_fileToOpen;
};

} // namespace velmora
