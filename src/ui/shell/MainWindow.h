#pragma once

// The main window: holds the page document, the editing state and the
// platform services for the whole run, carries the menu bar of twenty
// commands, runs the two timers, performs the start-up sequence and writes the
// settings when it closes.
// Every other window is a child window of its workspace, created on first use
// through the accessors below.

#include "ui/shell/ChildWindow.h"
#include "ui/shell/WindowContext.h"
#include "core/document/EditSession.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>


class QAction;
class QMdiArea;
class QTimer;

namespace velmora {

class LivePreview;
class CanvasWindow;
class NoticeWindow;
class TextBoxPanel;
class PageChecker;
class PageDocument;
class PlatformServices;
class RecoveryKeeper;
class SplashWindow;
class UndoHistory;

class MainWindow : public QMainWindow, public WindowContext
{
    Q_OBJECT
public:
    MainWindow(PageDocument &doc, PlatformServices &services);
    ~MainWindow() override;

    // The start-up sequence: splash, start values, settings, the canvas with
    // its guides at the screen's right edge, and the single-instance check.
    void startUp();
    // True when start-up found another instance running and closed this one.
    bool closedAtStartUp() const { return m_closedAtStartUp; }
    // Offers the recovery copies that runs which did not end normally left
    // (defined in RecoveryOffer.cpp). Only the instance that runs on does.
    void offerRecovery();
    // Keeps the recovery copy of the page while it has unsaved changes.
    RecoveryKeeper &recovery() { return *m_recovery; }

    // What the windows reach through their context.
    PageDocument &doc() override { return m_doc; }
    EditSession &session() override { return m_session; }
    PlatformServices &services() override { return m_services; }
    WindowRegistry &windows() override { return m_windows; }
    CanvasWindow &canvas() override;
    CanvasView &canvasView() override;
    QMdiArea *workspace() const override { return m_workspace; }
    QAction *menuItem(const QString &name) const override { return m_menu.value(name); }
    LivePreview &livePreview() override { return *m_livePreview; }
    // Unloads the text preview window when it is open.
    void closePreview() override;
    QTimer *previewTimer() const override { return m_wTimer; }
    PageChanges &changes() override { return *m_changes; }
    void commitPanel() override;
    PageChecker &pageChecker() override;
    void openHelp() override;
    void pageOutputCommand() override;
    void pinCanvas() override;
    void updateCaption() override;
    void childWindowClosed(ChildWindow *closed) override;
    void openColourMixer(ColourTarget target) override;
    void prepareTextBoxPanel() override;
    void copyTextProperties() override;
    void selectBox(int slot, BoxSelection how) override;
    bool boxPanelHolds(int slot, const BoxValues &values) override;
    void setBoxPanelBars(int slot, const BarsInHand &bars, const BoxValues &values) override;
    void refillBoxPanel(int slot) override;
    void boxPanelFollowsMove(BoxKind kind) override;
    QWidget *dialogParent() override { return this; }
    bool saveProjectAs(const QString &path) override;
    void resetForNewPage() override;
    void openProjectFlow(const QString &fileToOpen) override;

    // Undo and Redo of the page.
    UndoHistory &undoHistory() { return *m_undo; }

    SplashWindow *splash() const;
    QTimer *splashTimer() const { return m_timerSplash; }

    void addTextBox();
    void exitProgram();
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
    void newCommand();
    void openFileCommand();
    void saveFlow(SaveKind kind);
    void guidesCommand();
    void storyCommand();
    void addImageBox();
    void globalMoveCommand();
    void pageBackgroundCommand();
    void titleCommand();
    void linkStyleCommand();
    void textPreviewCommand();
    // The exit prompt: false when the user cancelled the close.
    bool exitPrompt();


protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    // The parts of the start-up sequence, in the order startUp() runs them.
    void showSplash();
    void showGuides(CanvasWindow &canvas);
    void showCanvas(CanvasWindow &canvas);
    void closeIfAnotherInstanceRuns();
    void onPreviewTimer();
    bool readyForHandOver() const;
    void openNextHandOver();

    PageDocument &m_doc;
    EditSession m_session;
    PlatformServices &m_services;
    QMdiArea *m_workspace;
    QHash<QString, QAction *> m_menu;
    QTimer *m_wTimer;
    QTimer *m_timerSplash;
    QPointer<SplashWindow> m_splash;
    CanvasWindow *m_canvas = nullptr;
    WindowRegistry m_windows;
    PageChanges *m_changes;
    RecoveryKeeper *m_recovery;
    std::unique_ptr<LivePreview> m_livePreview;
    PageChecker *m_pageChecker = nullptr; // made on first use
    UndoHistory *m_undo;
    bool m_closedAtStartUp = false;
    // Set once the close has been decided: nothing handed over is opened after it.
    bool m_closing = false;
    QStringList m_handOvers;
    QTimer *m_handOverTimer = nullptr;
    bool m_openingHandOver = false;
};

} // namespace velmora
