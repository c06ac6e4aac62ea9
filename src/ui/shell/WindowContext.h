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
struct BarsInHand;
struct BoxValues;

// The two kinds of box on the page.
enum class BoxKind { Text, Image };

// How a box on the canvas becomes the selected one, and what its panel does then.
enum class BoxSelection {
    // A left click: the box's panel is filled and comes in front.
    Click,
    // A right click, before the delete question: the panel is filled where it stands.
    RightClick,
    // Taken by the hand for a drag or a nudge: the panel is prepared and
    // filled where it stands, as a click would leave it.
    InHand,
    // A double click on a text box: selected for the story editor, the text
    // panel left as it is.
    StoryEditor,
};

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

    // The box panels as the canvas uses them. The slot becomes the selected
    // box, marked on the canvas, the other kind's panel put away.
    virtual void selectBox(int slot, BoxSelection how) = 0;
    // True when the slot's panel is loaded (the text panel also prepared) and
    // its bars hold these values.
    virtual bool boxPanelHolds(int slot, const BoxValues &values) = 0;
    // The chosen values go onto the slot's panel's bars, each bar's own
    // handling moving the box and writing the document.
    virtual void setBoxPanelBars(int slot, const BarsInHand &bars, const BoxValues &values) = 0;
    // The slot's panel (loaded if need be) shows the selected box again.
    virtual void refillBoxPanel(int slot) = 0;
    // Boxes of this kind have moved all together: a loaded panel of that
    // kind follows (the text panel then closes, as it showed the old place).
    virtual void boxPanelFollowsMove(BoxKind kind) = 0;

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
