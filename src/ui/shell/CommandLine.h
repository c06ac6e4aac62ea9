#pragma once

// The program's command line: an optional project file to open once the main
// window is up, or a page export or page check that runs without any window.
//
//   velmora-dtp [FILE]
//   velmora-dtp --export-html OUT FILE
//   velmora-dtp --check FILE
//   velmora-dtp --help | --version

#include <QString>
#include <QStringList>

namespace velmora {

class PageDocument;

struct CommandLine {
    enum class Action {
        Window,     // start the program; `file` (if any) opens once it is up
        ExportHtml, // write the page of `file` to `output`, no window
        Check,      // check the page of `file` in the browser engine, no window
        Help,
        Version,
        Error,      // `message` says what is wrong with the arguments
    };
    Action action = Action::Window;
    QString file;
    QString output;
    QString message;
    QString helpText;
};

// Reads the arguments (argv[0] first). Options of the windowing system must
// already have been taken out when the window is to be started.
CommandLine parseCommandLine(const QStringList &arguments);

// Exit codes of the export.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1; // the project file or the page could not be handled
inline constexpr int ExitUsage = 2;  // the arguments themselves are wrong

// Exit codes of the check (ExitOk: no problem, ExitUsage: wrong arguments).
inline constexpr int ExitProblemsFound = 1;
inline constexpr int ExitCannotRead = 2;  // the project file cannot be read
inline constexpr int ExitNotChecked = 3;  // the browser engine could not check the page

// Reads the project file over `doc` (start values and the user's settings
// already applied, as in a run of the program) and writes its page to
// `output`, as Save HTML does. Returns an exit code; on failure `error` is
// one line in plain words.
int exportHtmlPage(PageDocument &doc, const QString &file, const QString &output, QString *error);

// Reads the project file over `doc` as a run of the program opens it, for a
// page made without a window. ExitOk, or ExitFailed with `error` one line in
// plain words (the file named).
int readProjectForPage(PageDocument &doc, const QString &file, QString *error);

// Rebuilds the display form of every story (bars back to double quotes) after
// a record has been read.
void rebuildDisplayStories(PageDocument &doc);

} // namespace velmora
