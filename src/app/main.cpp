#include "app/QtPlatformServices.h"
#include "app/frmMDI.h"
#include "model/PageDocument.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora DTP"));
    QApplication::setOrganizationName(QStringLiteral("Velmora DTP"));

    velmora::QtPlatformServices services;
    velmora::PageDocument document;
    velmora::frmMDI mdi(document, services);
    // The main window loads (start-up sequence) before it is first shown.
    mdi.startUp();
    // A second instance has closed itself during start-up.
    if (mdi.closedAtStartUp())
        return 0;
    // Without a window manager "maximised" alone keeps the default size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        mdi.setGeometry(screen->availableGeometry());
    mdi.showMaximized();
    return app.exec();
}
