#pragma once

// The main window: owns the page document and the platform services for the
// whole run, carries the menu bar of seventeen commands, runs the two timers,
// performs the start-up sequence and writes the settings when it closes.
// Every other window is a child window of its workspace, created on first use
// through the accessors below.

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QTimer;

namespace velmora {

class FrmBoxDelete;
class FrmCanvas;
class FrmMsg;
class FrmPosition;
class PageDocument;
class PlatformServices;
class SplashWindow;

class frmMDI : public QMainWindow
{
    Q_OBJECT
public:
    frmMDI(PageDocument &doc, PlatformServices &services);
    ~frmMDI() override;

    // The start-up sequence: splash, constants and start values, settings,
    // canvas and guides, canvas placement, page defaults, single instance.
    void startUp();
    // True when start-up found another instance running and closed this one.
    bool closedAtStartUp() const { return m_closedAtStartUp; }

    PageDocument &doc() { return m_doc; }
    PlatformServices &services() { return m_services; }
    QMdiArea *workspace() const { return m_workspace; }

    // Child windows, created on first use.
    FrmCanvas &canvas();
    FrmPosition &textPanel();
    FrmBoxDelete &boxDelete();
    FrmMsg &msgWindow();
    SplashWindow *splash() const;
    // The windows that exist so far (null when not created yet).
    FrmPosition *textPanelIfLoaded() const { return m_textPanel; }

    // A menu command by its name ("NewText", "Story", ...).
    QAction *menuItem(const QString &name) const { return m_menu.value(name); }

    QTimer *WTimer() const { return m_wTimer; }
    QTimer *TimerSplash() const { return m_timerSplash; }

    // Operations other windows call.
    void LaunchHelp();
    void HTMLOutput();
    void SetVariables();
    void PosFirstLoad();
    void CopyTextProperties();
    void NewTextBox();
    void PinCanvas();
    void DoExit();
    // Unloads the text preview window when it is open.
    void closePreview();
    // "Velmora DTP - " followed by the project file name.
    void updateCaption();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void onWTimer();

    PageDocument &m_doc;
    PlatformServices &m_services;
    QMdiArea *m_workspace;
    QHash<QString, QAction *> m_menu;
    QTimer *m_wTimer;
    QTimer *m_timerSplash;
    QPointer<SplashWindow> m_splash;
    FrmCanvas *m_canvas = nullptr;
    FrmPosition *m_textPanel = nullptr;
    FrmBoxDelete *m_boxDelete = nullptr;
    FrmMsg *m_msg = nullptr;
    bool m_closedAtStartUp = false;
};

} // namespace velmora
