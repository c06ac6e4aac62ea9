#include "ui/shell/CommandLine.h"
#include "ui/check/CheckCommand.h"
#include "ui/shell/QtPlatformServices.h"
#include "core/settings/StartupSettings.h"
#include "ui/shell/SingleInstance.h"
#include "ui/shell/MainWindow.h"
#include "core/projectfile/RegularFile.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

using velmora::CommandLine;

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Velmora DTP"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora DTP"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
}

void printLine(FILE *to, const QString &text)
{
    std::fputs(qPrintable(text), to);
    std::fputc('\n', to);
    std::fflush(to);
}

int usageError(const QString &message)
{
    printLine(stderr, QStringLiteral("velmora-dtp: ") + message + QStringLiteral(" (see velmora-dtp --help)"));
    return velmora::ExitUsage;
}

// The page as Save HTML writes it in a run of the program: start values, then
// the user's settings (the background picture); the project file is read over
// them. The export and the check both work on this page.
void startPageAsSaved(velmora::PageDocument &document, velmora::SettingsStore &settings)
{
    velmora::EditSession session;
    velmora::applyStartValues(document);
    velmora::readStartupSettings(document, session, settings);
}

// Everything the command line can ask for without the main window. The
// export never opens a window and so never takes the instance lock.
int runWithoutWindow(const CommandLine &cl)
{
    switch (cl.action) {
    case CommandLine::Action::Help:
        std::fputs(qPrintable(cl.helpText), stdout);
        return velmora::ExitOk;
    case CommandLine::Action::Version:
        printLine(stdout, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion());
        return velmora::ExitOk;
    case CommandLine::Action::Error:
        return usageError(cl.message);
    case CommandLine::Action::ExportHtml: {
        velmora::QtPlatformServices services;
        velmora::PageDocument document;
        startPageAsSaved(document, services);
        QString error;
        const int code = velmora::exportHtmlPage(document, cl.file, cl.output, &error);
        if (code != velmora::ExitOk)
            printLine(stderr, QStringLiteral("velmora-dtp: ") + error);
        return code;
    }
    case CommandLine::Action::Check:
    case CommandLine::Action::Window: break;
    }
    return velmora::ExitOk;
}


// Options of the windowing system that QApplication takes out of the
// arguments itself ("-platform offscreen", "-style fusion", ...).
bool onlyWindowingOptionsUnknown(const QStringList &arguments)
{
    static const QStringList windowing = {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),   QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("reverse"),        QStringLiteral("session"),
        QStringLiteral("style"),    QStringLiteral("stylesheet"),         QStringLiteral("widgetcount"),
        QStringLiteral("display"),  QStringLiteral("geometry"),           QStringLiteral("name"),
        QStringLiteral("title"),    QStringLiteral("nograb"),             QStringLiteral("dograb"),
        QStringLiteral("visual"),   QStringLiteral("graphicssystem"),     QStringLiteral("qmljsdebugger"),
    };
    QCommandLineParser probe;
    probe.addPositionalArgument(QStringLiteral("FILE"), QString());
    probe.parse(arguments);
    const QStringList unknown = probe.unknownOptionNames();
    return !unknown.isEmpty() && std::all_of(unknown.begin(), unknown.end(), [](const QString &o) { return windowing.contains(o); });
}

// The arguments as the system gave their bytes. QCoreApplication::arguments()
// would turn bytes that are not UTF-8 into replacement characters, and a file
// of such a name could then be neither opened nor written under its name.
// Called again once the application has taken its own options out of argv.
QStringList systemArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << velmora::fileNameFromBytes(QByteArray(argv[i]));
    return arguments;
}

// The engine reports its own set-up at length; the check's output is its
// problem lines and at most one line of its own on stderr.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

// The page check lays the page out in the browser engine, which needs a
// graphical application but no display: it runs on the offscreen platform.
int runCheck(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropMessage);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    const CommandLine cl = velmora::parseCommandLine(systemArguments(argc, argv));
    if (cl.action != CommandLine::Action::Check)
        return runWithoutWindow(cl);
    velmora::QtPlatformServices services;
    velmora::PageDocument document;
    startPageAsSaved(document, services);
    QStringList lines;
    QString error;
    const int code = velmora::checkProjectPage(document, services, cl.file, &lines, &error);
    for (const QString &line : lines)
        printLine(stdout, line);
    // One line, even where the reason runs over several.
    if (!error.isEmpty())
        printLine(stderr, QStringLiteral("velmora-dtp: ") + error.split(u'\n', Qt::SkipEmptyParts).join(u' '));
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    nameApplication();
    const QStringList arguments = systemArguments(argc, argv);
    const CommandLine first = velmora::parseCommandLine(arguments);
    if (first.action == CommandLine::Action::Check)
        return runCheck(argc, argv);
    if (first.action != CommandLine::Action::Window
        && !(first.action == CommandLine::Action::Error && onlyWindowingOptionsUnknown(arguments))) {
        // No display needed: a plain core application loads no windowing system.
        QCoreApplication app(argc, argv);
        return runWithoutWindow(velmora::parseCommandLine(systemArguments(argc, argv)));
    }

    // The menu entry the desktop knows this program by.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.dtp"));
    QApplication app(argc, argv);
    const CommandLine cl = velmora::parseCommandLine(systemArguments(argc, argv));
    if (cl.action != CommandLine::Action::Window)
        return runWithoutWindow(cl);

    velmora::QtPlatformServices services;
    const QString file = cl.file.isEmpty() ? QString() : QFileInfo(cl.file).absoluteFilePath();
    // A program already running opens the file itself. A file it did not
    // take is an error of this start: it says so and fails, so that whoever
    // started it (a file manager, a script) can tell the file was not opened.
    if (!file.isEmpty() && services.anotherInstanceRunning()) {
        switch (velmora::SingleInstance::handOver(file)) {
        case velmora::SingleInstance::HandOver::Taken:
            return velmora::ExitOk;
        case velmora::SingleInstance::HandOver::Refused:
            printLine(stderr, QStringLiteral("velmora-dtp: Velmora DTP is already running and refused \"") + file
                                  + QStringLiteral("\": it is closing, or too many files are waiting"));
            return velmora::ExitFailed;
        case velmora::SingleInstance::HandOver::NoAnswer:
            printLine(stderr, QStringLiteral("velmora-dtp: Velmora DTP is already running and did not take \"")
                                  + file + QStringLiteral("\""));
            return velmora::ExitFailed;
        }
    }

    velmora::PageDocument document;
    velmora::MainWindow mdi(document, services);
    // The main window loads (start-up sequence) before it is first shown.
    mdi.startUp();
    // A second instance has closed itself during start-up.
    if (mdi.closedAtStartUp())
        return 0;

    // This instance holds the lock now: later ones hand their files over.
    velmora::SingleInstance instance([&mdi](const QString &path) { return mdi.takeHandOver(path); });
    if (!instance.listen())
        printLine(stderr, QStringLiteral("velmora-dtp: cannot listen on ") + velmora::SingleInstance::socketPath()
                              + QStringLiteral("; files opened later will not reach this window"));

    // Without a window manager "maximised" alone keeps the default size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        mdi.setGeometry(screen->availableGeometry());
    mdi.showMaximized();
    // What a run that did not end normally left is offered first; a file
    // named on the command line opens after that.
    QTimer::singleShot(0, &mdi, [&mdi, file] {
        mdi.offerRecovery();
        if (!file.isEmpty())
            mdi.openFileFromCommandLine(file);
    });
    return app.exec();
}
