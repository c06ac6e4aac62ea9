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
    // Without a window manager "maximised" alone keeps the default size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        mdi.setGeometry(screen->availableGeometry());
    mdi.showMaximized();
    mdi.startUp();
    // A second instance has already closed itself.
    if (!mdi.isVisible())
        return 0;
    return app.exec();
}
