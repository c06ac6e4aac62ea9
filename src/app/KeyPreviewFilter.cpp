#include "app/KeyPreviewFilter.h"

#include "app/MdiChild.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>

namespace velmora {

namespace {

int keyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_F1: return KeyF1;
    case Qt::Key_F11: return KeyF11;
    case Qt::Key_F12: return KeyF12;
    default: return 0;
    }
}

MdiChild *owningWindow(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *child = qobject_cast<MdiChild *>(w))
            return child;
    return nullptr;
}

bool belongsToProgramWindows(QWidget *w, QWidget *mainWindow)
{
    for (; w; w = w->parentWidget()) {
        if (w == mainWindow)
            return true;
        if (qobject_cast<QDialog *>(w))
            return false;
    }
    return false;
}

} // namespace

KeyPreviewFilter::KeyPreviewFilter(QMdiArea *workspace, QObject *parent)
    : QObject(parent), m_workspace(workspace)
{
}

bool KeyPreviewFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const int code = keyCodeOf(key->key());
    if (code == 0 || key->isAutoRepeat())
        return false;
    // Only keys meant for the main window, its child windows or their
    // pop-ups; a dialog (a message box, a file dialog) keeps its own keys.
    if (!belongsToProgramWindows(qobject_cast<QWidget *>(watched), m_workspace->window()))
        return false;
    MdiChild *window = owningWindow(QApplication::focusWidget());
    if (!window || window->window() != m_workspace->window())
        window = qobject_cast<MdiChild *>(m_workspace->activeSubWindow());
    // The filter sees a key once for each widget it travels up through;
    // handling it consumes it, so the handler runs once per press.
    return window && window->keyDown(code);
}

} // namespace velmora
