#pragma once

// What a window of the program may reach: the page document, the editing
// state, the platform services, the other windows (through the registry), the
// canvas, the live preview, the menu, the one path for changes to the page,
// help and page output. Windows receive this context and never the main window itself, so
// a window depends on the operations it uses and not on how the main window
// is built.

#include "ui/shell/WindowRegistry.h"
#include "core/document/Choices.h"

class QAction;
class QMdiArea;
class QTimer;
class QWidget;

namespace velmora {

class CanvasView;
class CanvasWindow;
class ChildWindow;
class EditSession;
class LivePreview;
class PageChanges;
class PageChecker;
class PageDocument;
class PlatformServices;

class WindowContext
{
public:
    virtual ~WindowContext() = default;

    virtual PageDocument &doc() = 0;
    // The editing state beside the document: the selection, option choices,
    // file names, preview flags.
    virtual EditSession &session() = 0;
    virtual PlatformServices &services() = 0;
    virtual WindowRegistry &windows() = 0;
    // The canvas lives for the whole run.
    virtual CanvasWindow &canvas() = 0;
    // What other windows may do to the canvas.
    virtual CanvasView &canvasView() = 0;
    // The workspace every child window lives in.
    virtual QMdiArea *workspace() const = 0;
    // A menu command by its object name ("NewText", "Story", ...).
    virtual QAction *menuItem(const QString &name) const = 0;

    // The live preview: its refresh, closing its window, and the half-second
    // timer that refreshes it while it is wanted (stopped while a button is
    // held down).
    virtual LivePreview &livePreview() = 0;
    virtual void closePreview() = 0;
    virtual QTimer *previewTimer() const = 0;

    // The one path for changes to the page, and the panel-to-document write
    // that every finished panel change ends in.
    virtual PageChanges &changes() = 0;
    virtual void commitPanel() = 0;
    // The page check's engine, started on first use and kept for the run.
    virtual PageChecker &pageChecker() = 0;

    // Help (F1) and the page in the system's browser (F12).
    virtual void openHelp() = 0;
    virtual void pageOutputCommand() = 0;

    // Puts the canvas back at the screen's right edge.
    virtual void pinCanvas() = 0;
    // "Velmora DTP - " followed by the project file name.
    virtual void updateCaption() = 0;
    // A child window has just been unloaded: the focus goes to one that stays.
    virtual void childWindowClosed(ChildWindow *closed) = 0;

    // The window that dialogs and message boxes open over.
    virtual QWidget *dialogParent() = 0;

    // The file flows that prompts continue: save the project under a name
    // (false when it failed, the user told), reset the windows for a new
    // page, and open a project (asking for it when no file is given).
    virtual bool saveProjectAs(const QString &path) = 0;
    virtual void resetForNewPage() = 0;
    virtual void openProjectFlow(const QString &fileToOpen) = 0;

    // Operations of the main window that windows start.
    virtual void openColourMixer(ColourTarget target) = 0;
    virtual void prepareTextBoxPanel() = 0;
    virtual void copyTextProperties() = 0;

    // Shorthands for the registry.
    template <class W>
    W &childWindow() { return windows().get<W>(*this); }
    template <class W>
    W *loadedChildWindow() const { return constWindows().ifLoaded<W>(); }
    template <class W>
    void unloadChildWindow() { windows().unload<W>(); }

private:
    const WindowRegistry &constWindows() const { return const_cast<WindowContext *>(this)->windows(); }
};

} // namespace velmora
