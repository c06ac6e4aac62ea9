#pragma once

// Platform services for tests: no real dialog, message box or browser ever
// opens. Tests script the answers in advance and assert on what was asked.

#include "ui/shell/DialogRequest.h"
#include "ui/shell/PlatformServices.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace velmora {

class ScriptedServices : public PlatformServices
{
public:
    ScriptedServices();

    struct Message {
        QString text;
        QString title;
        MsgIcon icon;
        MsgButtons buttons;
    };
    QList<Message> messages;         // every message box shown, in order
    QList<MsgAnswer> answers;        // answers to give, first one first (default Ok/Cancel)
    // Runs while a message box is up, before it is answered: the time the
    // user takes to read it, in which timers go on firing.
    std::function<void(const Message &)> whileReadingMessage;
    // A message box that stays up while a script runs, as a real one stays up
    // until the user answers: a modal stand-in window (object name
    // "ScriptedMessageBox", seen by QApplication::activeModalWidget()) runs its
    // own event loop until the script returns, then the box gives its answer.
    // One script per message box, first one first; none left: answered at once.
    QList<std::function<void()>> whileMessageShown;

    // The questions asked (question()), in order, and the answers to give:
    // button indexes, first one first; none left, the escape button answers.
    struct Question {
        QString text;
        QString title;
        MsgIcon icon;
        QStringList buttons;
        int defaultButton;
        int escapeButton;
    };
    QList<Question> questions;
    QList<int> choices;

    // A scripted dialog gets the dialog object and returns true for a choice.
    using DialogScript = std::function<bool(DialogRequest &)>;
    QList<DialogScript> openScripts, saveScripts, fontScripts;
    struct DialogCall {
        QString kind; // "open", "save", "font"
        QString fileName, filter, defaultExt, fontName;
        int flags;
        bool cancelError;
        float fontSize;
        bool fontBold, fontItalic;
    };
    QList<DialogCall> dialogCalls;

    QStringList openedFiles;         // every openWithDesktop request
    bool openSucceeds = true;
    int beeps = 0;
    QString clipboard;
    QSize screen{1280, 1024};
    bool otherInstance = false;
    bool endedProcess = false;

    QMap<QString, QString> settings;  // the store
    QStringList settingWrites;        // keys in the order they were written

    // The text preview's browser view: a fake that records what it was asked.
    struct PreviewLog {
        int viewsMade = 0;
        QStringList navigations;      // every file navigated to
        int refreshes = 0;
        int nameQueries = 0;
        QWidget *widget = nullptr;    // the live view's widget, null when none
        std::function<void(const QString &)> failureHandler;
    };
    PreviewLog preview;
    QString previewViewError;         // when set, no view can be made: this is the reason
    // Makes the live view report that its engine failed.
    void failPreviewEngine(const QString &text);

    // The page check's probe: a fake that answers every page with the
    // measures a script gives (by default a page without layers).
    struct ProbeLog {
        int probesMade = 0;
        QStringList pages;            // every page text loaded, in order
        QStringList pageFiles;        // the file each was loaded as
        std::function<QString(const QString &html, const QString &pageFile)> measures;
        QString error;                // when set, every load fails with this text
        QString defaultFont = QStringLiteral("DejaVu Serif");
        int answerDelayMs = 0;        // the time the engine takes to measure
    };
    ProbeLog probe;
    QString probeMakingError;         // when set, no probe can be made: this is the reason

    QTemporaryDir folder;             // program folder, a fresh one per test
    QString outputDir;                // where output.html goes; the program folder by default
    QString recoveryDir;              // the recovery copies; "recovery" in the program folder by default

    MsgAnswer messageBox(QWidget *, const QString &text, const QString &title, MsgIcon icon,
                         MsgButtons buttons) override;
    int question(QWidget *, const QString &text, const QString &title, MsgIcon icon, const QStringList &buttons,
                 int defaultButton, int escapeButton) override;
    bool showOpen(QWidget *, DialogRequest &d) override;
    bool showSave(QWidget *, DialogRequest &d) override;
    bool showFont(QWidget *, DialogRequest &d) override;
    bool openWithDesktop(const QString &path) override;
    void beep() override { ++beeps; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    QSize screenSize() override { return screen; }
    QString programFolder() override { return folder.path(); }
    QString outputFolder() override { return outputDir.isEmpty() ? folder.path() : outputDir; }
    QString recoveryFolder() override;
    QString resourcePath(const QString &name) override;
    bool anotherInstanceRunning() override { return otherInstance; }
    void endProcessNow() override { endedProcess = true; }
    std::optional<QString> setting(const QString &key) override;
    void setSetting(const QString &key, const QString &value) override;
    std::unique_ptr<PreviewView> createPreviewView(QWidget *parent, QString *error) override;
    std::unique_ptr<PageProbe> createPageProbe(QString *error) override;

    // Copies the program's resource files (selection pictures, help page)
    // from the build's program folder into this test's program folder.
    void installResources();

private:
    bool runDialog(const QString &kind, QList<DialogScript> &scripts, DialogRequest &d);
};

// What the scripted user does in a file dialog: picks this file, or cancels.
inline ScriptedServices::DialogScript choose(const QString &path)
{
    return [path](DialogRequest &d) {
        d.fileName = path;
        return true;
    };
}

inline ScriptedServices::DialogScript cancel()
{
    return [](DialogRequest &) { return false; };
}

} // namespace velmora
