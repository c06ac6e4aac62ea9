#pragma once

// "Delete Image": asks whether to delete the selected image box. Yes takes
// the box off the page and gives its slot the default values; Cancel
// changes nothing.

#include "ui/shell/ChildWindow.h"

class QLabel;
class QPushButton;

namespace velmora {

class FrmImageDelete : public ChildWindow
{
    Q_OBJECT
public:
    explicit FrmImageDelete(WindowContext &ctx);

    // Load: placed by the canvas, the text box's delete question closed, shown.
    void open();
    // "&Yes".
    void deleteSelectedImage();

    QLabel *LabelImageDelete;
    QPushButton *CmdYes;
    QPushButton *CmdCancel;
};

} // namespace velmora
