#pragma once

// What the canvas draws over its boxes while a box is in hand: the selected
// box's eight handles, the lines a dragged box snaps to, and a small label
// beside the pointer with the place or size in millimetres. It lets every
// mouse event through to the boxes below it and repaints only what changed.

#include "core/rules/BoxDrag.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

class CanvasOverlay : public QWidget
{
    Q_OBJECT
public:
    // Side of a handle's square, in canvas pixels; also how near the pointer must come.
    static constexpr int HandleSize = 7;

    explicit CanvasOverlay(QWidget *page);

    // The handles around `box` (canvas pixels), or none.
    void setHandles(std::optional<QRect> box);
    std::optional<QRect> handles() const { return m_handles; }

    // The snap lines and the label (at `pointer`, canvas pixels) of a drag;
    // an empty label and no lines when no drag is on.
    void setDrag(const QList<SnapLine> &lines, const QString &label, QPoint pointer);
    void clearDrag() { setDrag({}, {}, {}); }

    QList<SnapLine> lines() const { return m_lines; }
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect handlesArea() const;
    QRect lineArea(const SnapLine &line) const;
    QRect labelArea(const QString &label, QPoint pointer) const;

    std::optional<QRect> m_handles;
    QList<SnapLine> m_lines;
    QString m_label;
    QRect m_labelArea;
};

} // namespace velmora
