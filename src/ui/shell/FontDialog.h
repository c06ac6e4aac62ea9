#pragma once

// The font dialog behind DialogRequest::ShowFont, made of Qt's QFontDialog.

class QWidget;

namespace velmora {

class DialogRequest;

// Shows the dialog on the dialog object's font (fontFamily, fontSize, bold,
// italic) and, when the user presses OK, puts the choice there; false when
// the user cancelled. The face shown is always the one that matches the bold
// and italic asked for (the regular face unless one is set), also after the
// user moves to another family. A family that is not installed is shown as
// the family the system draws in its place; if the user leaves the family
// alone (OK at once, or only another size), OK keeps the stored family name
// instead of that stand-in.
bool runFontDialog(QWidget *parent, DialogRequest &dialog);

} // namespace velmora
