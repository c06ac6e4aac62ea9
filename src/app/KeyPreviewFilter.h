#pragma once

// Lets every window of the program see its keys before its controls: one
// application-wide filter finds the window that owns the focus (or, with no
// focus, the active child window) and runs that window's key handler once per
// key press. Per-window shortcuts would miss presses made while a pop-up is
// open or while no control has the focus.

#include <QObject>

class QMdiArea;

namespace velmora {

class KeyPreviewFilter : public QObject
{
    Q_OBJECT
public:
    KeyPreviewFilter(QMdiArea *workspace, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMdiArea *m_workspace;
};

} // namespace velmora
