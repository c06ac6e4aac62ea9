#include "ui/panels/ImageLinkField.h"

#include "core/rules/ImageBoxRules.h"

#include <QKeyEvent>

namespace velmora {

ImageLinkField::ImageLinkField(std::function<void()> beep, QWidget *parent)
    : QLineEdit(parent), m_beep(std::move(beep))
{
    setMaxLength(200);
    // Typed keys are refused in keyPressEvent; this catches paste, drop and
    // input methods, which edit the text without a key of their own.
    connect(this, &QLineEdit::textEdited, this, &ImageLinkField::dropRefused);
}

void ImageLinkField::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() == 1 && refusedInLink(typed.front())) {
        m_beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ImageLinkField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

void ImageLinkField::dropRefused()
{
    const QString edited = text();
    const QString kept = linkWithoutRefused(edited);
    if (kept == edited)
        return;
    // The cursor stays after the same kept characters.
    const int cursor = int(linkWithoutRefused(edited.left(cursorPosition())).size());
    setText(kept);
    setCursorPosition(cursor);
}

} // namespace velmora
