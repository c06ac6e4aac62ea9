#pragma once

// The image panel's hyperlink field. A double quote or a blank would break
// the project record and the page's HREF: a typed one is refused with a
// beep, and pasted or dropped text arrives without them.

#include <QLineEdit>

#include <functional>

namespace velmora {

class ImageLinkField : public QLineEdit
{
    Q_OBJECT
public:
    ImageLinkField(std::function<void()> beep, QWidget *parent);

signals:
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void dropRefused();

    std::function<void()> m_beep;
};

} // namespace velmora
