// The yardstick for the start-up benchmark: a bare Qt main window, maximised,
// with the same twenty commands on its menu bar and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    for (const char *caption : {"E&xit", "&New", "O&pen File", "S&ave As", "Sa&ve", "&Guides",
                                "&Story Editor", "A&dd Text Box", "Add &Image Box", "Global &Move",
                                "&Background", "&Title", "&Link Style", "&Text Preview", "&Output",
                                "Sav&e HTML", "&Help", "&Undo", "&Redo", "Chec&k Page"})
        window.menuBar()->addAction(QString::fromLatin1(caption));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
