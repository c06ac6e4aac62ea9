#pragma once

// "Delete Text Box ": asks whether to delete the selected text box. Yes parks
// the box off the page and resets its slot; Cancel changes nothing.

#include "ui/shell/ChildWindow.h"

class QLabel;
class QPushButton;

namespace velmora {

class FrmBoxDelete : public ChildWindow
{
    Q_OBJECT
public:
    explicit FrmBoxDelete(WindowContext &ctx);

    // Load: places the window relative to the canvas and shows it.
    void open();
    // The deletion of the selected text box.
    void deleteSelectedBox();

    QLabel *LabelDelete;
    QPushButton *CmdYes;
    QPushButton *CmdCancel;
};

} // namespace velmora
