/*
 * Shows the page check's problems in a list and keeps them current. Every document change restarts
 * a single-shot timer, so a burst of edits leads to one checkAgain. Only one check runs at a time:
 * a change during a check sets m_rerun, so that result is thrown away and a new check starts.
 * showOutcome fills the list, marks the problem boxes on the canvas and emits checked(); a double
 * click selects a problem's box. Closing stops the timer and clears every mark.
 */
#include "ui/check/CheckWindow.h"

#include "core/htmlpage/PageWriter.h"
#include "core/document/PageChanges.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "ui/shell/CanvasView.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/WindowContext.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

#include <utility>

namespace velmora {

namespace {

const QString Caption = QStringLiteral("Check Page");

QString countText(qsizetype n)
{
    if (n == 0)
        return QStringLiteral("No problems found.");
    return n == 1 ? QStringLiteral("1 problem found. Double-click it to select its box.")
                  : QStringLiteral("%1 problems found. Double-click one to select its box.").arg(n);
}

bool boxInUse(const PageDocument &doc, int slot)
{
    return (isTextSlot(slot) && doc.TextBoxActive[slot]) || (isImageSlot(slot) && doc.ImageBoxActive[slot]);
}

} // namespace

CheckWindow::CheckWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("FrmCheck"), Frame::FixedSingle)
{
    setWindowTitle(Caption);
    QWidget *c = content();
    m_status = new QLabel(c);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setGeometry(twipsRect(120, 90, 10860, 300));
    m_list = new QTreeWidget(c);
    m_list->setObjectName(QStringLiteral("ListProblems"));
    m_list->setGeometry(twipsRect(120, 450, 10860, 3450));
    m_list->setHeaderLabels({QStringLiteral("Box"), QStringLiteral("Problem"), QStringLiteral("Measure")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setWordWrap(false);
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 70);
    m_list->setColumnWidth(1, 440);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { selectBoxOf(item); });
    m_close = new QPushButton(QStringLiteral("&Close"), c);
    m_close->setObjectName(QStringLiteral("CmdClose"));
    m_close->setGeometry(twipsRect(4800, 4020, 1500, 375));
    connect(m_close, &QPushButton::clicked, this, &CheckWindow::close);
    setFixedSizeTwips(11100, 4530);

    m_again.setSingleShot(true);
    m_again.setInterval(RecheckDelayMs);
    connect(&m_again, &QTimer::timeout, this, &CheckWindow::checkAgain);
    connect(&ctx.changes(), &PageChanges::changed, this, [this] { m_again.start(); });

    // Load: below the menu bar at the left, clear of the canvas at the right.
    moveTwips(150, 7200);
    checkAgain();
}

void CheckWindow::checkAgain()
{
    // Stopped first, so a timeout that is still pending cannot start a second check right after
    // this one.
    m_again.stop();
    if (m_running) {
        m_rerun = true;
        return;
    }
    m_running = true;
    m_status->setText(QStringLiteral("Checking the page..."));
    const QPointer<CheckWindow> self(this);
    // The callback holds a QPointer, so a result that arrives after the window is gone or unloaded
    // is dropped instead of shown.
    m_ctx.pageChecker().check(writePage(m_ctx.doc()), pagePathForCheck(m_ctx), [self](const CheckOutcome &outcome) {
        if (self && !self->isUnloaded())
            self->showOutcome(outcome);
    });
}

void CheckWindow::showOutcome(const CheckOutcome &outcome)
{
    m_running = false;
    if (!outcome.checked) {
        // One message, as the preview gives: the window goes, since it
        // cannot follow the page without the engine.
        if (m_failed)
            return;
        m_failed = true;
        // The context is kept in a local before close(), so the message is given without going
        // through the window after it has closed.
        WindowContext &ctx = m_ctx;
        close();
        ctx.services().messageBox(ctx.dialogParent(), outcome.error, Caption, MsgIcon::Critical);
        return;
    }
    // A change came while the engine measured: that page is out of date.
    if (std::exchange(m_rerun, false)) {
        checkAgain();
        return;
    }
    // The selected row is remembered by its tooltip, which is the problem's full line. After the
    // refill, the row with the same line is selected again, and the last one wins if several
    // match.
    const QString current = m_list->currentItem() ? m_list->currentItem()->toolTip(0) : QString();
    m_problems = outcome.problems;
    m_list->clear();
    for (const PageProblem &p : m_problems) {
        auto *item = new QTreeWidgetItem(m_list, {p.box(), p.sentence, p.measure});
        item->setData(0, Qt::UserRole, p.slot);
        for (int column = 0; column < 3; ++column)
            item->setToolTip(column, p.line());
        if (p.line() == current)
            m_list->setCurrentItem(item);
    }
    m_status->setText(countText(m_problems.size()));
    markBoxes(m_problems);
    emit checked();
}

void CheckWindow::markBoxes(const QList<PageProblem> &problems)
{
    QSet<int> marked;
    for (const PageProblem &p : problems)
        marked.insert(p.slot);
    CanvasView &canvas = m_ctx.canvasView();
    for (int slot = FirstTextSlot; slot <= LastImageSlot; ++slot)
        canvas.markProblem(slot, marked.contains(slot));
}

void CheckWindow::selectBoxOf(QTreeWidgetItem *item)
{
    const int slot = item ? item->data(0, Qt::UserRole).toInt() : 0;
    // The list may name a box deleted since it was checked.
    if (!boxInUse(m_ctx.doc(), slot))
        return;
    // As a click on the box on the canvas: selected, and its panel in front.
    m_ctx.selectBox(slot, BoxSelection::Click);
}

void CheckWindow::unloadSteps()
{
    m_again.stop();
    // An empty list clears the mark on every box.
    markBoxes({});
}

void checkPageCommand(WindowContext &ctx)
{
    CheckWindow &window = ctx.childWindow<CheckWindow>();
    window.showInFront();
    // Calling checkAgain during a running check would set m_rerun and cause a needless second
    // check, so it is called only when no check is running.
    if (!window.checking())
        window.checkAgain();
}

QString pagePathForCheck(WindowContext &ctx)
{
    const EditSession &session = ctx.session();
    // A page already saved under a name is checked at that path. Otherwise it is checked beside an
    // absolute project path as NAME.html, or failing that as output.html in the output folder.
    if (!session.SaveHtmlFileName.isEmpty())
        return QFileInfo(session.SaveHtmlFileName).absoluteFilePath();
    const QFileInfo project(session.SaveFileName);
    if (project.isAbsolute())
        return project.absoluteDir().filePath(project.completeBaseName() + QStringLiteral(".html"));
    return QDir(ctx.services().outputFolder()).filePath(QStringLiteral("output.html"));
}

} // namespace velmora
