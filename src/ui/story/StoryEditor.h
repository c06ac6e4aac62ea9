#pragma once

// The story editor: the window in which the story of a text box is written.
// One editing area, a find box, clipboard buttons and four rows of command
// buttons along the bottom that wrap the selection in tags or insert
// fragments; Place Text puts the text into the selected box. The commands are
// the story markup operations, run on the editing area's own document. While
// the editing area or the find box has the focus the preview timer stands
// still, so no preview rebuild interrupts the typing.

#include "ui/shell/ChildWindow.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace velmora {

class RichTextBox;
class StoryBuffer;
enum class WrapCommand;
enum class InsertCommand;

class StoryEditor : public ChildWindow
{
    Q_OBJECT
public:
    explicit StoryEditor(WindowContext &ctx);

    // The Story Editor menu command: the window with its current text.
    void openFromMenu();
    // A box's story loaded into the editor (the canvas's double click): the
    // caption says so, the window comes in front of the text panel and the
    // tags are coloured.
    void openOnStory(const QString &storyTemp);
    // The text panel's content label: the selected text box's story, unless
    // it is empty or one or two blanks; then the text as it was.
    void openFromContentLabel();

    // Recolours the tags without moving the caret.
    void colourTags();

    bool keyDown(int keyCode) override;

    // The selection the last formatting command started from.
    QString FVar;

    // The text being edited, and the editor's text replaced (formatting
    // starts plain), for the page reset and the recovery copy.
    QString storyText() const;
    void setStoryText(const QString &text);

protected:
    void unloadSteps() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *CmdCut, *CmdCopy, *CmdPaste, *CmdFind;
    QLineEdit *Text1;
    RichTextBox *RichTextBox1;
    QPushButton *CmdBold, *CmdItalic, *CmdboldItalic, *CmdUnderline, *CmdBreak, *CmdPara;
    QPushButton *CmdLeftWrap, *CmdrightWrap, *CmdDblSpace, *CmdSubscript, *CmdSuperscript;
    std::array<QPushButton *, 14> CmdSymbol{};
    QPushButton *CmdLink, *CmdSubHead, *CmdPlace, *CmdClose;

    void buildControls();
    void connectHandlers();
    void layoutControls(int width, int height);
    void wrap(WrapCommand command);
    void insert(InsertCommand command);
    void insertSymbol(int i);
    void cut();
    void copy();
    void paste();
    void find();
    void place();
    // The message window, freshly loaded: its default notice, or the given one.
    void notice(const QString &caption = {}, const QString &text = {});
    void holdPreviewTimer(bool hold);

    bool m_timerHeld = false;
};

} // namespace velmora
