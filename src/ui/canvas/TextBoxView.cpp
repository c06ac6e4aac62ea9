#include "ui/canvas/TextBoxView.h"

#include <QPainter>
#include <QPaintEvent>

#include <cmath>

namespace velmora {

namespace {
const QColor GuideGrey(150, 150, 150);
}

TextBoxView::TextBoxView(int slot, QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("TextBoxView%1").arg(slot));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TextBoxView::draw(const TextBoxInput &input)
{
    if (m_drawn && input == m_input)
        return false;
    m_input = input;
    m_picture = renderTextBox(input);
    m_drawn = true;
    resize(int(std::ceil(m_picture.size.width() - 0.01)), int(std::ceil(m_picture.size.height() - 0.01)));
    update();
    return true;
}

void TextBoxView::forget()
{
    m_input = {};
    m_picture = {};
    m_drawn = false;
}

void TextBoxView::paintEvent(QPaintEvent *event)
{
    if (m_picture.image.isNull())
        return;
    QPainter p(this);
    p.setClipRegion(event->region());
    p.drawImage(QPointF(0, 0), m_picture.image);
    // A box without a border of its own still shows where it stands, with a
    // guide that the page does not have.
    if (m_input.style.borderPx <= 0) {
        p.setPen(QPen(GuideGrey, 1, Qt::DotLine));
        p.drawRect(m_picture.borderBox.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

} // namespace velmora
