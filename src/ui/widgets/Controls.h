#pragma once

// Building a window's controls: each gets the name the program knows it by
// (its object name) and the place its layout gives it.

#include "ui/widgets/HScrollBar.h"

#include <QLabel>
#include <QRect>
#include <QString>

#include <utility>

namespace velmora {

template <typename W, typename... Args>
W *makeControl(const QString &name, QWidget *parent, QRect geometry, Args &&...args)
{
    W *w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

inline QLabel *makeLabel(const QString &name, const QString &caption, QWidget *parent, QRect geometry)
{
    return makeControl<QLabel>(name, parent, geometry, caption);
}

// A value scroll bar with its range, its large step and its value.
inline HScrollBar *makeScrollBar(const QString &name, QWidget *parent, QRect geometry, int min, int max,
                                 int largeStep, int value = 0)
{
    auto *bar = makeControl<HScrollBar>(name, parent, geometry);
    bar->setRange(min, max);
    bar->setPageStep(largeStep);
    bar->setValue(value);
    return bar;
}

} // namespace velmora
