/*
 * Runs page checks one at a time. check() queues a request and, when none is current, schedules
 * startNext() on the event loop. startNext() takes the front request, makes the probe if there is
 * none, starts the timeout and loads the page. answered() turns the reply into measures and then
 * problems, and complete() releases the request, schedules the next one and calls its done. A
 * ticket, raised at each load and at each timeout, makes late answers from a given-up load fail
 * the test in the load callback. checkNow() waits for the same path in a nested event loop.
 */
#include "ui/check/PageChecker.h"

#include "core/check/MeasureScript.h"
#include "ui/shell/PlatformServices.h"
#include "ui/shell/PreviewView.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>

namespace velmora {

PageChecker::PageChecker(PlatformServices &services, QObject *parent) : QObject(parent), m_services(services)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(TimeoutMs);
    // The ticket moves on so the stuck probe's callback, if it ever arrives, is dropped. Moving
    // the probe into a local leaves m_probe null, so startNext() makes a new one; the old one is
    // destroyed when this handler returns, after complete().
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        // The probe may be stuck on the page (a script that never ends): the
        // next check gets a new one.
        ++m_ticket;
        std::unique_ptr<PageProbe> stuck = std::move(m_probe);
        // The interval is shown in seconds: 20000 ms reads as 20.
        complete({false, QStringLiteral("The page cannot be checked: the browser engine did not finish "
                                        "measuring it within %1 seconds.").arg(m_timeout.interval() / 1000.0), {}});
    });
}

PageChecker::~PageChecker() = default;

void PageChecker::check(const QString &html, const QString &pagePath, Done done)
{
    m_waiting.push_back({html, QFileInfo(pagePath).absoluteFilePath(), std::move(done)});
    // While a check is current, complete() schedules the next one instead. The queued call means
    // done is never called from inside check().
    if (!m_current)
        QMetaObject::invokeMethod(this, &PageChecker::startNext, Qt::QueuedConnection);
}

CheckOutcome PageChecker::checkNow(const QString &html, const QString &pagePath)
{
    CheckOutcome outcome;
    bool done = false;
    QEventLoop loop;
    check(html, pagePath, [&](const CheckOutcome &o) {
        outcome = o;
        done = true;
        loop.quit();
    });
    // m_waitingNow counts nested waits. Excluding user input keeps keys and clicks out, while
    // timers and queued calls, which drive the check, still run.
    if (!done) {
        ++m_waitingNow;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        --m_waitingNow;
    }
    return outcome;
}

void PageChecker::startNext()
{
    // Two checks asked for in a row queue two calls; the second finds a request current and
    // returns here.
    if (m_current || m_waiting.empty())
        return;
    m_current = std::make_unique<Request>(std::move(m_waiting.front()));
    m_waiting.pop_front();
    if (!m_probe) {
        QString error;
        m_probe = m_services.createPageProbe(&error);
        // A probe that cannot be made fails only this request; the next request tries again.
        if (!m_probe) {
            complete({false, error, {}});
            return;
        }
    }
    const quint64 ticket = ++m_ticket;
    // The QPointer makes the callback do nothing if the checker is gone before the engine answers.
    const QPointer<PageChecker> self(this);
    m_timeout.start();
    m_probe->load(m_current->html, m_current->pagePath, measureScript(),
                  [self, ticket](const QString &result, const QString &error) {
                      if (self && self->m_ticket == ticket)
                          self->answered(result, error);
                  });
}

void PageChecker::answered(const QString &result, const QString &error)
{
    if (!error.isEmpty()) {
        complete({false, QStringLiteral("The page cannot be checked: ") + error + u'.', {}});
        return;
    }
    PageMeasures measures;
    QString why;
    if (!readMeasures(result.toUtf8(), &measures, &why)) {
        complete({false, QStringLiteral("The page cannot be checked: ") + why + u'.', {}});
        return;
    }
    // The path is set on the measures before lookAtLocalFiles receives them.
    measures.pagePath = m_current->pagePath;
    measures.defaultFont = m_probe ? m_probe->defaultFontFamily() : QString();
    lookAtLocalFiles(measures);
    complete({true, {}, findProblems(measures)});
}

void PageChecker::complete(CheckOutcome outcome)
{
    m_timeout.stop();
    // Taking the request out first makes running() false, and keeps the request alive while done
    // runs.
    std::unique_ptr<Request> finished = std::move(m_current);
    // The next check starts from the event loop, never inside this report.
    if (!m_waiting.empty())
        QMetaObject::invokeMethod(this, &PageChecker::startNext, Qt::QueuedConnection);
    if (finished && finished->done)
        finished->done(outcome);
}

} // namespace velmora
