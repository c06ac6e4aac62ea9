/*
 * Settles Alt+letter presses. letterOf() turns a key event into a lower-case letter, and press()
 * offers it first to the front window's controls, then to the menu bar's top-level commands. When
 * several menu commands share the letter, the one shown is kept in m_highlighted. highlightKey(),
 * endHighlight() and mousePressed() end that state.
 */
#include "ui/shell/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

namespace velmora {

// Returns the character after the first single '&', lowered so that it compares with letterOf().
// "A&&B" gives a null QChar, "&&&x" gives 'x', and a trailing '&' gives null because the loop
// stops one character short of the end.
QChar accessKeyOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

QChar AccessKeys::letterOf(const QKeyEvent *key)
{
    // Keypad is masked so that Alt with a keypad digit counts. Any other modifier together with
    // Alt, such as Shift or Ctrl, gives null.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return {};
    const int k = key->key();
    // Qt's codes for A–Z and 0–9 are their ASCII codes, so QChar(k) is the character itself.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return QChar(k).toLower();
    return {};
}

namespace {

struct Target {
    QWidget *widget;  // what the letter reaches
    QWidget *focusTo; // what takes the focus
};

// A label without a buddy gives an empty caption, so its '&' never matches; types other than these
// three never match either.
QString captionOf(QWidget *w)
{
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->buddy() ? label->text() : QString();
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title();
    return {};
}

QWidget *focusTargetOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->buddy();
    if (qobject_cast<QGroupBox *>(w)) {
        // A group box passes the focus to its first visible, enabled and focusable descendant in
        // findChildren() order; when there is none it returns null, and the group is skipped.
        for (QWidget *child : w->findChildren<QWidget *>())
            if (child->isVisible() && child->isEnabled() && child->focusPolicy() != Qt::NoFocus)
                return child;
        return nullptr;
    }
    return w;
}

} // namespace

bool AccessKeys::press(QChar letter, QWidget *window)
{
    if (letter.isNull())
        return false;
    // A key taken by a control of the window also ends any menu highlight left over from before.
    if (window && pressInWindow(letter, window)) {
        endHighlight();
        return true;
    }
    return pressOnMenuBar(letter);
}

bool AccessKeys::pressInWindow(QChar letter, QWidget *window)
{
    QList<Target> targets;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || accessKeyOf(captionOf(w)) != letter)
            continue;
        if (QWidget *focus = focusTargetOf(w); focus && focus->isEnabled())
            targets.append(Target{w, focus});
    }
    if (targets.isEmpty())
        return false;
    // With a single match, buttons are focused and clicked, while labels and group boxes only move
    // the focus.
    if (targets.size() == 1) {
        const Target &t = targets.first();
        t.focusTo->setFocus(Qt::ShortcutFocusReason);
        if (auto *button = qobject_cast<QAbstractButton *>(t.widget))
            button->click();
        return true;
    }
    // Several controls share the letter: each press moves the focus on.
    QWidget *focus = QApplication::focusWidget();
    // When the focus is on none of the targets, next stays 0. With three targets and the focus on
    // the second, the third is focused; with the focus on the third, the first.
    qsizetype next = 0;
    for (qsizetype i = 0; i < targets.size(); ++i)
        if (targets[i].focusTo == focus)
            next = (i + 1) % targets.size();
    targets[next].focusTo->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool AccessKeys::pressOnMenuBar(QChar letter)
{
    QList<QAction *> commands;
    for (QAction *a : m_menuBar->actions())
        if (a->isVisible() && a->isEnabled() && accessKeyOf(a->text()) == letter)
            commands.append(a);
    // Zero or one match ends any running cycle before a single command is triggered.
    if (commands.size() <= 1)
        endHighlight();
    if (commands.isEmpty())
        return false;
    if (commands.size() == 1) {
        commands.first()->trigger();
        return true;
    }
    // The cycle is kept here: the menu bar itself may drop its highlight
    // when the Alt key is released.
    const qsizetype current = commands.indexOf(m_highlighted);
    m_highlighted = commands[(current + 1) % commands.size()];
    m_menuBar->setActiveAction(m_highlighted);
    return true;
}

bool AccessKeys::highlightKey(const QKeyEvent *key)
{
    if (!m_highlighted)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The command is copied first because endHighlight() clears m_highlighted.
        QAction *command = m_highlighted;
        endHighlight();
        command->trigger();
        return true;
    }
    case Qt::Key_Escape:
        endHighlight();
        return true;
    case Qt::Key_Alt:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    // Modifier keys pass through and keep the highlight, so pressing or releasing Alt does not end
    // the cycle.
    case Qt::Key_Meta:
        return false;
    default:
        // Any other key ends the highlight and does its own work.
        endHighlight();
        return false;
    }
}

void AccessKeys::endHighlight()
{
    // The menu bar's active action is cleared only while it is still the highlighted one, so a
    // menu the user opened another way is left alone.
    if (m_highlighted && m_menuBar->activeAction() == m_highlighted)
        m_menuBar->setActiveAction(nullptr);
    m_highlighted = nullptr;
}

void AccessKeys::mousePressed()
{
    // Only the pointer is forgotten; the menu bar is not touched.
    m_highlighted = nullptr;
}

} // namespace velmora
