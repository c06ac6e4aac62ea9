/*
 * Reads the program's command line and exports or reads a project file without a window.
 * parseCommandLine() decides one action in a fixed order of precedence. exportHtmlPage() goes
 * through readProjectForPage(), which reads and validates the file and rebuilds the display
 * stories, and then writes the HTML page. openFileFromCommandLine() instead hands the file to the
 * main window's Open command. Failures come back as exit codes, with a message in *error.
 */
#include "ui/shell/CommandLine.h"

#include "ui/shell/PlatformServices.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/FileCommands.h"
#include "core/projectfile/ProjectRecord.h"
#include "core/projectfile/RegularFile.h"
#include "core/htmlpage/PageFile.h"
#include "core/htmlpage/PageWriter.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace velmora {

namespace {

const QString RefusedText = QStringLiteral("This is not a Velmora DTP Version 2.0 file, or it has become corrupted");
const QString RefusedTitle = QStringLiteral("File Cannot Be Opened");

// A text box in use whose position or size is not a number cannot be placed:
// the program refuses such a file when it opens it, so the export does too.
bool placeableTextBoxes(const PageDocument &doc)
{
    // The number read is discarded; only whether each field reads as a number matters.
    double ignored = 0;
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n) {
        if (!doc.TextBoxActive[n])
            continue;
        // Inactive slots are never checked, and the first field that fails ends the whole check.
        for (const QString *mm : {&doc.Topmm[n], &doc.Leftmm[n], &doc.Heightmm[n], &doc.Widthmm[n]})
            if (!tryReadNumber(*mm, &ignored))
                return false;
    }
    return true;
}

// Paths appear between double quotes in every error message.
QString quoted(const QString &path) { return u'"' + path + u'"'; }

} // namespace

// The cases are decided in this order: a parse error, help, version, more than one file, --check,
// then --export-html. For example, "--help a b" gives Help rather than the error about two files.
// With no option and zero or one file, cl.action keeps its default and only cl.file is set.
CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lays out one web page like a printed sheet. With FILE, opens that project file."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption exportHtml(
        QStringLiteral("export-html"),
        QStringLiteral("Writes the HTML page of FILE to OUT and exits, without opening a window."),
        QStringLiteral("OUT"));
    parser.addOption(exportHtml);
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Checks the page of FILE in the browser engine, without a window or display, and "
                       "prints one line per problem. Exits 0 when there is none, 1 when there are, 2 when "
                       "FILE cannot be read, 3 when the page cannot be checked."));
    parser.addOption(check);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A project file (.vlm)."),
                                 QStringLiteral("[FILE]"));

    CommandLine cl;
    // The usage line names the program as it was started.
    if (QCoreApplication::instance())
        cl.helpText = parser.helpText();
    // parse() reports unknown options and a missing OUT value without ending the process; the
    // parser's own text becomes the message.
    if (!parser.parse(arguments)) {
        cl.action = CommandLine::Action::Error;
        cl.message = parser.errorText();
        return cl;
    }
    // The usage text offers --help-all too (Qt's own options): it is answered
    // here rather than starting the window.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        cl.action = CommandLine::Action::Help;
        return cl;
    }
    if (parser.isSet(version)) {
        cl.action = CommandLine::Action::Version;
        return cl;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        cl.action = CommandLine::Action::Error;
        cl.message = QStringLiteral("Only one project file can be given.");
        return cl;
    }
    if (!files.isEmpty())
        cl.file = files.constFirst();
    // --check is examined before --export-html, so both together, or --check without a file, are
    // errors.
    if (parser.isSet(check)) {
        if (parser.isSet(exportHtml)) {
            cl.action = CommandLine::Action::Error;
            cl.message = QStringLiteral("--check and --export-html cannot be given together");
            return cl;
        }
        if (cl.file.isEmpty()) {
            cl.action = CommandLine::Action::Error;
            cl.message = QStringLiteral("--check needs a project file: --check FILE");
            return cl;
        }
        cl.action = CommandLine::Action::Check;
        return cl;
    }
    if (parser.isSet(exportHtml)) {
        // OUT is stored before the file check, but an error is returned when no file is given.
        cl.output = parser.value(exportHtml);
        if (cl.file.isEmpty()) {
            cl.action = CommandLine::Action::Error;
            cl.message = QStringLiteral("--export-html needs a project file: --export-html OUT FILE");
            return cl;
        }
        cl.action = CommandLine::Action::ExportHtml;
    }
    return cl;
}

void rebuildDisplayStories(PageDocument &doc)
{
    for (int n = FirstTextSlot; n <= LastTextSlot; ++n) {
        // Each text slot's display copy is the stored story with every '|' turned into '"'; for
        // example, "a|b|" becomes "a"b"".
        doc.StoryTemp[n] = doc.Story[n];
        doc.StoryTemp[n].replace(u'|', u'"');
    }
}

int exportHtmlPage(PageDocument &doc, const QString &file, const QString &output, QString *error)
{
    if (const QString reason = projectFileProblem(file); !reason.isEmpty()) {
        *error = quoted(file) + QStringLiteral(": ") + reason;
        return ExitFailed;
    }
    // Writing the page over the project itself would lose the project, by
    // whatever name (a link, a bind mount, another case) the page reaches it.
    if (sameExistingFile(output, file)) {
        *error = QStringLiteral("the page would overwrite the project file ") + quoted(file);
        return ExitUsage;
    }
    // Any failure code from reading is passed on unchanged, with *error already set.
    if (const int code = readProjectForPage(doc, file, error); code != ExitOk)
        return code;
    QString why;
    // The page is built from the document in memory and then written; the writer's reason is added
    // to the message.
    if (!writePageFile(output, writePage(doc), &why)) {
        *error = QStringLiteral("cannot write ") + quoted(output) + QStringLiteral(": ") + why;
        return ExitFailed;
    }
    return ExitOk;
}

int readProjectForPage(PageDocument &doc, const QString &file, QString *error)
{
    if (const QString reason = projectFileProblem(file); !reason.isEmpty()) {
        *error = quoted(file) + QStringLiteral(": ") + reason;
        return ExitFailed;
    }
    // A refused record and a text box that cannot be placed give the same message, so both look
    // like an unreadable file.
    switch (readRecordFile(file, doc)) {
    case ReadResult::Ok: break;
    case ReadResult::CannotOpen:
        *error = quoted(file) + QStringLiteral(": cannot be read");
        return ExitFailed;
    case ReadResult::Refused:
        *error = quoted(file) + QStringLiteral(": ") + RefusedText;
        return ExitFailed;
    }
    if (!placeableTextBoxes(doc)) {
        *error = quoted(file) + QStringLiteral(": ") + RefusedText;
        return ExitFailed;
    }
    // The stories are rebuilt only after the file has been fully accepted.
    rebuildDisplayStories(doc);
    return ExitOk;
}

// Opens the file through the Open command, save prompt included; a file that
// is not there or cannot be read is told before anything is asked or reset.
void MainWindow::openFileFromCommandLine(const QString &path)
{
    // The preview is closed before the file is checked. A file with a problem gets a critical
    // message box and leaves the document as it was.
    closePreview();
    if (const QString reason = projectFileProblem(path); !reason.isEmpty()) {
        m_services.messageBox(this, QStringLiteral("Cannot open ") + quoted(path) + QStringLiteral(": ") + reason + u'.',
                              RefusedTitle, MsgIcon::Critical, MsgButtons::Ok);
        return;
    }
    openProjectFile(*this, path);
}

} // namespace velmora
