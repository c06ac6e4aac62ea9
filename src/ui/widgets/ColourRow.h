#pragma once

// One row of a colour mixer (the colour mixer and the link style window): a
// frame in the row's colour around a 0..255 scroll bar, and the value label
// beside it. Laid out in twips from the row's top and the frame's width.

#include "ui/widgets/Controls.h"
#include "ui/shell/ChildWindow.h"

#include <QFrame>

namespace velmora {

struct ColourRow {
    QFrame *shape;
    HScrollBar *bar;
    QLabel *value;
};

inline ColourRow makeColourRow(QWidget *parent, int topTwips, int frameWidthTwips, int valueWidthTwips,
                               const QString &shapeName, const QString &barName, const QString &valueName,
                               const QString &colour)
{
    ColourRow row;
    row.shape = makeControl<QFrame>(shapeName, parent, twipsRect(120, topTwips, frameWidthTwips, 375));
    row.shape->setStyleSheet(QStringLiteral("QFrame#%1 { border: 2px solid %2; }").arg(shapeName, colour));
    row.bar = makeScrollBar(barName, parent, twipsRect(165, topTwips + 60, frameWidthTwips - 90, 255), 0, 255, 25);
    row.value = makeControl<QLabel>(valueName, parent,
                                    twipsRect(120 + frameWidthTwips + 120, topTwips + 60, valueWidthTwips, 255),
                                    QStringLiteral("0"));
    return row;
}

} // namespace velmora
