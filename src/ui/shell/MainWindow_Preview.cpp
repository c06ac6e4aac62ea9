// The Text Preview command, and the timer tick that keeps the preview up to
// date while it is wanted.

#include "ui/shell/MainWindow.h"
#include "core/document/Units.h"
#include "ui/preview/LivePreview.h"
#include "ui/preview/PreviewWindow.h"

namespace velmora {

void MainWindow::textPreviewCommand()
{
    if (!isTextSlot(m_session.TextImageIdent))
        return;
    m_livePreview->start();
}

void MainWindow::closePreview() { unloadChildWindow<PreviewWindow>(); }

void MainWindow::onPreviewTimer()
{
    if (m_session.Wpreview)
        m_livePreview->refresh();
}

} // namespace velmora
