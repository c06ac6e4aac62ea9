// Files handed over by later starts of the program, opened one at a time.

#include "ui/shell/MainWindow.h"
#include "ui/prompts/SavePreviousPrompt.h"
#include "ui/check/PageChecker.h"

#include <QApplication>
#include <QTimer>

namespace velmora {

bool MainWindow::takeHandOver(const QString &path)
{
    if (m_closing || m_handOvers.size() >= MaxWaitingHandOvers)
        return false;
    m_handOvers.append(path);
    // The file is never opened from here: this runs while the caller waits
    // for its answer, perhaps inside a prompt's own event loop.
    if (!m_handOverTimer) {
        m_handOverTimer = new QTimer(this);
        m_handOverTimer->setObjectName(QStringLiteral("HandOverTimer"));
        m_handOverTimer->setInterval(100);
        connect(m_handOverTimer, &QTimer::timeout, this, &MainWindow::openNextHandOver);
    }
    // Started only when idle: hand-overs arriving faster than it ticks must
    // not keep putting its tick off.
    if (!m_handOverTimer->isActive())
        m_handOverTimer->start();
    return true;
}

bool MainWindow::readyForHandOver() const
{
    // A modal window holds the input until it is answered: a file opened now
    // would put its own prompt in front of it, where nothing can answer it.
    // The save prompt of New or Open is waiting for its answer too, and asking
    // it again for another file would drop the file it was asked for.
    // Nor while a save waits for the page check.
    return !m_openingHandOver && !QApplication::activeModalWidget() && !loadedChildWindow<SavePreviousPrompt>()
           && !(m_pageChecker && m_pageChecker->waitingNow());
}

void MainWindow::openNextHandOver()
{
    if (m_closing)
        m_handOvers.clear();
    if (m_handOvers.isEmpty()) {
        m_handOverTimer->stop();
        return;
    }
    if (!readyForHandOver())
        return;
    const QString path = m_handOvers.takeFirst();
    m_openingHandOver = true;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    openFileFromCommandLine(path);
    m_openingHandOver = false;
}

} // namespace velmora
