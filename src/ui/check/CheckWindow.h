#pragma once

// "Check Page": the problems the browser engine finds in the page, one line
// each with its box, a plain sentence and the measure. While the window is
// open the page is checked again half a second after each change, and boxes
// with problems carry a red mark on the canvas. A double click on a line
// selects its box and shows its panel.

#include "ui/shell/ChildWindow.h"
#include "ui/check/PageChecker.h"

#include <QTimer>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora {

class CheckWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit CheckWindow(WindowContext &ctx);

    // Checks the page as it stands now (after the running check, if one runs).
    void checkAgain();
    // The problems of the last check.
    const QList<PageProblem> &problems() const { return m_problems; }
    // True while a check runs or waits to run.
    bool checking() const { return m_running || m_again.isActive(); }

    // Half a second after the last change, as the text preview follows it.
    static constexpr int RecheckDelayMs = 500;

signals:
    // A check has finished and the list shows its problems.
    void checked();

protected:
    void unloadSteps() override;

private:
    void showOutcome(const CheckOutcome &outcome);
    void selectBoxOf(QTreeWidgetItem *item);
    void markBoxes(const QList<PageProblem> &problems);

    QLabel *m_status;
    QTreeWidget *m_list;
    QPushButton *m_close;
    QTimer m_again;
    bool m_running = false;
    bool m_rerun = false;
    bool m_failed = false;
    QList<PageProblem> m_problems;
};

// The Check Page command: the window in front, and the page checked now.
void checkPageCommand(WindowContext &ctx);

// The file the page is checked as, so that the names in it resolve where the
// page will be: the page last saved with Save HTML; else a page named after
// the project beside its file; else output.html, where Output writes it.
QString pagePathForCheck(WindowContext &ctx);

} // namespace velmora
