#pragma once

// Helpers for tests that run the real program as a separate process: a fresh
// user (settings, runtime and data folders of its own, so the tester's own
// are never touched) and, where a real window is wanted, a private Xvfb.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace velmora::testing {

inline QString builtProgram()
{
    return QDir(qEnvironmentVariable("VELMORA_PROGRAM_DIR")).filePath(QStringLiteral("velmora-dtp"));
}

class FreshUser
{
public:
    FreshUser()
    {
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    bool isValid() const { return m_home.isValid() && m_runtime.isValid(); }
    QString home() const { return m_home.path(); }
    QString runtime() const { return m_runtime.path(); }
    QString file(const QString &name) const { return m_home.filePath(name); }
    QString lockFile() const { return QDir(runtime()).filePath(QStringLiteral("velmora-dtp.lock")); }
    QString socketFile() const { return QDir(runtime()).filePath(QStringLiteral("velmora-dtp.socket")); }

    // The environment of a run by this user: no display at all unless one is given.
    QProcessEnvironment environment(const QString &display = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), file(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), file(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), file(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (display.isEmpty())
            env.remove(QStringLiteral("DISPLAY"));
        else
            env.insert(QStringLiteral("DISPLAY"), display);
        return env;
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

// A private X server of 1280 x 1024 (wide enough that the program shows no
// display warning). Skips the calling test where Xvfb is not installed.
class XvfbDisplay
{
public:
    ~XvfbDisplay() { stopServer(); }

    // Starts the server; Xvfb picks a free display and reports it once ready.
    // A server that cannot be reached is replaced by a fresh one.
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (startServer(xvfb) && reachable())
                return true;
            stopServer();
        }
        return false;
    }

    QString display() const { return m_display; }

private:
    bool startServer(const QString &xvfb)
    {
        // -noreset: by default the server resets whenever its last client
        // leaves (a probe, an xdotool call), and a program connecting during
        // that reset is refused.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_server.waitForStarted(10000))
            return false;
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        m_display = u':' + QString::fromLatin1(number.trimmed());
        return number.contains('\n');
    }

    // A client can talk to the server (xdpyinfo, or xdotool where that is missing).
    bool reachable() const
    {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        probe.setProcessEnvironment(env);
        const bool haveInfo = !QStandardPaths::findExecutable(QStringLiteral("xdpyinfo")).isEmpty();
        probe.start(haveInfo ? QStringLiteral("xdpyinfo") : QStringLiteral("xdotool"),
                    haveInfo ? QStringList{} : QStringList{QStringLiteral("getdisplaygeometry")});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }

    void stopServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }

public:
    // The names, or the ids, of the windows shown on this display whose
    // name matches a regular expression (xdotool).
    QStringList windowNames(const QString &pattern) const { return search(pattern, true); }
    QStringList windowIds(const QString &pattern) const { return search(pattern, false); }

private:
    QStringList search(const QString &pattern, bool names) const
    {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        xdotool.setProcessEnvironment(env);
        QStringList arguments{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern};
        if (names)
            arguments << QStringLiteral("getwindowname") << QStringLiteral("%@");
        xdotool.start(QStringLiteral("xdotool"), arguments);
        xdotool.waitForFinished(10000);
        return QString::fromUtf8(xdotool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    QProcess m_server;
    QString m_display;
};

// Ends a program that was left running by a test.
inline void stopProgram(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished(10000);
}

// Writes a fixture file of the given bytes; a test cannot go on without it.
inline QString writeFixture(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// What a run of the program left behind: its exit code (-1 where it crashed
// or had to be stopped) and what it wrote to stdout and stderr.
struct ProgramOutput {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end as the given user, from the user's home and with
// no display; one that has not ended within the time allowed is stopped and
// says so on stderr.
inline ProgramOutput runToEnd(const FreshUser &user, const QString &program, const QStringList &arguments,
                              int seconds)
{
    QProcess p;
    p.setProcessEnvironment(user.environment());
    p.setWorkingDirectory(user.home());
    p.start(program, arguments);
    ProgramOutput r;
    if (!p.waitForFinished(seconds * 1000)) {
        stopProgram(p);
        r.err = QStringLiteral("did not end within %1 seconds").arg(seconds);
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace velmora::testing
