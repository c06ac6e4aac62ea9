#pragma once

// The page check's probe made of a Qt WebEngine page without a view: it lays
// pages out and runs scripts on them off screen, so it needs no display.

#include "ui/shell/PreviewView.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class QWebEngineProfile;

namespace velmora {

class ProbePage;

class WebPageProbe : public PageProbe
{
public:
    WebPageProbe();
    ~WebPageProbe() override;

    void load(const QString &html, const QString &pageFile, const QString &script, Done done) override;
    QString defaultFontFamily() const override;

private:
    struct Request {
        QString html, pageFile, script;
        Done done;
    };

    void start(Request request);
    void loaded(bool ok);
    void stopped(int exitCode);
    // Reports the current page, or starts the one asked for after it.
    void finish(const QString &result, const QString &error);
    // finish(), from the event loop: done is never called from within load().
    void later(const QString &result, const QString &error);
    void release();

    QPointer<QWebEngineProfile> m_profile;
    QPointer<ProbePage> m_page;
    std::optional<Request> m_current; // loading or measuring
    std::optional<Request> m_next;    // asked for while the current one runs
    std::unique_ptr<QTemporaryDir> m_largePages;
    // Callbacks the engine runs later check that the probe still exists.
    std::shared_ptr<int> m_life;
    QMetaObject::Connection m_atQuit;
};

} // namespace velmora
