#include "ui/shell/SingleInstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

namespace velmora {

namespace {

// Both ends write and read the frame in one fixed stream format.
constexpr QDataStream::Version FrameVersion = QDataStream::Qt_6_0;
// A file name in UTF-16; anything longer is not a file name (a path holds at
// most a few thousand bytes).
constexpr quint32 MaxNameBytes = 64 * 1024;
constexpr qint64 LengthBytes = sizeof(quint32);

constexpr char TakenAnswer = 'T';
constexpr char RefusedAnswer = 'R';

int remaining(const QDeadlineTimer &deadline) { return int(qMax<qint64>(1, deadline.remainingTime())); }

} // namespace

SingleInstance::SingleInstance(Receiver receiver, QObject *parent)
    : QObject(parent), m_receiver(std::move(receiver))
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
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A caller that connects and then sends nothing, or only part of a
        // name, would hold its connection for ever: it gets a few seconds for
        // the whole frame, however slowly the bytes trickle in.
        auto *limit = new QTimer(socket);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        limit->start(ConnectionLimitMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, limit] { readFrame(socket, limit); });
    }
}

void SingleInstance::readFrame(QLocalSocket *socket, QTimer *limit)
{
    const QByteArray head = socket->peek(LengthBytes);
    if (head.size() < LengthBytes)
        return;
    // The length comes first, so a frame too long for a name (or the null
    // string's marker) is refused before any of it is buffered.
    const quint32 size = qFromBigEndian<quint32>(head.constData());
    if (size > MaxNameBytes || size % 2 != 0) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (socket->bytesAvailable() < LengthBytes + qint64(size))
        return;
    QString path;
    QDataStream in(socket);
    in.setVersion(FrameVersion);
    in >> path;
    limit->stop();
    // One frame per connection: whatever follows it is not read.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const bool taken = in.status() == QDataStream::Ok && !path.isEmpty() && m_receiver && m_receiver(path);
    socket->putChar(taken ? TakenAnswer : RefusedAnswer);
    socket->flush();
    socket->disconnectFromServer();
}

SingleInstance::HandOver SingleInstance::handOver(const QString &file, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const QString path = socketPath();
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(remaining(deadline)))
            break;
        if (deadline.hasExpired())
            return HandOver::NoAnswer;
        // The running instance takes the lock before it listens.
        QThread::msleep(50);
    }
    QByteArray frame;
    {
        QDataStream out(&frame, QIODevice::WriteOnly);
        out.setVersion(FrameVersion);
        out << file;
    }
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining(deadline)))
            return HandOver::NoAnswer;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remaining(deadline)))
            return HandOver::NoAnswer;
    }
    char answer = 0;
    socket.getChar(&answer);
    switch (answer) {
    case TakenAnswer: return HandOver::Taken;
    case RefusedAnswer: return HandOver::Refused;
    default: return HandOver::NoAnswer;
    }
}

} // namespace velmora
