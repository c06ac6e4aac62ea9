// The page output and the help page, available from every window (F12, F1)
// and from the menu, and the menu's commands for the page as a whole: its
// background, title, link style and guides.

#include "ui/shell/PlatformServices.h"
#include "ui/shell/MainWindow.h"
#include "ui/panels/GuidesWindow.h"
#include "ui/panels/LinkStyleWindow.h"
#include "ui/panels/PageTitleWindow.h"
#include "core/htmlpage/PageFile.h"
#include "core/htmlpage/PageWriter.h"
#include "core/document/PageDocument.h"

#include <QDir>

namespace velmora {

void MainWindow::pageOutputCommand()
{
    applyDefaultTitle(m_doc);
    const QString page = writePage(m_doc);
    const QString path = QDir(m_services.outputFolder()).filePath(QStringLiteral("output.html"));
    QString error;
    if (!writePageFile(path, page, &error)) {
        // The desktop is asked to open only a page that was written.
        m_services.messageBox(this,
                              QStringLiteral("The page could not be written to\r\n%1\r\n\r\n%2").arg(QDir::toNativeSeparators(path), error),
                              QStringLiteral("Page Not Written"), MsgIcon::Critical);
        return;
    }
    m_services.openWithDesktop(path);
}

void MainWindow::openHelp()
{
    // A missing help page or a failed request passes silently.
    m_services.openWithDesktop(m_services.resourcePath(QStringLiteral("help.html")));
}

void MainWindow::pageBackgroundCommand() { openColourMixer(ColourTarget::PageBackground); }

void MainWindow::titleCommand() { childWindow<PageTitleWindow>().showInFront(); }

void MainWindow::linkStyleCommand() { childWindow<LinkStyleWindow>().showInFront(); }

void MainWindow::guidesCommand() { childWindow<GuidesWindow>().showInFront(); }

} // namespace velmora
