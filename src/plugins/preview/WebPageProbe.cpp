#include "plugins/preview/WebPageProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <utility>

namespace velmora {

namespace {

// The check works offline, and as fast with a page full of web addresses as
// without: only what the page names on the local disk is loaded.
class LocalFilesOnly : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        static const QStringList local = {QStringLiteral("file"), QStringLiteral("data"), QStringLiteral("blob"),
                                          QStringLiteral("about")};
        if (!local.contains(info.requestUrl().scheme()))
            info.block(true);
    }
};

// setHtml hands the engine the page as a data: URL, which may not exceed
// 2 MB once encoded; larger pages are loaded from a file.
constexpr qsizetype LargestInlinePage = 1000 * 1000;

} // namespace

// A page that stays where it was put: a refresh in the page cannot take it
// elsewhere while it is measured.
class ProbePage : public QWebEnginePage
{
public:
    explicit ProbePage(QWebEngineProfile *profile) : QWebEnginePage(profile) {}

    // Set just before the probe loads a page: that one navigation is the probe's.
    bool expectingLoad = false;

protected:
    bool acceptNavigationRequest(const QUrl &, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        return std::exchange(expectingLoad, false);
    }
};

WebPageProbe::WebPageProbe() : m_life(std::make_shared<int>(0))
{
    // Off the record: the probe keeps nothing on disk, and shares no cache
    // with the preview, so it sees the pictures as they are now.
    m_profile = new QWebEngineProfile();
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setUrlRequestInterceptor(new LocalFilesOnly(m_profile));
    m_page = new ProbePage(m_profile);
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // The page's own scripts do not run: one that leaves the page, asks the
    // reader something or never ends would leave nothing to measure. The
    // measuring script runs in a world of its own, which this does not stop.
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this](bool ok) { loaded(ok); });
    QObject::connect(m_page, &QWebEnginePage::renderProcessTerminated, m_page,
                     [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                         if (status != QWebEnginePage::NormalTerminationStatus)
                             stopped(code);
                     });
    // The page goes before its profile, and both before the engine shuts
    // down with the application.
    m_atQuit = QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] { release(); });
}

WebPageProbe::~WebPageProbe()
{
    QObject::disconnect(m_atQuit);
    release();
}

void WebPageProbe::release()
{
    delete m_page;
    delete m_profile;
}

QString WebPageProbe::defaultFontFamily() const
{
    return m_page ? m_page->settings()->fontFamily(QWebEngineSettings::StandardFont) : QString();
}

void WebPageProbe::load(const QString &html, const QString &pageFile, const QString &script, Done done)
{
    Request request{html, pageFile, script, std::move(done)};
    if (m_current)
        m_next = std::move(request);
    else
        start(std::move(request));
}

void WebPageProbe::start(Request request)
{
    m_current = std::move(request);
    if (!m_page) {
        later(QString(), QStringLiteral("the browser engine has shut down"));
        return;
    }
    const QUrl base = QUrl::fromLocalFile(m_current->pageFile);
    m_page->expectingLoad = true;
    if (m_current->html.size() <= LargestInlinePage) {
        m_page->setHtml(m_current->html, base);
        return;
    }
    // From a file of its own, with the folder the page belongs in named
    // inside it, so that its names resolve there all the same.
    if (!m_largePages)
        m_largePages = std::make_unique<QTemporaryDir>();
    const QString path = m_largePages->filePath(QStringLiteral("page.html"));
    QString text = m_current->html;
    static const QRegularExpression head(QStringLiteral("<HEAD[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = head.match(text);
    const qsizetype at = found.hasMatch() ? found.capturedEnd() : 0;
    text.insert(at, QStringLiteral("<BASE HREF=\"") + QString::fromLatin1(base.toEncoded()) + QStringLiteral("\">"));
    QFile file(path);
    if (!m_largePages->isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(text.toUtf8()) < 0 || !file.flush()) {
        m_page->expectingLoad = false;
        later(QString(), QStringLiteral("the page could not be handed to the browser engine (%1)").arg(file.errorString()));
        return;
    }
    file.close();
    m_page->load(QUrl::fromLocalFile(path));
}

void WebPageProbe::loaded(bool ok)
{
    if (!m_current || !m_page)
        return;
    if (m_next || !ok) {
        finish(QString(), QStringLiteral("the browser engine could not load the page"));
        return;
    }
    const std::weak_ptr<int> life = m_life;
    m_page->runJavaScript(m_current->script, QWebEngineScript::ApplicationWorld, [this, life](const QVariant &value) {
        if (life.expired())
            return;
        if (value.typeId() == QMetaType::QString)
            finish(value.toString(), QString());
        else
            finish(QString(), QStringLiteral("the browser engine could not measure the page"));
    });
}

void WebPageProbe::stopped(int exitCode)
{
    if (m_current)
        finish(QString(), QStringLiteral("the browser engine that measures the page stopped (exit code %1)").arg(exitCode));
}

void WebPageProbe::later(const QString &result, const QString &error)
{
    const std::weak_ptr<int> life = m_life;
    QTimer::singleShot(0, qApp, [this, life, result, error] {
        if (!life.expired())
            finish(result, error);
    });
}

void WebPageProbe::finish(const QString &result, const QString &error)
{
    if (!m_current)
        return;
    Request finished = std::move(*m_current);
    m_current.reset();
    // A page asked for meanwhile replaces this one, which is not reported.
    if (m_next) {
        Request next = std::move(*m_next);
        m_next.reset();
        start(std::move(next));
        return;
    }
    if (finished.done)
        finished.done(result, error);
}

} // namespace velmora
