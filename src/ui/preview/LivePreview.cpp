#include "ui/preview/LivePreview.h"

#include "ui/shell/PlatformServices.h"
#include "ui/shell/PreviewView.h"
#include "ui/shell/MainWindow.h"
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

QString previewFilePath(PlatformServices &services)
{
    return QDir(services.outputFolder()).filePath(PreviewFileName);
}

void previewFailed(WindowContext &ctx, const QString &reason)
{
    // The preview ends first, so that no timer tick tries again behind the
    // message.
    ctx.closePreview();
    ctx.services().messageBox(ctx.dialogParent(), reason, QStringLiteral("Text Preview"), MsgIcon::Critical);
}

void refreshTextPreview(WindowContext &ctx) { ctx.livePreview().refresh(); }

void LivePreview::refresh()
{
    WindowContext &ctx = m_ctx;
    PageDocument &doc = ctx.doc();
    EditSession &session = ctx.session();
    PlatformServices &services = ctx.services();

    // 1. The window, loaded if need be, in front of the other child windows.
    // Only raised: taking the activation every half second would take the
    // keyboard away from the panel the user is working in.
    PreviewWindow &window = ctx.childWindow<PreviewWindow>();
    if (!window.view()) {
        previewFailed(ctx, window.viewError());
        return;
    }
    PreviewView &view = *window.view();
    if (!window.isVisible())
        window.show();
    window.raise();

    // 2. The page written by the previous run is shown now.
    if (m_reloadDue)
        view.refresh();

    // 3.
    const QString path = previewFilePath(services);
    if (view.documentName() != PreviewFileName)
        view.navigate(path);

    // 4. An image box: a small window with an empty page.
    const int n = session.TextImageIdent;
    if (n > 12)
        window.resizeTwips(PreviewImageWindowWidth, PreviewImageWindowHeight);

    // 5 and 6. The page, and for a text box the view and window sized to it.
    const QString page = previewPage(doc, n);
    if (isTextSlot(n) && doc.TextBoxActive[n]) {
        const PreviewSize size = previewSize(doc, n);
        view.widget()->setGeometry(twipsRect(100, 100, qRound(size.viewWidth), qRound(size.viewHeight)));
        window.resizeTwips(qRound(size.windowWidth), qRound(size.windowHeight));
    }

    // 7 and 8. Written only when it changed; the next run shows it.
    m_reloadDue = false;
    if (page != m_writtenPage) {
        QString why;
        if (!writePageFile(path, page, &why)) {
            // The earlier file stays whole; the preview ends with one message
            // rather than showing a page that no longer follows the panel.
            // The page counts as not written, so a restart tries again.
            previewFailed(ctx, QStringLiteral("The text preview cannot be updated: the file\r\n%1\r\ncannot be written.\r\n\r\n%2")
                                   .arg(QDir::toNativeSeparators(path), why));
            return;
        }
        m_writtenPage = page;
        m_reloadDue = true;
        window.StartingAddress = path;
    }
}

void MainWindow::textPreviewCommand()
{
    if (!isTextSlot(m_session.TextImageIdent))
        return;
    m_session.Wpreview = true;
    childWindow<PreviewWindow>().StartingAddress = previewFilePath(m_services);
    refreshTextPreview(*this);
}

} // namespace velmora
