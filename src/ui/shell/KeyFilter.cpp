#include "ui/shell/KeyFilter.h"

#include "ui/shell/ChildWindow.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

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

ChildWindow *owningWindow(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *child = qobject_cast<ChildWindow *>(w))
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

bool usable(const ChildWindow *w) { return w && w->isVisible() && !w->isUnloaded(); }

// The menu command an undo or redo key stands for, or nothing.
QString undoCommandOf(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Z && mods == Qt::ControlModifier)
        return QStringLiteral("Undo");
    if ((key->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier))
        || (key->key() == Qt::Key_Y && mods == Qt::ControlModifier))
        return QStringLiteral("Redo");
    return {};
}

// A field the user types into, which undoes its own typing.
bool isTextField(const QWidget *w)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox *>(w) != nullptr;
}

} // namespace

KeyFilter::KeyFilter(QMdiArea *workspace, QMenuBar *menuBar, QObject *parent)
    : QObject(parent), m_workspace(workspace), m_menuBar(menuBar), m_accessKeys(menuBar)
{
}

bool KeyFilter::runUndoCommand(const QKeyEvent *key)
{
    const QString command = undoCommandOf(key);
    if (command.isEmpty() || isTextField(QApplication::focusWidget()))
        return false;
    for (QAction *action : m_menuBar->actions())
        if (action->objectName() == command && action->isEnabled())
            action->trigger();
    // With nothing to undo or redo the key is spent all the same.
    return true;
}

ChildWindow *KeyFilter::frontWindow() const
{
    ChildWindow *window = owningWindow(QApplication::focusWidget());
    if (usable(window) && window->window() == m_workspace->window())
        return window;
    window = qobject_cast<ChildWindow *>(m_workspace->activeSubWindow());
    return usable(window) ? window : nullptr;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        m_accessKeys.mousePressed();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    // Only keys meant for the main window, its child windows or their
    // pop-ups; a dialog (a message box, a file dialog) keeps its own keys.
    if (!belongsToProgramWindows(qobject_cast<QWidget *>(watched), m_workspace->window()))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QChar letter = AccessKeys::letterOf(key);
    if (type == QEvent::ShortcutOverride) {
        // Claim every Alt+letter, so that Qt's own shortcut handling never
        // sees two candidates; the press that follows is settled below.
        if (!letter.isNull())
            event->accept();
        return false;
    }
    // The filter sees a key once for each widget it travels up through;
    // handling it consumes it, so each press is handled once.
    if (!letter.isNull()) {
        ChildWindow *window = frontWindow();
        return m_accessKeys.press(letter, window ? window->content() : nullptr);
    }
    if (m_accessKeys.highlightKey(key))
        return true;
    if (runUndoCommand(key))
        return true;
    const int code = keyCodeOf(key->key());
    if (code == 0 || key->isAutoRepeat())
        return false;
    ChildWindow *window = frontWindow();
    if (!window) {
        // No child window in front: the canvas, which every run has, answers.
        for (QMdiSubWindow *child : m_workspace->subWindowList())
            if (child->objectName() == QStringLiteral("FrmCanvas"))
                window = qobject_cast<ChildWindow *>(child);
    }
    return window && window->keyDown(code);
}

} // namespace velmora
