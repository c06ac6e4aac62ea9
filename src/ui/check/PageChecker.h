#pragma once

// The page check at work: a page text goes to the browser engine's probe
// (made on first use, then kept warm for the run), comes back measured, and
// the core's rules turn the measures into problems.

#include "core/check/PageCheck.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace velmora {

class PageProbe;
class PlatformServices;

struct CheckOutcome {
    bool checked = false;        // false: the engine could not check the page
    QString error;               // why, for the user, when not checked
    QList<PageProblem> problems;
};

class PageChecker : public QObject
{
    Q_OBJECT
public:
    explicit PageChecker(PlatformServices &services, QObject *parent = nullptr);
    ~PageChecker() override;

    using Done = std::function<void(const CheckOutcome &)>;

    // Checks the page text as the file pagePath would hold it: names in it
    // resolve beside that file. done is called once, always later; checks
    // asked for while one runs follow it in turn.
    void check(const QString &html, const QString &pagePath, Done done);
    // Checks and waits for the outcome. Keys and clicks wait meanwhile;
    // timers go on.
    CheckOutcome checkNow(const QString &html, const QString &pagePath);

    bool running() const { return m_current != nullptr; }
    // True while checkNow() waits: what the program does meanwhile must not
    // change the page under the command that waits (a file handed over waits).
    bool waitingNow() const { return m_waitingNow > 0; }
    // True the first time a page is saved unchecked in this run: the user
    // is told once why, not at every save.
    bool firstUncheckedSave() { return !std::exchange(m_uncheckedSaveTold, true); }
    // A check the engine has not answered in this time has failed, and the
    // probe is made afresh for the next one.
    static constexpr int TimeoutMs = 20000;
    void setTimeout(int ms) { m_timeout.setInterval(ms); }

private:
    struct Request {
        QString html, pagePath;
        Done done;
    };

    void startNext();
    void answered(const QString &result, const QString &error);
    void complete(CheckOutcome outcome);

    PlatformServices &m_services;
    std::unique_ptr<PageProbe> m_probe;
    std::deque<Request> m_waiting;
    std::unique_ptr<Request> m_current;
    QTimer m_timeout;
    // Answers of a probe that has been given up on are not taken.
    quint64 m_ticket = 0;
    int m_waitingNow = 0;
    bool m_uncheckedSaveTold = false;
};

} // namespace velmora
