#pragma once

// The question asked before the selected box is deleted: "Delete Text Box "
// for a text box, "Delete Image" for an image box. Yes takes the box off the
// page and gives its slot the values of an unused one; Cancel changes nothing.
// The two questions are separate windows (each has its own object name and
// may be loaded on its own), so each kind is a type of its own for the window
// registry: DeleteTextBoxPrompt and DeleteImageBoxPrompt.

#include "ui/shell/ChildWindow.h"
#include "ui/shell/WindowContext.h"

class QLabel;
class QPushButton;

namespace velmora {

class DeleteBoxPrompt : public ChildWindow
{
    Q_OBJECT
public:
    // Placed relative to the canvas, the other delete question and the global
    // move closed, shown in front.
    void open();
    // "&Yes": deletes the selected box when it is of this prompt's kind.
    void deleteSelectedBox();

    BoxKind kind() const { return m_kind; }

protected:
    DeleteBoxPrompt(WindowContext &ctx, BoxKind kind);

private:
    // "LabelDelete" or "LabelImageDelete".
    QLabel *question;
    QPushButton *CmdYes;
    QPushButton *CmdCancel;

    void deleteTextBox();
    void deleteImageBox();
    void unloadOtherPrompt();

    const BoxKind m_kind;
};

template <BoxKind Kind>
class DeleteBoxPromptFor final : public DeleteBoxPrompt
{
public:
    explicit DeleteBoxPromptFor(WindowContext &ctx) : DeleteBoxPrompt(ctx, Kind) {}
};

using DeleteTextBoxPrompt = DeleteBoxPromptFor<BoxKind::Text>;
using DeleteImageBoxPrompt = DeleteBoxPromptFor<BoxKind::Image>;

} // namespace velmora
