#pragma once

// Undo and Redo for the page, as the windows see them: the page's history
// (core/undo/PageHistory) reading and putting back the canvas's boxes, the
// two menu commands, and what the windows show after a step was taken back
// or made again: the canvas (boxes, pictures, page colour), the selection of
// the box that changed, its panel refilled (and shown when it was shown when
// the change was made), and the text preview.
//
// A run of steps on one scroll bar is one step: the steps of a held arrow
// button, and a run of arrow keys on the bar while they follow closely; so
// are the nudges of a box on the canvas and the changes of one drag there.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;

namespace velmora {

class BoxGeometry;
class PageHistory;
class PageStep;
class WindowContext;
struct StepView;

class UndoHistory : public QObject
{
    Q_OBJECT
public:
    UndoHistory(WindowContext &ctx, QObject *parent);
    ~UndoHistory() override;

    PageHistory &pageHistory() { return *m_history; }

    // "Undo" and "Redo" on the menu bar: enabled while there is a step to
    // undo or to redo.
    void attachCommands(QAction *undo, QAction *redo);

    void undo();
    void redo();

    // Once the canvas is there (end of start-up): the page and the canvas as
    // they stand are where the history begins.
    void startWithCanvas();
    // The project was saved.
    void markSaved();

protected:
    // Notes what the user did last (a key or a mouse press), so that a run
    // of steps on one scroll bar is told from separate ones.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString gestureNow() const;
    StepView viewNow() const;
    void followRestore(const PageStep *step);
    void showCanvasFor(const PageStep &step);
    void selectBox(int slot, const StepView &then);
    void deselectBox(int slot);
    void refillShownPanel();

    WindowContext &m_ctx;
    std::unique_ptr<PageHistory> m_history;
    std::unique_ptr<BoxGeometry> m_canvasBoxes;
    // The widget the user's last key or mouse press went to.
    QPointer<QWidget> m_inputTarget;
    quint64 m_pressTime = 0;
    bool m_keysLast = false;
};

} // namespace velmora
