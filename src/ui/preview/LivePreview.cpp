#include "ui/preview/LivePreview.h"

#include "ui/shell/PlatformServices.h"
#include "ui/shell/PreviewView.h"
#include "ui/shell/WindowContext.h"
#include "core/htmlpage/PageFile.h"
#include "core/htmlpage/PreviewPage.h"
#include "ui/preview/PreviewWindow.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <QDir>
#include <QtMath>

namespace velmora {

namespace {

const QString PreviewFileName = QStringLiteral("preview.html");

} // namespace

QString LivePreview::filePath() const
{
    return QDir(m_ctx.services().outputFolder()).filePath(PreviewFileName);
}

void LivePreview::fail(const QString &reason)
{
    // The preview ends first, so that no timer tick tries again behind the
    // message.
    m_ctx.closePreview();
    m_ctx.services().messageBox(m_ctx.dialogParent(), reason, QStringLiteral("Text Preview"), MsgIcon::Critical);
}

void LivePreview::start()
{
    m_ctx.session().Wpreview = true;
    m_ctx.childWindow<PreviewWindow>().StartingAddress = filePath();
    refresh();
}

void LivePreview::refresh()
{
    PreviewWindow *window = raisedWindow();
    if (!window)
        return;
    PreviewView &view = *window->view();
    showLastWrittenPage(view);
    const int slot = m_ctx.session().TextImageIdent;
    fitToBox(*window, view, slot);
    writeIfChanged(*window, previewPage(m_ctx.doc(), slot));
}

PreviewWindow *LivePreview::raisedWindow()
{
    PreviewWindow &window = m_ctx.childWindow<PreviewWindow>();
    if (!window.view()) {
        fail(window.viewError());
        return nullptr;
    }
    // Only raised: taking the activation every half second would take the
    // keyboard away from the panel the user is working in.
    if (!window.isVisible())
        window.show();
    window.raise();
    return &window;
}

void LivePreview::showLastWrittenPage(PreviewView &view)
{
    // The page the previous refresh wrote is shown now, and a view that has
    // gone to any other document goes back to preview.html.
    if (m_reloadDue)
        view.refresh();
    if (view.documentName() != PreviewFileName)
        view.navigate(filePath());
}

void LivePreview::fitToBox(PreviewWindow &window, PreviewView &view, int slot)
{
    // An image box has no preview: a small window with an empty page.
    if (slot > 12)
        window.resizeTwips(PreviewImageWindowWidth, PreviewImageWindowHeight);
    if (isTextSlot(slot) && m_ctx.doc().TextBoxActive[slot]) {
        const PreviewSize size = previewSize(m_ctx.doc(), slot);
        view.widget()->setGeometry(twipsRect(100, 100, qRound(size.viewWidth), qRound(size.viewHeight)));
        window.resizeTwips(qRound(size.windowWidth), qRound(size.windowHeight));
    }
}

void LivePreview::writeIfChanged(PreviewWindow &window, const QString &page)
{
    m_reloadDue = false;
    if (page == m_writtenPage)
        return;
    const QString path = filePath();
    QString why;
    if (!writePageFile(path, page, &why)) {
        // The earlier file stays whole; the preview ends with one message
        // rather than showing a page that no longer follows the panel.
        // The page counts as not written, so a restart tries again.
        fail(QStringLiteral("The text preview cannot be updated: the file\r\n%1\r\ncannot be written.\r\n\r\n%2")
                 .arg(QDir::toNativeSeparators(path), why));
        return;
    }
    m_writtenPage = page;
    m_reloadDue = true;
    window.StartingAddress = path;
}

} // namespace velmora
