#pragma once

// The main window: owns the page document and the platform services for the
// whole run, carries the menu bar of seventeen commands, runs the two timers,
// performs the start-up sequence and writes the settings when it closes.
// Every other window is a child window of its workspace, created on first use
// through the accessors below.

#include "app/MdiChild.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <typeindex>
#include <unordered_map>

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

    // A child window, loaded on its first use after start or after it was
    // unloaded (closed): then it is created afresh, controls in their design
    // state, with its load steps.
    template <class W>
    W &childWindow()
    {
        QPointer<MdiChild> &loaded = m_windows[std::type_index(typeid(W))];
        if (!loaded || loaded->isUnloaded())
            loaded = new W(*this);
        return static_cast<W &>(*loaded);
    }
    // The window when it is loaded (shown or hidden), otherwise null.
    template <class W>
    W *loadedChildWindow() const
    {
        auto it = m_windows.find(std::type_index(typeid(W)));
        if (it == m_windows.end() || !it->second || it->second->isUnloaded())
            return nullptr;
        return static_cast<W *>(it->second.data());
    }
    // Closes (unloads) the window when it is loaded.
    template <class W>
    void unloadChildWindow()
    {
        if (W *w = loadedChildWindow<W>())
            w->close();
    }

    // Child windows, created on first use.
    FrmCanvas &canvas();
    FrmPosition &textPanel();
    FrmBoxDelete &boxDelete();
    FrmMsg &msgWindow();
    SplashWindow *splash() const;
    // The windows that exist so far (null when not created yet).
    FrmPosition *textPanelIfLoaded() const;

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
    // Opens a project file named on the command line or handed over by a
    // second instance (defined in CommandLine.cpp).
    void openFileFromCommandLine(const QString &path);
    // A file handed over by a later start of the program. It waits while a
    // modal window or the save prompt is up, then opens through the ordinary
    // Open flow, one file at a time in the order they came. False when it is
    // refused: the program is closing, or too many files wait already.
    // (Defined in HandOverQueue.cpp.)
    bool takeHandOver(const QString &path);
    // The handed-over files still waiting to be opened.
    int waitingHandOvers() const { return int(m_handOvers.size()); }
    static constexpr int MaxWaitingHandOvers = 100;

    // Menu commands, each defined beside the windows it works with.
    void NewCommand();
    void OpenFileCommand();
    // SaveFileType 1 Save As, 2 Save HTML, 4 Save.
    void SaveFlow(int saveFileType);
    void GuidesCommand();
    void StoryCommand();
    void NewImageBox();
    void GlobalMoveCommand();
    void BackgroundCommand();
    // Closes an open colour mixer (its unload applies its colour), sets
    // ColorIndex and shows the mixer in front (defined in FrmColour.cpp).
    void OpenColourMixer(int colorIndex);
    void TitleCommand();
    void LinkStyleCommand();
    void TextPreviewCommand();
    // The exit prompt: false when the user cancelled the close.
    bool ExitPrompt();

    // A child window has just been unloaded: the keyboard focus goes to a
    // window that is still there, so the keys keep working.
    void childWindowClosed(MdiChild *closed);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void onWTimer();
    bool readyForHandOver() const;
    void openNextHandOver();

    PageDocument &m_doc;
    PlatformServices &m_services;
    QMdiArea *m_workspace;
    QHash<QString, QAction *> m_menu;
    QTimer *m_wTimer;
    QTimer *m_timerSplash;
    QPointer<SplashWindow> m_splash;
    FrmCanvas *m_canvas = nullptr;
    std::unordered_map<std::type_index, QPointer<MdiChild>> m_windows;
    bool m_closedAtStartUp = false;
    // Set once the close has been decided: nothing handed over is opened after it.
    bool m_closing = false;
    QStringList m_handOvers;
    QTimer *m_handOverTimer = nullptr;
    bool m_openingHandOver = false;
};

} // namespace velmora
