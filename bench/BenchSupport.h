#pragma once

// What the benchmark programs share: platform services that never wait for
// a user (a message is printed, not shown; a fixed 1280 x 1024 screen; no
// other instance; pages written to a scratch folder), the main window started
// as each run starts it, and the clocks and memory figures they report.

#include "ui/shell/MainWindow.h"
#include "ui/shell/QtPlatformServices.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace velmora {

class BenchServices : public QtPlatformServices
{
public:
    QTemporaryDir scratch;
    QString programFolder() override { return QStringLiteral(VELMORA_PROGRAM_DIR); }
    QString outputFolder() override { return scratch.path(); }
    bool anotherInstanceRunning() override { return false; }
    QSize screenSize() override { return {1280, 1024}; }
    // A message would stop the run: it is printed instead.
    MsgAnswer messageBox(QWidget *, const QString &text, const QString &title, MsgIcon, MsgButtons) override
    {
        std::fprintf(stderr, "message \"%s\": %s\n", qPrintable(title), qPrintable(text));
        return MsgAnswer::Ok;
    }
};

// Where no display is named and no platform chosen, the run goes off screen.
// Called before the application object is made.
inline void offscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main window at the size every run measures it in, shown and started.
inline void startMainWindow(MainWindow &mdi)
{
    mdi.resize(1280, 1000);
    mdi.show();
    mdi.startUp();
}

// Every box the page holds: twelve text boxes, then twelve image boxes.
inline void addEveryBox(MainWindow &mdi)
{
    for (int i = 0; i < 12; ++i)
        mdi.addTextBox();
    for (int i = 0; i < 12; ++i)
        mdi.addImageBox();
}

// This thread's processor time in ms: unlike the wall clock it leaves out
// the time the thread waited while other programs ran.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Resident memory of this process in kB, or -1 where the system does not tell.
inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace velmora
