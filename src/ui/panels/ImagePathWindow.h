#pragma once

// "Edit Image Path": the selected image box's file path as plain text, for
// instance to give the page a relative path. Apply stores it for the box
// without loading the file again.

#include "ui/shell/ChildWindow.h"

class QLineEdit;
class QPushButton;

namespace velmora {

class ImagePathWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit ImagePathWindow(WindowContext &ctx);

    // Shows the path to edit, with the window in front at the given twips and
    // the focus in the path.
    void open(const QString &path, int leftTwips, int topTwips);

private:
    // "&Apply and Close".
    void apply();

    // Controls, by their names.
    QLineEdit *TextImagePath;
    QPushButton *CmdApply, *CmdCancel;
};

} // namespace velmora
