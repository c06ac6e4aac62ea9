#pragma once

// Lets every window of the program see its keys before its controls: one
// application-wide filter finds the window that owns the focus (or, with no
// focus, the active child window, or else the canvas) and runs that window's
// key handler once per key press. Per-window shortcuts would miss presses made
// while a pop-up is open or while no control has the focus. The same filter
// settles the access keys (Alt+letter) for the main window and its children,
// and runs the menu's Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, Ctrl+Y) from
// every window, except where a text field has the focus: a field keeps its
// own undo of what is typed in it.

#include "ui/shell/AccessKeys.h"

#include <QObject>

class QKeyEvent;
class QMdiArea;
class QMenuBar;

namespace velmora {

class ChildWindow;

class KeyFilter : public QObject
{
    Q_OBJECT
public:
    KeyFilter(QMdiArea *workspace, QMenuBar *menuBar, QObject *parent);

    // The child window the keyboard speaks to now: the one that owns the
    // focus, else the active one; null when none is.
    ChildWindow *frontWindow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Ctrl+Z and the redo keys run the menu command of that name.
    bool runUndoCommand(const QKeyEvent *key);

    QMdiArea *m_workspace;
    QMenuBar *m_menuBar;
    AccessKeys m_accessKeys;
};

} // namespace velmora
