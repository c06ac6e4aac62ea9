#include "plugins/preview/WebPreviewView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace velmora {

namespace {

// The view of the last preview window, kept when that window closes: a new
// view costs the engine a page process, and the next preview opens far
// sooner on one that is already running.
QPointer<QWebEngineView> &spareView()
{
    static QPointer<QWebEngineView> spare;
    return spare;
}

} // namespace

WebPreviewView::WebPreviewView(QWidget *parent)
{
    if (QWebEngineView *spare = spareView()) {
        spareView() = nullptr;
        m_view = spare;
        m_view->setParent(parent);
        m_view->show();
    } else {
        m_view = new QWebEngineView(parent);
        m_view->setObjectName(QStringLiteral("brwWebBrowser"));
        // The preview shows a page the program wrote; the engine's own menu
        // (back, reload, view source, save) has nothing to offer there.
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
    }
    m_connection = QObject::connect(
        m_view, &QWebEngineView::renderProcessTerminated, m_view,
        [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
            if (status == QWebEnginePage::NormalTerminationStatus)
                return;
            fail(QStringLiteral("The text preview cannot be shown: the browser "
                                "engine that draws it stopped (exit code %1).")
                     .arg(code));
        });
}

WebPreviewView::~WebPreviewView()
{
    if (!m_view)
        return;
    QObject::disconnect(m_connection);
    // Only a view whose engine still works is worth keeping.
    if (m_failed || spareView())
        return; // it goes with its window
    m_view->hide();
    m_view->setParent(nullptr);
    spareView() = m_view;
    // A kept view goes when the program ends, before the engine shuts down.
    static const bool deletedAtQuit = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete spareView(); });
        return true;
    }();
    Q_UNUSED(deletedAtQuit);
}

QWidget *WebPreviewView::widget() { return m_view; }

void WebPreviewView::navigate(const QString &localFile)
{
    if (!m_view)
        return;
    m_requestedName = QFileInfo(localFile).fileName();
    m_view->setUrl(QUrl::fromLocalFile(localFile));
}

void WebPreviewView::refresh()
{
    if (m_view)
        m_view->reload();
}

QString WebPreviewView::documentName() const
{
    if (!m_view)
        return {};
    const QUrl url = m_view->url();
    if (url.isLocalFile() && !url.fileName().isEmpty())
        return url.fileName();
    return m_requestedName;
}

void WebPreviewView::setFailureHandler(std::function<void(const QString &)> handler)
{
    m_failureHandler = std::move(handler);
}

void WebPreviewView::fail(const QString &text)
{
    m_failed = true;
    // The handler may end the preview and with it this view.
    if (const auto handler = m_failureHandler)
        handler(text);
}

} // namespace velmora
