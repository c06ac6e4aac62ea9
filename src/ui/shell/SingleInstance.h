#pragma once

// One running program per user, the way desktop programs do it: the instance
// that holds the instance lock listens on a local socket in the user's
// runtime folder; a later instance given a project file hands the file's name
// over and ends. The lock decides which instance is the first; the socket
// only carries file names, so a socket left behind by a crashed run is simply
// replaced.
//
// A hand-over is one frame, the file name as a QDataStream string (its length,
// then UTF-16), so that a name arrives exactly as the later instance holds it,
// newlines and all; the running instance answers with one byte.

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

class QLocalSocket;
class QTimer;

namespace velmora {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // Decides about a file a later instance handed over: true when the file is
    // taken (opened now or later), false when it is refused.
    using Receiver = std::function<bool(const QString &path)>;

    explicit SingleInstance(Receiver receiver, QObject *parent = nullptr);

    // The socket's path: per user, beside the instance lock.
    static QString socketPath();

    // Listens for later instances. Only the holder of the instance lock calls
    // this; a stale socket file is removed first. False when listening fails
    // (later instances then end as they would without a file).
    bool listen();

    enum class HandOver {
        Taken,    // the running instance has the file
        Refused,  // it answered, but will not open the file (it is closing, or too many files wait)
        NoAnswer, // nobody took the file within the time
    };
    // Hands an absolute file name to the running instance and waits for its
    // answer, for at most `timeoutMs` (it may still be starting: connecting is
    // retried until then).
    static HandOver handOver(const QString &file, int timeoutMs = 3000);

    // How long a caller may take to send its whole file name before the
    // running instance closes the connection.
    static constexpr int ConnectionLimitMs = 3000;

private:
    void onNewConnection();
    void readFrame(QLocalSocket *socket, QTimer *limit);

    QLocalServer m_server;
    Receiver m_receiver;
};

} // namespace velmora
