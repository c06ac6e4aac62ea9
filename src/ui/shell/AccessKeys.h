#pragma once

// Access keys (Alt+letter) for the whole program. Qt gives every "&" caption
// a shortcut of its own in the main window; a letter used by a window's
// control and by a menu command would then be ambiguous and neither would
// run. Instead the program settles every Alt+letter itself:
// - the front child window's own controls win: one control with the letter is
//   worked (a button clicked, a check box or option button clicked, a
//   label's partner focused); several are focused in turn;
// - otherwise the menu bar: one command with the letter runs; several are
//   highlighted in turn and Enter runs the highlighted one, as desktop menus do.

#include <QChar>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenuBar;
class QWidget;

namespace velmora {

// The access key letter of a caption ("Sav&e HTML" -> 'e'), or a null QChar.
QChar accessKeyOf(const QString &caption);

class AccessKeys
{
public:
    explicit AccessKeys(QMenuBar *menuBar) : m_menuBar(menuBar) {}

    // The letter an Alt+key press stands for, or a null QChar.
    static QChar letterOf(const QKeyEvent *key);

    // Works the access key in `window` (the front child window's client area,
    // or null), else on the menu bar. True when something took the key.
    bool press(QChar letter, QWidget *window);

    // While menu commands sharing a letter are highlighted: Enter runs the
    // highlighted one, Escape ends the highlight. True when the key was taken.
    bool highlightKey(const QKeyEvent *key);
    void endHighlight();
    // A mouse press anywhere ends the highlight (the menu bar drops its own).
    void mousePressed();
    QAction *highlighted() const { return m_highlighted; }

private:
    bool pressInWindow(QChar letter, QWidget *window);
    bool pressOnMenuBar(QChar letter);

    QMenuBar *m_menuBar;
    QPointer<QAction> m_highlighted;
};

} // namespace velmora
