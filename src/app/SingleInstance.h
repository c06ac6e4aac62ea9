#pragma once

// One running program per user, the way desktop programs do it: the instance
// that holds the instance lock listens on a local socket in the user's
// runtime folder; a later instance given a project file hands the file's name
// over and ends. The lock decides which instance is the first; the socket
// only carries file names, so a socket left behind by a crashed run is simply
// replaced.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace velmora {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);

    // The socket's path: per user, beside the instance lock.
    static QString socketPath();

    // Listens for later instances. Only the holder of the instance lock calls
    // this; a stale socket file is removed first. False when listening fails
    // (later instances then end as they would without a file).
    bool listen();

    // Hands an absolute file name to the running instance. True once that
    // instance has confirmed it; false when no instance answers within
    // `timeoutMs` (it may still be starting: connecting is retried until then).
    static bool handOver(const QString &file, int timeoutMs = 3000);

signals:
    // A later instance asked to open this file.
    void fileReceived(const QString &path);

private:
    void onNewConnection();

    QLocalServer m_server;
};

} // namespace velmora
