#pragma once
// A TCP server on 127.0.0.1 at a free port, answering one connection at a
// time on its own thread with the given conversation, for tests of clients
// that block while they talk (libcurl).
#include <functional>
#include <string>
#include <thread>

class Connection {
public:
    explicit Connection(int fd) : fd_(fd) {}
    int fd() const { return fd_; }
    // One line without its CR LF; false when the peer closed.
    bool readLine(std::string& line);
    // Exactly `count` bytes; false when the peer closed first.
    bool readBytes(size_t count, std::string& out);
    // Everything up to and including `terminator`.
    bool readUntil(const std::string& terminator, std::string& out);
    void write(const std::string& data);

private:
    int fd_;
    std::string pending_;
};

class LoopbackServer {
public:
    using Conversation = std::function<void(Connection&)>;
    explicit LoopbackServer(Conversation conversation);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }

private:
    void run();

    Conversation conversation_;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A loopback port on which nothing listens.
int unusedPort();
