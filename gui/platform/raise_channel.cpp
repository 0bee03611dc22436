#include "gui/platform/raise_channel.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace kivor {

namespace {
constexpr char kRequest[] = "raise";
constexpr char kAnswer[] = "ok\n";
constexpr qsizetype kMaxRequest = 4096;
}  // namespace

RaiseServer::RaiseServer(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &RaiseServer::OnNewConnection);
}

bool RaiseServer::Listen(const QString& socketPath) {
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

void RaiseServer::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequest) socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(kMaxRequest).trimmed();
            const qsizetype space = line.indexOf(' ');
            const QByteArray verb = space < 0 ? line : line.left(space);
            if (verb != kRequest) {
                socket->abort();
                return;
            }
            const QString token =
                space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1)).trimmed();
            socket->write(kAnswer);
            socket->flush();
            socket->disconnectFromServer();
            emit raiseRequested(token);
        });
    }
}

bool AskRunningCopyToRaise(const QString& socketPath, const QString& activationToken,
                           int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running copy takes the lock a moment before it listens.
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    QByteArray request = kRequest;
    if (!activationToken.isEmpty()) request += ' ' + activationToken.toUtf8();
    request += '\n';
    socket.write(request);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() ||
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == kAnswer;
}

}  // namespace kivor
