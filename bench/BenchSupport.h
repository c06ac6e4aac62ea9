#pragma once

// What the benchmark programs share: platform services that never wait for
// a user (a message is printed, not shown; a fixed 1280 x 1024 screen; no
// other instance; pages written to a scratch folder), and the resident memory
// of the process.

#include "ui/shell/QtPlatformServices.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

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
