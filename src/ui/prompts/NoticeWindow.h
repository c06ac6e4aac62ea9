#pragma once

// The small notice window of the story editor ("  No Text Selected",
// "You must select some text."). Callers may change the caption and the text
// before showing it.

#include "ui/shell/ChildWindow.h"

class QLabel;
class QPushButton;

namespace velmora {

class NoticeWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit NoticeWindow(WindowContext &ctx);

    QLabel *LblMsg() const { return m_text; }
    QPushButton *CmdOK() const { return m_ok; }

    // Places the window just right of the story editor and shows it.
    // `editorRight` is the story editor's left plus its width, in twips.
    void open(int editorRightTwips);

private:
    QLabel *m_text;
    QPushButton *m_ok;
};

} // namespace velmora
