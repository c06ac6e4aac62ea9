#pragma once

// The main window: owns the page document and the platform services for the
// whole run, carries the menu bar of nineteen commands, runs the two timers,
// performs the start-up sequence and writes the settings when it closes.
// Every other window is a child window of its workspace, created on first use
// through the accessors below.

#include "ui/shell/ChildWindow.h"
#include "ui/shell/WindowContext.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>


class QAction;
class QMdiArea;
class QTimer;

namespace velmora {

class FrmBoxDelete;
class CanvasWindow;
class NoticeWindow;
class TextBoxPanel;
class PageDocument;
class PlatformServices;
class SplashWindow;
class UndoHistory;

class MainWindow : public QMainWindow, public WindowContext
{
    Q_OBJECT
public:
    MainWindow(PageDocument &doc, PlatformServices &services);
    ~MainWindow() override;

    // The start-up sequence: splash, constants and start values, settings,
    // canvas and guides, canvas placement, page defaults, single instance.
    void startUp();
    // True when start-up found another instance running and closed this one.
    bool closedAtStartUp() const { return m_closedAtStartUp; }

    // What the windows reach through their context.
    PageDocument &doc() override { return m_doc; }
    PlatformServices &services() override { return m_services; }
    WindowRegistry &windows() override { return m_windows; }
    CanvasWindow &canvas() override;
    CanvasView &canvasView() override;
    QMdiArea *workspace() const override { return m_workspace; }
    QAction *menuItem(const QString &name) const override { return m_menu.value(name); }
    // Unloads the text preview window when it is open.
    void closePreview() override;
    QTimer *previewTimer() const override { return m_wTimer; }
    PageChanges &changes() override { return *m_changes; }
    void commitPanel() override;
    void openHelp() override;
    void pageOutputCommand() override;
    void pinCanvas() override;
    void updateCaption() override;
    void childWindowClosed(ChildWindow *closed) override;
    void openColourMixer(int colorIndex) override;
    void prepareTextBoxPanel() override;
    void copyTextProperties() override;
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
    // SaveFileType 1 Save As, 2 Save HTML, 4 Save.
    void saveFlow(int saveFileType);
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
    void onPreviewTimer();
    bool readyForHandOver() const;
    void openNextHandOver();

    PageDocument &m_doc;
    PlatformServices &m_services;
    QMdiArea *m_workspace;
    QHash<QString, QAction *> m_menu;
    QTimer *m_wTimer;
    QTimer *m_timerSplash;
    QPointer<SplashWindow> m_splash;
    CanvasWindow *m_canvas = nullptr;
    WindowRegistry m_windows;
    PageChanges *m_changes;
    UndoHistory *m_undo;
    bool m_closedAtStartUp = false;
    // Set once the close has been decided: nothing handed over is opened after it.
    bool m_closing = false;
    QStringList m_handOvers;
    QTimer *m_handOverTimer = nullptr;
    bool m_openingHandOver = false;
};

} // namespace velmora
