#pragma once

// Everything that talks to the desktop: message boxes and questions, the
// common dialogs, opening a file with the desktop's program, the beep, the
// clipboard, the screen, the program and data folders, the single-instance
// lock and the settings store. The program uses QtPlatformServices; tests use
// a scripted double that records what was asked.

#include "core/settings/SettingsStore.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace velmora {

class DialogRequest;
class PageProbe;
class PreviewView;

enum class MsgIcon { None, Critical, Warning, Information, Question };
// SaveAnywayCancel: "Save Anyway" answers Ok.
enum class MsgButtons { Ok, YesNo, YesNoCancel, OkCancel, SaveAnywayCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class PlatformServices : public SettingsStore
{
public:
    ~PlatformServices() override = default;

    // A modal message box; returns the button the user pressed.
    virtual MsgAnswer messageBox(QWidget *parent, const QString &text, const QString &title,
                                 MsgIcon icon, MsgButtons buttons = MsgButtons::Ok) = 0;

    // A modal question whose buttons carry the given captions, in their
    // order ("&Recover", "&Discard", "&Later"); returns the index of the
    // button pressed. Enter presses defaultButton; Esc and the close box
    // answer escapeButton.
    virtual int question(QWidget *parent, const QString &text, const QString &title, MsgIcon icon,
                         const QStringList &buttons, int defaultButton, int escapeButton) = 0;

    // The common dialogs. Each returns true when the user chose, false when
    // the user cancelled; on a choice the dialog's properties hold the result.
    virtual bool showOpen(QWidget *parent, DialogRequest &dialog) = 0;
    virtual bool showSave(QWidget *parent, DialogRequest &dialog) = 0;
    virtual bool showFont(QWidget *parent, DialogRequest &dialog) = 0;

    // Opens a file with the desktop's default program; false when the request failed.
    virtual bool openWithDesktop(const QString &path) = 0;
    virtual void beep() = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;

    // The screen size in pixels (15 twips each).
    virtual QSize screenSize() = 0;

    // The folder that holds the program and its resource files.
    virtual QString programFolder() = 0;
    // The folder the program writes output.html and preview.html to: the
    // program folder of a build tree, or else the per-user data folder.
    virtual QString outputFolder() = 0;
    // The folder the recovery copies of unsaved pages are kept in
    // ("recovery" in the per-user data folder).
    virtual QString recoveryFolder() = 0;
    // The full path of a resource file ("toscana.bmp", "help.html", ...).
    virtual QString resourcePath(const QString &name) = 0;

    // True when another instance of the program is already running.
    virtual bool anotherInstanceRunning() = 0;
    // Ends the process at once, without the ordinary closing steps.
    virtual void endProcessNow() = 0;

    // A new browser view for the text preview, inside parent; null with
    // *error set to a text for the user when no view can be made.
    virtual std::unique_ptr<PreviewView> createPreviewView(QWidget *parent, QString *error) = 0;
    // A new page probe of the browser engine for the page check; null with
    // *error set to a text for the user when the engine cannot start.
    virtual std::unique_ptr<PageProbe> createPageProbe(QString *error) = 0;
};

} // namespace velmora
