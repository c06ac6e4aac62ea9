#include "ui/preview/PreviewWindow.h"

#include "ui/shell/PlatformServices.h"
#include "ui/shell/PreviewView.h"
#include "ui/shell/WindowContext.h"
#include "ui/preview/LivePreview.h"
#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/document/Units.h"

#include <QPointer>

namespace velmora {

PreviewWindow::PreviewWindow(WindowContext &ctx) : ChildWindow(ctx, QStringLiteral("frmBrowser"), Frame::FixedSingle)
{
    setWindowTitle(QStringLiteral("Text Preview"));
    setFixedSizeTwips(4845, 4755);
    // An empty strip along the top edge; the view stands in front of it.
    m_picAddress = new QWidget(content());
    m_picAddress->setObjectName(QStringLiteral("picAddress"));
    m_picAddress->setGeometry(twipsRect(0, 0, 4845, 675));

    ctx.session().BrowserActive = true;
    m_view = ctx.services().createPreviewView(content(), &m_viewError);
    if (m_view) {
        QWidget *v = m_view->widget();
        v->setGeometry(twipsRect(0, 0, 6960, 6255));
        v->raise();
        // The engine can fail long after the view was made; the preview then
        // ends with one message, however often the engine reports. Not from
        // inside the engine's own signal: the end of the preview destroys the view.
        QPointer<PreviewWindow> self(this);
        m_view->setFailureHandler([self](const QString &text) {
            if (!self || self->m_engineFailed)
                return;
            self->m_engineFailed = true;
            WindowContext *ctx = &self->m_ctx;
            QPointer<QWidget> owner(ctx->dialogParent());
            QMetaObject::invokeMethod(
                owner, [owner, ctx, text] { if (owner) ctx->livePreview().fail(text); }, Qt::QueuedConnection);
        });
    }

    const QSize screen = ctx.services().screenSize();
    moveTwips((screen.width() * TwipsPerPixel - widthTwips()) / 2,
              (screen.height() * TwipsPerPixel - heightTwips()) / 2);
    show();
    StartingAddress = ctx.livePreview().filePath();
    if (m_view && !StartingAddress.isEmpty())
        m_view->navigate(StartingAddress);
}

PreviewWindow::~PreviewWindow() = default;

QWidget *PreviewWindow::brwWebBrowser() const { return m_view ? m_view->widget() : nullptr; }

void PreviewWindow::resizeTwips(int widthTwips, int heightTwips)
{
    // Every tick asks again; only a new size is worth a new layout.
    const QSize client(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (content()->size() == client && minimumSize() == maximumSize())
        return;
    // A fixed size holds the window at its old size; release it first.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSizeTwips(widthTwips, heightTwips);
}

bool PreviewWindow::keyDown(int keyCode)
{
    if (keyCode == KeyF12) {
        WindowContext &ctx = m_ctx;
        close();
        ctx.pageOutputCommand();
        return true;
    }
    return ChildWindow::keyDown(keyCode);
}

void PreviewWindow::unloadSteps()
{
    EditSession &session = m_ctx.session();
    session.Wpreview = false;
    session.BrowserActive = false;
}

} // namespace velmora
