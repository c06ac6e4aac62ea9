#pragma once

// A window's control found by its object name, as a user's script would name
// it; the windows keep their controls private.

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace velmora {

template <class T = QWidget>
T *control(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("No control %s in window %s", name, qPrintable(window->objectName()));
    return found;
}

template <class T = QWidget>
T *control(const QWidget &window, const char *name)
{
    return control<T>(&window, name);
}

} // namespace velmora
