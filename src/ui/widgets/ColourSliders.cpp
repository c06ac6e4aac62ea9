/*
 * Builds the three red, green and blue rows of frame, scroll bar and value label directly on the
 * given window, stacking them 480 twips apart from the layout's top. Both valueChanged and
 * sliderMoved of each bar refresh all three labels and then emit moved(), so listeners hear of
 * drags as well as finished changes. colour() and the labels read the thumbs' positions, and
 * setColour goes through setValue, so a change from code reaches listeners by the same signals as
 * the user's.
 */
#include "ui/widgets/ColourSliders.h"

#include "ui/shell/ChildWindow.h"
#include "ui/widgets/Controls.h"

#include <QFrame>
#include <QLabel>

namespace velmora {

namespace {

// Each row's frame colour; green is darkened so that its frame reads on grey.
const char *const RowColours[3] = {"red", "rgb(0,192,0)", "blue"};
// A frame is 375 twips tall, so with a top of 600 the rows start at 600, 1080 and 1560.
constexpr int RowPitchTwips = 480;

} // namespace

ColourSliders::ColourSliders(QWidget *window, Layout layout, const std::array<RowNames, 3> &names)
    : QObject(window)
{
    int top = layout.topTwips;
    for (int i = 0; i < 3; ++i) {
        const QString frameName = QString::fromLatin1(names[i].frame);
        Row &row = m_rows[i];
        // The bar sits 45 twips inside the frame on each side and 60 twips below its top; a
        // 3000-twip frame gives a 2910-twip bar, and the value label starts 120 twips right of the
        // frame.
        row.frame = makeControl<QFrame>(frameName, window, twipsRect(120, top, layout.frameWidthTwips, 375));
        row.frame->setStyleSheet(
            QStringLiteral("QFrame#%1 { border: 2px solid %2; }").arg(frameName, QString::fromLatin1(RowColours[i])));
        row.bar = makeScrollBar(QString::fromLatin1(names[i].bar), window,
                                twipsRect(165, top + 60, layout.frameWidthTwips - 90, 255), 0, 255, 25);
        row.value = makeLabel(QString::fromLatin1(names[i].value), QStringLiteral("0"), window,
                              twipsRect(120 + layout.frameWidthTwips + 120, top + 60, layout.valueWidthTwips, 255));
        // The bars do not track, so valueChanged comes only when a change is finished; sliderMoved
        // is what keeps the labels and listeners up to date during a drag.
        for (auto signal : {&QScrollBar::valueChanged, &QScrollBar::sliderMoved})
            connect(row.bar, signal, this, [this] {
                showValues();
                emit moved();
            });
        top += RowPitchTwips;
    }
}

QColor ColourSliders::colour() const
{
    return QColor(m_rows[0].bar->sliderPosition(), m_rows[1].bar->sliderPosition(), m_rows[2].bar->sliderPosition());
}

void ColourSliders::setColour(int red, int green, int blue)
{
    // setValue keeps each value within 0..255, and every bar whose value changes signals on its
    // own, so moved() can fire up to three times with a partly updated colour in between.
    m_rows[0].bar->setValue(red);
    m_rows[1].bar->setValue(green);
    m_rows[2].bar->setValue(blue);
}

void ColourSliders::setEnabled(bool enabled)
{
    // The bars first: a bar that loses the focus hands it on to the next bar.
    for (const Row &row : m_rows)
        row.bar->setEnabled(enabled);
    for (const Row &row : m_rows)
        row.value->setEnabled(enabled);
}

void ColourSliders::showValues()
{
    const QColor mixed = colour();
    m_rows[0].value->setText(QString::number(mixed.red()));
    m_rows[1].value->setText(QString::number(mixed.green()));
    m_rows[2].value->setText(QString::number(mixed.blue()));
}

} // namespace velmora
