#pragma once

// A filled rectangle that shows a colour next to its colour button.

#include <QWidget>

namespace velmora {

class ColourSwatch : public QWidget
{
    Q_OBJECT
public:
    ColourSwatch(const QString &objectName, QWidget *parent);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

} // namespace velmora
