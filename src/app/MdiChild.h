#pragma once

// Base of every window of the program: a child window of the main window's
// workspace that sees the keys F1 and F12 (and F11 in the story editor)
// before any of its controls. Positions and sizes are given in twips, relative
// to the main window's client area, as the program's window layouts are.

#include <QMdiSubWindow>

class QMdiArea;

namespace velmora {

class frmMDI;

// A control's place and size laid out in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);

// Virtual key codes the windows' key handlers receive.
inline constexpr int KeyF1 = 112;
inline constexpr int KeyF11 = 122;
inline constexpr int KeyF12 = 123;

class MdiChild : public QMdiSubWindow
{
    Q_OBJECT
public:
    enum class Frame {
        FixedSingle,          // caption bar with a close box, not resizable
        FixedSingleNoClose,   // caption bar without a close box
        None,                 // no border, no caption bar
        Thin,                 // a one-pixel border, no caption bar
    };

    MdiChild(frmMDI &mdi, const QString &objectName, Frame frame);

    // The window's key handler, run once per key press whichever control has
    // the focus. Returns true when it handled the key. F1 opens the help page
    // and F12 writes and opens the page in every window.
    virtual bool keyDown(int keyCode);

    // Window geometry in twips of the main window's client area.
    void moveTwips(int leftTwips, int topTwips);
    // The client area's size; the window's frame comes on top.
    void setFixedSizeTwips(int widthTwips, int heightTwips);
    int leftTwips() const;
    int topTwips() const;
    int widthTwips() const;
    int heightTwips() const;

    // The content widget that holds the window's controls.
    QWidget *content() const { return m_content; }

    // Shows the window and brings it to the front of the other child windows.
    void showInFront();

protected:
    frmMDI &m_mdi;

private:
    QWidget *m_content;
};

} // namespace velmora
