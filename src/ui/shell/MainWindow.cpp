#include "ui/shell/MainWindow.h"

#include "core/document/PageChanges.h"

#include "ui/prompts/NoticeWindow.h"
#include "ui/check/CheckWindow.h"
#include "ui/check/PageChecker.h"
#include "ui/shell/KeyFilter.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/RecoveryKeeper.h"
#include "core/settings/StartupSettings.h"
#include "ui/shell/ExitSettings.h"
#include "ui/shell/SplashWindow.h"
#include "ui/shell/UndoHistory.h"
#include "ui/canvas/CanvasImage.h"
#include "ui/canvas/CanvasWindow.h"
#include "ui/preview/LivePreview.h"
#include "ui/preview/PreviewWindow.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

namespace velmora {

MainWindow::MainWindow(PageDocument &doc, PlatformServices &services)
    : m_doc(doc), m_services(services), m_workspace(new QMdiArea(this)),
      m_wTimer(new QTimer(this)), m_timerSplash(new QTimer(this)),
      m_changes(new PageChanges(doc, this)), m_livePreview(std::make_unique<LivePreview>(*this)),
      m_undo(new UndoHistory(*this, this))
{
    m_recovery = new RecoveryKeeper(*this, this);
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Velmora DTP - Page1.vlm"));
    // Every child window's caption bar shows the program's icon too.
    qApp->setWindowIcon(QIcon(services.resourcePath(QStringLiteral("velmora-dtp.png"))));
    m_workspace->setObjectName(QStringLiteral("Workspace"));
    setCentralWidget(m_workspace);
    buildMenu();

    qApp->installEventFilter(new KeyFilter(m_workspace, menuBar(), this));

    m_wTimer->setObjectName(QStringLiteral("WTimer"));
    m_wTimer->setInterval(500);
    connect(m_wTimer, &QTimer::timeout, this, &MainWindow::onPreviewTimer);
    m_timerSplash->setObjectName(QStringLiteral("TimerSplash"));
    m_timerSplash->setInterval(3000);
    m_timerSplash->setSingleShot(true);
    connect(m_timerSplash, &QTimer::timeout, this, [this] {
        if (m_splash)
            m_splash->close();
    });
}

MainWindow::~MainWindow()
{
    // Taking the child windows down moves the focus from one to the next, and
    // a field that loses it would write its value into the document and onto
    // a canvas that may be gone already: nothing they signal is heard now.
    const QList<QMdiSubWindow *> children = m_workspace->subWindowList();
    for (QMdiSubWindow *child : children) {
        child->blockSignals(true);
        for (QObject *part : child->findChildren<QObject *>())
            part->blockSignals(true);
    }
    for (QMdiSubWindow *child : children)
        delete child;
}

SplashWindow *MainWindow::splash() const { return m_splash; }

void MainWindow::buildMenu()
{
    // All twenty commands stand on the menu bar itself, in this order.
    const struct { const char *name; const char *caption; } items[] = {
        {"NewExit", "E&xit"},          {"Newdoc", "&New"},
        {"OpenFile", "O&pen File"},    {"SaveAs", "S&ave As"},
        {"Save", "Sa&ve"},             {"Guides", "&Guides"},
        {"Story", "&Story Editor"},    {"NewText", "A&dd Text Box"},
        {"NewImage", "Add &Image Box"}, {"MGlobal", "Global &Move"},
        {"BColor", "&Background"},     {"BrowserTitle", "&Title"},
        {"LinkHTML", "&Link Style"},   {"TxtPreview", "&Text Preview"},
        {"Output", "&Output"},         {"HTML", "Sav&e HTML"},
        {"HelpSys", "&Help"},
        {"Undo", "&Undo"},             {"Redo", "&Redo"},
        {"CheckPage", "Chec&k Page"},
    };
    for (const auto &item : items) {
        QAction *action = menuBar()->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        m_menu.insert(action->objectName(), action);
    }
    connect(m_menu["NewExit"], &QAction::triggered, this, [this] {
        closePreview();
        exitProgram();
    });
    const std::pair<const char *, void (MainWindow::*)()> commands[] = {
        {"Newdoc", &MainWindow::newCommand},
        {"OpenFile", &MainWindow::openFileCommand},
        {"Guides", &MainWindow::guidesCommand},
        {"Story", &MainWindow::storyCommand},
        {"NewText", &MainWindow::addTextBox},
        {"NewImage", &MainWindow::addImageBox},
        {"MGlobal", &MainWindow::globalMoveCommand},
        {"BColor", &MainWindow::pageBackgroundCommand},
        {"BrowserTitle", &MainWindow::titleCommand},
        {"LinkHTML", &MainWindow::linkStyleCommand},
        {"TxtPreview", &MainWindow::textPreviewCommand},
    };
    for (const auto &[name, command] : commands)
        connect(m_menu[QString::fromLatin1(name)], &QAction::triggered, this, command);
    connect(m_menu["SaveAs"], &QAction::triggered, this, [this] { saveFlow(SaveKind::SaveAs); });
    connect(m_menu["HTML"], &QAction::triggered, this, [this] { saveFlow(SaveKind::SaveHtml); });
    connect(m_menu["Save"], &QAction::triggered, this, [this] { saveFlow(SaveKind::Save); });
    connect(m_menu["Output"], &QAction::triggered, this, [this] {
        closePreview();
        pageOutputCommand();
    });
    connect(m_menu["HelpSys"], &QAction::triggered, this, [this] {
        closePreview();
        openHelp();
    });
    connect(m_menu["CheckPage"], &QAction::triggered, this, [this] { checkPageCommand(*this); });
    m_undo->attachCommands(m_menu["Undo"], m_menu["Redo"]);
}

void MainWindow::startUp()
{
    showSplash();
    m_wTimer->start();
    // Start values first; the settings then give what the last run left: the
    // file dialogs' names, the guides and the background picture.
    applyStartValues(m_doc);
    applyStartValues(m_session);
    readStartupSettings(m_doc, m_session, m_services);
    // The canvas parks its boxes and checks the display as it loads. The
    // display warning waits for the user while timers go on: the splash may
    // be closed and gone when it returns.
    CanvasWindow &c = canvas();
    showGuides(c);
    showCanvas(c);
    updateCaption();
    closeIfAnotherInstanceRuns();
}

void MainWindow::showSplash()
{
    m_splash = new SplashWindow(*this);
    m_splash->moveTwips(1500, 2300);
    m_splash->showInFront();
    m_splash->LblBuild()->setText(QStringLiteral("build  006"));
    m_timerSplash->start();
}

void MainWindow::showGuides(CanvasWindow &c)
{
    if (m_doc.GuidesVisible) {
        c.LineRight()->setX(m_doc.HRightVal, m_doc.HRightVal);
        c.LineBottom()->setY(m_doc.HBottomVal, m_doc.HBottomVal);
    } else {
        c.LineRight()->setX(ParkedLeft, ParkedLeft);
        c.LineBottom()->setX(ParkedLeft, ParkedLeft);
    }
}

void MainWindow::showCanvas(CanvasWindow &c)
{
    pinCanvas();
    c.show();
    c.setEnabled(true);
    if (m_splash) {
        m_splash->raise();
    } else {
        // Its closing found no canvas on show to give the keys to.
        m_workspace->setActiveSubWindow(&c);
        c.content()->setFocus(Qt::OtherFocusReason);
    }
    m_undo->startWithCanvas();
}

void MainWindow::closeIfAnotherInstanceRuns()
{
    // One instance at a time: the one that runs keeps the page and the settings.
    if (m_services.anotherInstanceRunning()) {
        m_closedAtStartUp = true;
        close();
    } else {
        m_recovery->start(m_services.recoveryFolder());
    }
}

CanvasWindow &MainWindow::canvas()
{
    if (!m_canvas) {
        m_canvas = new CanvasWindow(*this);
        m_canvas->load();
    }
    return *m_canvas;
}

CanvasView &MainWindow::canvasView() { return canvas(); }

PageChecker &MainWindow::pageChecker()
{
    if (!m_pageChecker)
        m_pageChecker = new PageChecker(m_services, this);
    return *m_pageChecker;
}

void MainWindow::pinCanvas()
{
    const CanvasPlace place = PinCanvasPlace(m_services.screenSize().width());
    canvas().move(place.left, place.top);
}

void MainWindow::updateCaption()
{
    setWindowTitle(QStringLiteral("Velmora DTP - ") + m_session.SaveFileName);
}

void MainWindow::exitProgram() { close(); }

void MainWindow::childWindowClosed(ChildWindow *closed)
{
    // Leave the focus where it is when it is still in a window that stays;
    // otherwise give it to the canvas, so F1, F12 and the access keys go on
    // working without a click.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->isVisible() && !closed->isAncestorOf(focus))
        return;
    if (!m_canvas || m_canvas == closed || !m_canvas->isVisible())
        return;
    m_workspace->setActiveSubWindow(m_canvas);
    m_canvas->content()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    closePreview();
    if (!m_closedAtStartUp && !exitPrompt()) {
        event->ignore();
        return;
    }
    // Files handed over while the exit prompt was up go with the program, and
    // so does the recovery copy: this is a normal end.
    m_closing = true;
    m_recovery->programEnds();
    m_handOvers.clear();
    // Every child window unloads with the main window, with its own unload steps.
    for (QMdiSubWindow *child : m_workspace->subWindowList())
        if (child != m_canvas)
            child->close();
    // A second instance has only read the settings; the instance that runs
    // writes them when it ends, and this one must not write over them.
    if (!m_closedAtStartUp)
        writeExitSettings(m_doc, m_session, m_services);
    event->accept();
}

} // namespace velmora
