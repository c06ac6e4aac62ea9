#pragma once

// The canvas's boxes taken in hand. Watching the boxes, their corner markers
// and the page, it turns a left press that moves past the platform's drag
// distance into a drag: of the box (or marker) under the pointer, or of a
// handle of the selected box, which resizes it. Anything shorter stays the
// click it always was, and right clicks and double clicks pass untouched.
// While the box moves, the snap lines and a label with its place or size show
// on the canvas; Escape puts the box back; Alt turns snapping off. The arrow
// keys nudge the selected box while the canvas has the focus. Every value
// reaches the document through the box's panel (BoxPlacement).

#include "core/rules/BoxDrag.h"
#include "core/rules/KeptBoxFields.h"
#include "ui/canvas/BoxPlacement.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>

#include <array>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace velmora {

class CanvasImage;
class CanvasOverlay;
class WindowContext;

class CanvasDrag : public QObject
{
    Q_OBJECT
public:
    // Watches the canvas window, its page and every slot's box and marker.
    CanvasDrag(WindowContext &ctx, QWidget *canvasWindow, const std::array<CanvasImage *, 25> &boxes,
               const std::array<CanvasImage *, 25> &corners);

    bool isDragging() const { return m_state == State::Dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class State { Idle, Pressed, Dragging, GivenUp };

    bool pressed(QObject *watched, QMouseEvent *event);
    bool moved(QObject *watched, QMouseEvent *event);
    bool released(QMouseEvent *event);
    bool keyPressed(QKeyEvent *event);
    void hover(QObject *watched, QPointF global);

    void startDrag();
    void follow(QPointF global, Qt::KeyboardModifiers modifiers);
    void finish();
    void giveUp();
    void stopWatchingApplication();
    void showHandles();
    QPoint onPage(QPointF global) const;

    WindowContext &m_ctx;
    QWidget *m_page;
    CanvasOverlay *m_overlay;
    BoxPlacement m_placement;
    QHash<QObject *, int> m_slotOf;
    QTimer m_handlesTimer;

    State m_state = State::Idle;
    int m_slot = 0;
    BoxHandle m_handle = BoxHandle::Body;
    QPointF m_pressAt, m_pointer;
    QPointer<QWidget> m_pressed; // the widget the press went to
    bool m_holdLost = false;
    Qt::KeyboardModifiers m_modifiers;
    BoxInHand m_box;
    SnapTargets m_targets;
    KeptBoxFields m_kept;
    std::optional<BoxValues> m_placed;
};

} // namespace velmora
