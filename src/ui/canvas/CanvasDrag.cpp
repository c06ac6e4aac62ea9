#include "ui/canvas/CanvasDrag.h"

#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasOverlay.h"
#include "ui/shell/WindowContext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace velmora {

namespace {

Qt::CursorShape cursorFor(BoxHandle handle)
{
    switch (handle) {
    case BoxHandle::TopLeft:
    case BoxHandle::BottomRight: return Qt::SizeFDiagCursor;
    case BoxHandle::TopRight:
    case BoxHandle::BottomLeft: return Qt::SizeBDiagCursor;
    case BoxHandle::Top:
    case BoxHandle::Bottom: return Qt::SizeVerCursor;
    case BoxHandle::Left:
    case BoxHandle::Right: return Qt::SizeHorCursor;
    case BoxHandle::Body: break;
    }
    return Qt::SizeAllCursor;
}

std::optional<NudgeDirection> nudgeDirection(int key)
{
    switch (key) {
    case Qt::Key_Left: return NudgeDirection::Left;
    case Qt::Key_Right: return NudgeDirection::Right;
    case Qt::Key_Up: return NudgeDirection::Up;
    case Qt::Key_Down: return NudgeDirection::Down;
    default: return std::nullopt;
    }
}

// A handle is a little easier to hit than it is to see.
constexpr double HandleReach = CanvasOverlay::HandleSize + 2;

} // namespace

CanvasDrag::CanvasDrag(WindowContext &ctx, QWidget *canvasWindow, const std::array<CanvasImage *, 25> &boxes,
                       const std::array<CanvasImage *, 25> &corners)
    : QObject(canvasWindow), m_ctx(ctx), m_page(boxes[FirstTextSlot]->parentWidget()),
      m_overlay(new CanvasOverlay(m_page)), m_placement(ctx)
{
    setObjectName(QStringLiteral("CanvasDrag"));
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot) {
        for (CanvasImage *control : {boxes[slot], corners[slot]}) {
            m_slotOf.insert(control, slot);
            // For the handles' pointer shapes.
            control->setMouseTracking(true);
            control->installEventFilter(this);
        }
    }
    m_page->setMouseTracking(true);
    m_page->installEventFilter(this);
    canvasWindow->installEventFilter(this);
    // The handles follow the selection once whatever changed it has finished.
    m_handlesTimer.setSingleShot(true);
    m_handlesTimer.setInterval(0);
    connect(&m_handlesTimer, &QTimer::timeout, this, &CanvasDrag::showHandles);
    connect(&ctx.changes(), &PageChanges::changed, &m_handlesTimer, qOverload<>(&QTimer::start));
}

QPoint CanvasDrag::onPage(QPointF global) const { return m_page->mapFromGlobal(global.toPoint()); }

bool CanvasDrag::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // While a box is in hand, the program's mouse and Escape come here first
    // (the filter then watches the whole application), whichever widget they reach.
    if (m_state == State::Dragging || m_state == State::GivenUp) {
        if (type == QEvent::Hide && watched == m_pressed) {
            // The image panel hides and shows the box it moves. Hiding the
            // widget that took the press ends its hold on the pointer: from
            // then on the program's window delivers the drag's moves and
            // release to no widget, so they are taken where they arrive.
            m_holdLost = true;
            return false;
        }
        const bool arrives = watched->isWidgetType()
            || (m_holdLost && watched == m_page->window()->windowHandle()
                && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease));
        if (!arrives)
            return false;
        switch (type) {
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (m_state == State::Dragging) {
                if (mouse->buttons() & Qt::LeftButton)
                    follow(mouse->globalPosition(), mouse->modifiers());
                else
                    finish(); // the release went astray
            }
            event->accept();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                if (m_state == State::Dragging) {
                    follow(mouse->globalPosition(), mouse->modifiers());
                    finish();
                } else {
                    stopWatchingApplication();
                }
            }
            event->accept();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                if (type == QEvent::KeyPress && m_state == State::Dragging)
                    giveUp();
                return true;
            }
            if (key->key() == Qt::Key_Alt && m_state == State::Dragging)
                follow(m_pointer, type == QEvent::KeyPress ? m_modifiers | Qt::AltModifier
                                                           : m_modifiers & ~Qt::AltModifier);
            return false;
        }
        default:
            return false;
        }
    }
    switch (type) {
    case QEvent::MouseButtonPress:
        return pressed(watched, static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return moved(watched, static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return released(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        m_handlesTimer.start();
        return false;
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::Resize:
        if (watched == m_page)
            m_overlay->setGeometry(m_page->rect());
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        if (m_slotOf.contains(watched))
            m_handlesTimer.start();
        return false;
    default:
        return false;
    }
}

bool CanvasDrag::pressed(QObject *watched, QMouseEvent *event)
{
    // The same press again, on its way up from a box to the page.
    if (m_state == State::Pressed)
        return false;
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton)
        return false;
    // A handle of the selected box first, whatever lies under it; the
    // selection may have changed since the handles were last drawn.
    showHandles();
    m_handle = BoxHandle::Body;
    m_slot = 0;
    if (const auto box = m_overlay->handles()) {
        m_handle = handleAt(QRectF(*box), QPointF(onPage(event->globalPosition())), HandleReach);
        if (m_handle != BoxHandle::Body)
            m_slot = m_placement.selectedSlot();
    }
    if (m_handle == BoxHandle::Body)
        m_slot = m_slotOf.value(watched);
    if (m_slot == 0)
        return false;
    m_state = State::Pressed;
    m_pressAt = event->globalPosition();
    m_pressed = qobject_cast<QWidget *>(watched);
    // The press itself goes on as it always did.
    return false;
}

bool CanvasDrag::moved(QObject *watched, QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton) {
        if (m_state == State::Idle)
            hover(watched, event->globalPosition());
        return false;
    }
    if (m_state != State::Pressed)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        m_state = State::Idle;
        return false;
    }
    // Short of the drag distance a press and release is still a click.
    if ((event->globalPosition() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return false;
    startDrag();
    follow(event->globalPosition(), event->modifiers());
    event->accept();
    return true;
}

bool CanvasDrag::released(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_state = State::Idle;
    // A click may have selected another box.
    m_handlesTimer.start();
    return false;
}

void CanvasDrag::hover(QObject *watched, QPointF global)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return;
    const auto box = m_overlay->handles();
    const BoxHandle handle = box ? handleAt(QRectF(*box), QPointF(onPage(global)), HandleReach) : BoxHandle::Body;
    if (handle == BoxHandle::Body)
        widget->unsetCursor();
    else
        widget->setCursor(cursorFor(handle));
}

bool CanvasDrag::keyPressed(QKeyEvent *event)
{
    if (m_state != State::Idle)
        return false;
    const auto direction = nudgeDirection(event->key());
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!direction || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier))
        return false;
    const int slot = m_placement.selectedSlot();
    if (!m_placement.isOnPage(slot))
        return false;
    m_placement.take(slot);
    const BoxInHand box = m_placement.boxInHand(slot);
    m_placement.place(slot, box, BoxHandle::Body, nudgeBox(box, *direction, modifiers == Qt::ShiftModifier));
    m_placement.announce(slot);
    m_handlesTimer.start();
    event->accept();
    return true;
}

void CanvasDrag::startDrag()
{
    m_placement.take(m_slot);
    // Taken after the panel was filled: the box stands where its bars put it.
    m_box = m_placement.boxInHand(m_slot);
    m_kept = KeptBoxFields(m_ctx.doc(), m_slot);
    m_targets = m_placement.snapTargets(m_slot);
    m_placed.reset();
    m_state = State::Dragging;
    m_holdLost = false;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(cursorFor(m_handle));
}

void CanvasDrag::follow(QPointF global, Qt::KeyboardModifiers modifiers)
{
    m_pointer = global;
    m_modifiers = modifiers;
    const DragResult r =
        dragBox(m_box, m_handle, global - m_pressAt, !(modifiers & Qt::AltModifier), m_targets);
    if (m_placed != r.values) {
        m_placement.place(m_slot, m_box, m_handle, r.values);
        m_placed = r.values;
    }
    m_overlay->setDrag(r.lines, dragLabel(m_box, m_handle, r.values), onPage(global));
    showHandles();
}

void CanvasDrag::finish()
{
    const bool placed = m_placed.has_value();
    stopWatchingApplication();
    if (placed)
        m_placement.announce(m_slot);
    showHandles();
}

void CanvasDrag::giveUp()
{
    if (m_placed) {
        m_placement.putBack(m_slot, m_box, m_kept);
        m_placement.announce(m_slot);
    }
    m_placed.reset();
    m_overlay->clearDrag();
    QApplication::restoreOverrideCursor();
    // The button is still down: the rest of the gesture is swallowed.
    m_state = State::GivenUp;
    showHandles();
}

void CanvasDrag::stopWatchingApplication()
{
    if (m_state == State::Dragging)
        QApplication::restoreOverrideCursor();
    m_state = State::Idle;
    m_placed.reset();
    qApp->removeEventFilter(this);
    m_holdLost = false;
    m_overlay->clearDrag();
}

void CanvasDrag::showHandles()
{
    const int slot = m_placement.selectedSlot();
    std::optional<QRect> box;
    if (m_placement.isOnPage(slot) && isResizable(m_placement.boxInHand(slot).kind))
        box = m_placement.drawnRect(slot);
    m_overlay->setHandles(box);
    // A selected image's marker is raised above everything; the handles go above it.
    m_overlay->raise();
}

} // namespace velmora
