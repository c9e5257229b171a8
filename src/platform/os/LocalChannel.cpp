/*
 * Connects one way to a local server and keeps the connection only if the system reports the
 * peer's credentials and the peer runs under this process's effective user. Where SO_PEERCRED is
 * not defined, the credentials are never known, so open always fails. send writes and flushes on
 * the open socket. close, which the destructor also calls, disconnects and forgets the peer's
 * process id.
 */
#include "platform/os/LocalChannel.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace os {

namespace {

struct PeerCredentials {
    bool known = false;
    qint64 pid = 0;
    bool sameUser = false;
};

PeerCredentials peerOf(const QLocalSocket& socket)
{
    PeerCredentials peer;
#ifdef SO_PEERCRED
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // Asks the kernel which process is at the other end of the connected socket, with the user and
    // process id it had when it connected.
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0) {
        peer.known = true;
        peer.pid = credentials.pid;
        peer.sameUser = credentials.uid == geteuid();
    }
#else
    Q_UNUSED(socket);
#endif
    return peer;
}

} // namespace

LocalChannel::LocalChannel() = default;

LocalChannel::~LocalChannel() { close(); }

bool LocalChannel::open(const QString& serverName, int timeoutMs)
{
    // Closing first means a failed open leaves the channel closed, with a peer process id of 0.
    close();
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket->waitForConnected(timeoutMs))
        return false;
    const PeerCredentials peer = peerOf(*socket);
    if (!peer.known || !peer.sameUser) {
        socket->abort();
        return false;
    }
    peerPid_ = peer.pid;
    socket_ = std::move(socket);
    return true;
}

bool LocalChannel::isOpen() const
{
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

bool LocalChannel::send(const QByteArray& data)
{
    if (!isOpen())
        return false;
    // A write that queues fewer bytes than were given counts as a failure.
    if (socket_->write(data) != data.size())
        return false;
    socket_->flush();
    return true;
}

void LocalChannel::close()
{
    if (socket_) {
        socket_->flush();
        socket_->disconnectFromServer();
        socket_.reset();
    }
    peerPid_ = 0;
}

} // namespace os
