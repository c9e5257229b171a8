#pragma once
// A one-way local channel to a peer process that listens on a local server
// name (a Unix domain socket). Only a peer running as the same user is
// accepted, so what is sent never reaches another user's process that took
// the name first.
#include <QByteArray>
#include <QString>
#include <memory>

class QLocalSocket;

namespace os {

class LocalChannel {
public:
    LocalChannel();
    ~LocalChannel();
    LocalChannel(const LocalChannel&) = delete;
    LocalChannel& operator=(const LocalChannel&) = delete;

    // Connects when a peer listens on `serverName`; false (and closed) when
    // none does, it does not answer in time, or it runs as another user.
    bool open(const QString& serverName, int timeoutMs = 1000);
    bool isOpen() const;
    // The peer's process id as the system reports it; 0 when unknown or closed.
    qint64 peerProcessId() const { return peerPid_; }
    // Hands the bytes to the system without waiting for the peer to read them.
    bool send(const QByteArray& data);
    void close();

private:
    std::unique_ptr<QLocalSocket> socket_;
    qint64 peerPid_ = 0;
};

} // namespace os
