#include "plugins/preview/PreviewPlugin.h"

#include "plugins/preview/WebPageProbe.h"
#include "plugins/preview/WebPreviewView.h"

#include <QFileInfo>
#include <QOpenGLContext>
#include <QLibraryInfo>

#include <unistd.h>

// The engine's set-up of the shared OpenGL context, which it runs itself
// only when it is linked into the program rather than loaded later.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

namespace velmora {

namespace {

// The engine draws pages in a helper program of its own. Without it the
// engine ends the whole process instead of reporting, so look first.
QString missingHelperProgram()
{
    QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (helper.isEmpty())
        helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)
                 + QStringLiteral("/QtWebEngineProcess");
    return QFileInfo(helper).isExecutable() ? QString() : helper;
}

// What the view and the probe both need before the engine's first page.
bool startEngine(QString *error)
{
    const QString missing = missingHelperProgram();
    if (!missing.isEmpty()) {
        if (error)
            *error = QStringLiteral("the browser engine's page program %1 is missing.").arg(missing);
        return false;
    }
    // The engine's sandbox refuses to run for the superuser; only then is
    // it switched off. The engine reads this as it starts, with its first page.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine draws through an OpenGL context shared with the program.
    // Asking for it when the program starts costs every run a GL driver
    // (tens of milliseconds and of megabytes), so it is made here, by the
    // engine's own set-up routine, the first time the engine is needed.
    // Without it the engine would end the whole process as its first view is
    // made. A probe draws nothing and works without OpenGL (off screen).
    QtWebEngineCore::initialize();
    return true;
}

} // namespace

std::unique_ptr<PreviewView> PreviewPlugin::createView(QWidget *parent, QString *error)
{
    if (!startEngine(error))
        return nullptr;
    if (!QOpenGLContext::globalShareContext()) {
        if (error)
            *error = QStringLiteral("the browser engine needs OpenGL, which this display does not offer.");
        return nullptr;
    }
    return std::make_unique<WebPreviewView>(parent);
}

std::unique_ptr<PageProbe> PreviewPlugin::createProbe(QString *error)
{
    if (!startEngine(error))
        return nullptr;
    return std::make_unique<WebPageProbe>();
}

} // namespace velmora
