#pragma once

// Base of every window of the program: a child window of the main window's
// workspace that sees the keys F1 and F12 (and F11 in the story editor)
// before any of its controls. Positions and sizes are given in twips, relative
// to the main window's client area, as the program's window layouts are.
//
// Life cycle. A window is loaded when it is created: its constructor builds
// the controls in their design state and runs the window's load steps. It is
// unloaded by every way of closing it (its own button, its close box, Ctrl+W,
// its system menu, another window calling close(), the program ending): the
// window's unloadSteps() run once, the menu command it disabled is enabled
// again, and the window is destroyed. MainWindow::childWindow<T>() creates a fresh one
// on the next use, so a window always comes back whole. Hiding a window is not
// unloading it: a hidden window keeps its state.

#include <QMdiSubWindow>

class QMdiArea;

namespace velmora {

class WindowContext;

// A control's place and size laid out in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);

// Virtual key codes the windows' key handlers receive.
inline constexpr int KeyF1 = 112;
inline constexpr int KeyF11 = 122;
inline constexpr int KeyF12 = 123;

class ChildWindow : public QMdiSubWindow
{
    Q_OBJECT
public:
    enum class Frame {
        FixedSingle,          // caption bar with a close box, not resizable
        FixedSingleNoClose,   // caption bar without a close box
        None,                 // no border, no caption bar
        Thin,                 // a one-pixel border, no caption bar
    };

    ChildWindow(WindowContext &ctx, const QString &objectName, Frame frame);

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

    // True once the window has been unloaded; it is about to be destroyed and
    // MainWindow::childWindow<T>() will create a new one.
    bool isUnloaded() const { return m_unloaded; }

    // The menu command that opened this window: disabled now, enabled again
    // when the window unloads.
    void disableMenuItemWhileLoaded(const QString &menuItemName);

protected:
    // The window's own unload steps, run once by every way of closing it.
    virtual void unloadSteps() {}

    void closeEvent(QCloseEvent *event) override;

    WindowContext &m_ctx;

private:
    QWidget *m_content;
    QString m_menuItem;
    bool m_unloaded = false;
};

} // namespace velmora
