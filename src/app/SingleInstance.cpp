/*
 * Carries file names from a later instance to the running one over a local socket that both find
 * through socketPath. The receiver reads one newline-ended UTF-8 line, answers with a fixed
 * confirmation, hangs up and only then emits fileReceived; the sender writes the name and waits
 * for that confirmation. The server accepts connections from the same user only.
 */
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace velmora {

namespace {

// A file name and its line end; anything longer is not a file name.
constexpr qint64 MaxMessage = 64 * 1024;
const QByteArray Confirmation = QByteArrayLiteral("ok\n");

} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

QString SingleInstance::socketPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(dir).filePath(QStringLiteral("velmora-dtp.socket"));
}

bool SingleInstance::listen()
{
    const QString path = socketPath();
    // Deletes a socket file left by an earlier run; without this, listen fails because the name is
    // taken.
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A partial line waits for more data; past MaxMessage bytes with no line end it cannot
            // be a file name, so the connection is dropped.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > MaxMessage)
                    socket->abort();
                return;
            }
            // chopped(1) drops the newline; the reply goes out before the signal, so a slow
            // handler does not keep the sender waiting.
            const QString path = QString::fromUtf8(socket->readLine(MaxMessage)).chopped(1);
            socket->write(Confirmation);
            socket->flush();
            socket->disconnectFromServer();
            if (!path.isEmpty())
                emit fileReceived(path);
        });
    }
}

bool SingleInstance::handOver(const QString &file, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const QString path = socketPath();
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(path);
        // remainingTime is 0 once expired and -1 would mean waiting forever, so each wait gets at
        // least 1 ms of what is left.
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        // The running instance takes the lock before it listens.
        QThread::msleep(50);
    }
    socket.write(file.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
        return false;
    // The confirmation may arrive in pieces; reading goes on until all its bytes are there or the
    // deadline passes.
    while (socket.bytesAvailable() < Confirmation.size()) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return socket.read(Confirmation.size()) == Confirmation;
}

} // namespace velmora
