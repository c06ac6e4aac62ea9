/*
 * Joins a PageHistory to the window. For each change the history asks this class for the current
 * gesture and view; an application-wide event filter supplies the gesture by noting the last key
 * or mouse press and the widget it went to. When the history restores a step, followRestore brings
 * the window into line with the document: changed pictures and page colour, the step's box
 * selected or deselected with its panel, the shown panel refilled and the preview refreshed. The
 * history has canvas geometry only once startWithCanvas has run.
 */
#include "ui/shell/UndoHistory.h"

#include "core/document/EditSession.h"
#include "core/document/PageChanges.h"
#include "core/document/PageDocument.h"
#include "core/undo/PageHistory.h"
#include "ui/panels/ImageBoxPanel.h"
#include "ui/panels/TextBoxPanel.h"
#include "ui/preview/LivePreview.h"
#include "ui/shell/CanvasView.h"
#include "ui/shell/ChildWindow.h"
#include "ui/shell/WindowContext.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QInputEvent>

namespace velmora {

namespace {

// The editing state this file reads and writes: the selected box and whether
// the text preview is wanted.
int selectedSlot(WindowContext &ctx) { return ctx.session().TextImageIdent; }
void setSelectedSlot(WindowContext &ctx, int slot) { ctx.session().TextImageIdent = qint16(slot); }
bool previewWanted(WindowContext &ctx) { return ctx.session().Wpreview; }

// The canvas's boxes as the history reads and puts them back.
class CanvasBoxes : public BoxGeometry
{
public:
    explicit CanvasBoxes(WindowContext &ctx) : m_ctx(ctx) {}

    QRectF boxRect(int slot) const override { return m_ctx.canvasView().boxRect(slot); }

    // Width and height are rounded to whole canvas units, left and top are kept as given: a rect
    // 10.6 wide goes in as 11.
    void setBoxRect(int slot, const QRectF &rect) override
    {
        CanvasView &canvas = m_ctx.canvasView();
        canvas.setBoxWidth(slot, qRound(rect.width()));
        canvas.setBoxHeight(slot, qRound(rect.height()));
        canvas.setBoxLeft(slot, rect.left());
        canvas.setBoxTop(slot, rect.top());
    }

private:
    WindowContext &m_ctx;
};

template <class Panel>
bool panelShown(const WindowContext &ctx)
{
    // A panel that has not been loaded counts as not shown.
    const Panel *panel = ctx.loadedChildWindow<Panel>();
    return panel && panel->isVisible();
}

template <class Panel>
void hidePanel(WindowContext &ctx)
{
    if (Panel *panel = ctx.loadedChildWindow<Panel>())
        panel->hide();
}

} // namespace

UndoHistory::UndoHistory(WindowContext &ctx, QObject *parent)
    : QObject(parent), m_ctx(ctx),
      m_history(std::make_unique<PageHistory>(ctx.doc(), ctx.changes())),
      m_canvasBoxes(std::make_unique<CanvasBoxes>(ctx))
{
    // Both sources capture this, which is why the destructor drops the history first.
    m_history->setGestureSource([this] { return gestureNow(); });
    m_history->setViewSource([this] { return viewNow(); });
    connect(m_history.get(), &PageHistory::restored, this, &UndoHistory::followRestore);
    // A filter on the application sees each event before the widget it is for, and returns false,
    // so no event is eaten.
    qApp->installEventFilter(this);
}

UndoHistory::~UndoHistory()
{
    // The history goes before the canvas boxes it reads.
    m_history.reset();
}

void UndoHistory::attachCommands(QAction *undo, QAction *redo)
{
    const QUndoStack &stack = m_history->stack();
    undo->setEnabled(stack.canUndo());
    redo->setEnabled(stack.canRedo());
    // The actions start in the stack's present state and then follow its signals.
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(undo, &QAction::triggered, this, &UndoHistory::undo);
    connect(redo, &QAction::triggered, this, &UndoHistory::redo);
}

void UndoHistory::undo() { m_history->undo(); }

void UndoHistory::redo() { m_history->redo(); }

void UndoHistory::startWithCanvas()
{
    // Geometry first, then reset, so the reset history starts with the canvas boxes attached.
    m_history->setBoxGeometry(m_canvasBoxes.get());
    m_history->reset();
}

void UndoHistory::markSaved() { m_history->markSaved(); }

bool UndoHistory::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        m_keysLast = true;
        m_inputTarget = QApplication::focusWidget();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A press travels up from the widget under the mouse to its parents:
        // the first widget it reaches is the one pressed.
        const auto *press = static_cast<QInputEvent *>(event);
        // One press reaches the filter once for each widget on its way up, all with the same
        // timestamp; only the first, the widget pressed, is kept. A new timestamp, or a press
        // after keys, sets a new target.
        if (m_keysLast || press->timestamp() != m_pressTime) {
            m_keysLast = false;
            m_pressTime = press->timestamp();
            m_inputTarget = qobject_cast<QWidget *>(watched);
        }
        break;
    }
    default: break;
    }
    return false;
}

QString UndoHistory::gestureNow() const
{
    // Keys run on while they follow closely; a mouse gesture lasts while the
    // button is held (an arrow of a scroll bar, a drag on the canvas).
    if (!m_inputTarget || (!m_keysLast && QApplication::mouseButtons() == Qt::NoButton))
        return {};
    const ChildWindow *window = nullptr;
    // The nearest ChildWindow above the target names the window the input went to.
    for (const QWidget *w = m_inputTarget; w && !window; w = w->parentWidget())
        window = qobject_cast<const ChildWindow *>(w);
    // Steps of one scroll bar, or of the canvas (nudges, a drag); a button
    // makes each change a step of its own.
    QString where;
    // A slider named S in a window named W gives "W/S", so a press at timestamp 1234 held on it
    // yields "W/S#press1234" for every change it makes.
    if (qobject_cast<const QAbstractSlider *>(m_inputTarget.data()))
        where = (window ? window->objectName() + u'/' : QString()) + m_inputTarget->objectName();
    else if (window && window->objectName() == QStringLiteral("FrmCanvas"))
        where = window->objectName();
    else
        return {};
    // "#keys" stays the same from key to key, so successive keys on one target share a gesture
    // until a mouse press; each press's timestamp makes its gesture distinct.
    return where + (m_keysLast ? QStringLiteral("#keys") : QStringLiteral("#press%1").arg(m_pressTime));
}

StepView UndoHistory::viewNow() const
{
    StepView view;
    view.selectedSlot = selectedSlot(m_ctx);
    // Only the panel of the selected box's kind is asked; with no box selected the view keeps its
    // default.
    if (isTextSlot(view.selectedSlot))
        view.panelShown = panelShown<TextBoxPanel>(m_ctx);
    else if (isImageSlot(view.selectedSlot))
        view.panelShown = panelShown<ImageBoxPanel>(m_ctx);
    return view;
}

void UndoHistory::followRestore(const PageStep *step)
{
    showCanvasFor(*step);
    // A boxSlot of 0 means the step concerns no single box.
    if (const int slot = step->boxSlot()) {
        // A box no longer on the page was removed by the restore, so it is deselected rather than
        // selected.
        if (m_ctx.canvasView().isOnPage(slot))
            selectBox(slot, step->view);
        else
            deselectBox(slot);
    }
    // After selection, so the panel shows the box now selected.
    refillShownPanel();
    if (previewWanted(m_ctx))
        m_ctx.livePreview().refresh();
}

void UndoHistory::showCanvasFor(const PageStep &step)
{
    // Only what the step changed is redrawn on the canvas.
    const QStringList fields = m_history->changedFields(step);
    const PageDocument &d = m_ctx.doc();
    CanvasView &canvas = m_ctx.canvasView();
    if (fields.contains(QStringLiteral("BackgroundColorRed")) || fields.contains(QStringLiteral("BackgroundColorGreen"))
        || fields.contains(QStringLiteral("BackgroundColorBlue")))
        canvas.setPageColour(QColor(d.BackgroundColorRed, d.BackgroundColorGreen, d.BackgroundColorBlue));
    for (int m = FirstImageSlot; m <= LastImageSlot; ++m) {
        // Field names carry the slot number, as in "Filepath13"; a box is redrawn when its path or
        // its in-use flag changed.
        if (!fields.contains(QStringLiteral("Filepath%1").arg(m)) && !fields.contains(QStringLiteral("ImageBoxActive%1").arg(m)))
            continue;
        // A picture that no longer loads leaves the box without one, as
        // opening the project would.
        canvas.clearBoxPicture(m);
        // The picture is cleared first and loaded again only for a box in use with a path, so a
        // box no longer in use ends without one.
        if (d.ImageBoxActive[m] && !d.Filepath[m].isEmpty())
            canvas.setBoxPicture(m, d.Filepath[m]);
    }
}

void UndoHistory::selectBox(int slot, const StepView &then)
{
    setSelectedSlot(m_ctx, slot);
    // The panel is brought back only when it was shown for this same box when the step was taken.
    const bool shownThen = then.panelShown && then.selectedSlot == slot;
    if (isTextSlot(slot)) {
        m_ctx.canvasView().markTextSelection(slot);
        hidePanel<ImageBoxPanel>(m_ctx);
        if (shownThen && !panelShown<TextBoxPanel>(m_ctx)) {
            // The text panel is prepared from the document before it is shown.
            m_ctx.prepareTextBoxPanel();
            m_ctx.childWindow<TextBoxPanel>().showInFront();
        }
    } else {
        m_ctx.canvasView().markImageSelection(slot);
        hidePanel<TextBoxPanel>(m_ctx);
        if (shownThen && !panelShown<ImageBoxPanel>(m_ctx))
            m_ctx.childWindow<ImageBoxPanel>().showInFront();
    }
}

void UndoHistory::deselectBox(int slot)
{
    // The box is gone again: nothing of it stays selected or shown.
    if (selectedSlot(m_ctx) != slot)
        return;
    // Slot 0 stands for no box selected.
    setSelectedSlot(m_ctx, 0);
    if (isTextSlot(slot))
        hidePanel<TextBoxPanel>(m_ctx);
    else
        hidePanel<ImageBoxPanel>(m_ctx);
}

void UndoHistory::refillShownPanel()
{
    const int slot = selectedSlot(m_ctx);
    if (isTextSlot(slot) && panelShown<TextBoxPanel>(m_ctx)) {
        TextBoxPanel &panel = m_ctx.childWindow<TextBoxPanel>();
        // The caption comes from the selected slot's display story, the form StoryTemp holds.
        panel.setContentCaption(m_ctx.doc().StoryTemp[slot]);
        panel.showSelectedBox();
    } else if (isImageSlot(slot) && panelShown<ImageBoxPanel>(m_ctx)) {
        m_ctx.childWindow<ImageBoxPanel>().showSelectedBox();
    }
}

} // namespace velmora
