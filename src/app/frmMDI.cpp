#include "app/frmMDI.h"

#include "app/FrmMsg.h"
#include "app/KeyPreviewFilter.h"
#include "app/PlatformServices.h"
#include "app/Settings.h"
#include "app/SplashWindow.h"
#include "canvas/CanvasImage.h"
#include "canvas/FrmCanvas.h"
#include "html/TextPreview.h"
#include "html/frmBrowser.h"
#include "model/PageDocument.h"
#include "model/Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

namespace velmora {

frmMDI::frmMDI(PageDocument &doc, PlatformServices &services)
    : m_doc(doc), m_services(services), m_workspace(new QMdiArea(this)),
      m_wTimer(new QTimer(this)), m_timerSplash(new QTimer(this))
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Velmora DTP - Page1.vlm"));
    // Every child window's caption bar shows the program's icon too.
    qApp->setWindowIcon(QIcon(services.resourcePath(QStringLiteral("velmora-dtp.png"))));
    m_workspace->setObjectName(QStringLiteral("Workspace"));
    setCentralWidget(m_workspace);
    buildMenu();

    qApp->installEventFilter(new KeyPreviewFilter(m_workspace, menuBar(), this));

    m_wTimer->setObjectName(QStringLiteral("WTimer"));
    m_wTimer->setInterval(500);
    connect(m_wTimer, &QTimer::timeout, this, &frmMDI::onWTimer);
    m_timerSplash->setObjectName(QStringLiteral("TimerSplash"));
    m_timerSplash->setInterval(3000);
    m_timerSplash->setSingleShot(true);
    connect(m_timerSplash, &QTimer::timeout, this, [this] {
        if (m_splash)
            m_splash->close();
    });
}

frmMDI::~frmMDI()
{
    // The child windows still reach the main window as they go (a focus change
    // runs their handlers): take them down while it is whole.
    const QList<QMdiSubWindow *> children = m_workspace->subWindowList();
    for (QMdiSubWindow *child : children)
        delete child;
}

SplashWindow *frmMDI::splash() const { return m_splash; }

void frmMDI::buildMenu()
{
    // All seventeen commands stand on the menu bar itself, in this order.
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
    };
    for (const auto &item : items) {
        QAction *action = menuBar()->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        m_menu.insert(action->objectName(), action);
    }
    connect(m_menu["NewExit"], &QAction::triggered, this, [this] {
        closePreview();
        DoExit();
    });
    const std::pair<const char *, void (frmMDI::*)()> commands[] = {
        {"Newdoc", &frmMDI::NewCommand},
        {"OpenFile", &frmMDI::OpenFileCommand},
        {"Guides", &frmMDI::GuidesCommand},
        {"Story", &frmMDI::StoryCommand},
        {"NewText", &frmMDI::NewTextBox},
        {"NewImage", &frmMDI::NewImageBox},
        {"MGlobal", &frmMDI::GlobalMoveCommand},
        {"BColor", &frmMDI::BackgroundCommand},
        {"BrowserTitle", &frmMDI::TitleCommand},
        {"LinkHTML", &frmMDI::LinkStyleCommand},
        {"TxtPreview", &frmMDI::TextPreviewCommand},
    };
    for (const auto &[name, command] : commands)
        connect(m_menu[QString::fromLatin1(name)], &QAction::triggered, this, command);
    connect(m_menu["SaveAs"], &QAction::triggered, this, [this] { SaveFlow(1); });
    connect(m_menu["HTML"], &QAction::triggered, this, [this] { SaveFlow(2); });
    connect(m_menu["Save"], &QAction::triggered, this, [this] { SaveFlow(4); });
    connect(m_menu["Output"], &QAction::triggered, this, [this] {
        closePreview();
        HTMLOutput();
    });
    connect(m_menu["HelpSys"], &QAction::triggered, this, [this] {
        closePreview();
        LaunchHelp();
    });
}

void frmMDI::startUp()
{
    // 1. Splash, in front of everything.
    m_splash = new SplashWindow(*this);
    m_splash->moveTwips(1500, 2300);
    m_splash->showInFront();
    m_splash->LblBuild()->setText(QStringLiteral("build  006"));
    m_timerSplash->start();
    m_wTimer->start();

    // 2, 3 and 7. Constants and the start values of every slot and of the page.
    applyStartValues(m_doc);
    // 4. Settings.
    readStartupSettings(m_doc, m_services);
    // 5. The canvas parks its boxes and checks the display as it loads; then the guides.
    // The display warning waits for the user while timers go on: the splash
    // may be closed and gone when it returns.
    FrmCanvas &c = canvas();
    if (m_doc.GuidesVisible) {
        c.LineRight()->setX(m_doc.HRightVal, m_doc.HRightVal);
        c.LineBottom()->setY(m_doc.HBottomVal, m_doc.HBottomVal);
    } else {
        c.LineRight()->setX(ParkedLeft, ParkedLeft);
        c.LineBottom()->setX(ParkedLeft, ParkedLeft);
    }
    // 6. Canvas placement.
    PinCanvas();
    c.show();
    c.setEnabled(true);
    if (m_splash) {
        m_splash->raise();
    } else {
        // Its closing found no canvas on show to give the keys to.
        m_workspace->setActiveSubWindow(&c);
        c.content()->setFocus(Qt::OtherFocusReason);
    }
    updateCaption();
    // 8. One instance at a time: a second one closes itself at once.
    if (m_services.anotherInstanceRunning()) {
        m_closedAtStartUp = true;
        close();
    }
}

FrmCanvas &frmMDI::canvas()
{
    if (!m_canvas) {
        m_canvas = new FrmCanvas(*this);
        m_canvas->load();
    }
    return *m_canvas;
}

FrmMsg &frmMDI::msgWindow()
{
    return childWindow<FrmMsg>();
}

void frmMDI::PinCanvas()
{
    const CanvasPlace place = PinCanvasPlace(m_services.screenSize().width());
    canvas().move(place.left, place.top);
}

void frmMDI::updateCaption()
{
    setWindowTitle(QStringLiteral("Velmora DTP - ") + m_doc.SaveFileName);
}

void frmMDI::closePreview() { unloadChildWindow<frmBrowser>(); }

void frmMDI::onWTimer()
{
    if (m_doc.Wpreview)
        WYSIWYG(*this);
}

void frmMDI::DoExit() { close(); }

void frmMDI::childWindowClosed(MdiChild *closed)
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

void frmMDI::closeEvent(QCloseEvent *event)
{
    closePreview();
    if (!m_closedAtStartUp && !ExitPrompt()) {
        event->ignore();
        return;
    }
    // Files handed over while the exit prompt was up go with the program.
    m_closing = true;
    m_handOvers.clear();
    // Every child window unloads with the main window, with its own unload steps.
    for (QMdiSubWindow *child : m_workspace->subWindowList())
        if (child != m_canvas)
            child->close();
    // A second instance has only read the settings; the instance that runs
    // writes them when it ends, and this one must not write over them.
    if (!m_closedAtStartUp)
        writeExitSettings(m_doc, m_services);
    event->accept();
}

} // namespace velmora
