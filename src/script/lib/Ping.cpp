/*
 * Sends one ICMP echo request and waits for its reply, trying an unprivileged datagram socket,
 * then a raw socket, then the ping command. sendEcho resolves the name to IPv4 first, so an
 * unknown host raises ScriptError before any socket is opened. echoOverSocket builds the request
 * with its checksum, sends it and polls until a matching reply arrives or the deadline passes.
 * Ping reduces one echo to a boolean and decides whether errors are raised; PingEx repeats an
 * injectable echo function and averages the round trips.
 */
#include "script/lib/Ping.h"

#include "script/lib/ScriptError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace scriptlib {

namespace {

constexpr int kPayloadSize = 32;
// Per-request wait used by PingEx; Ping passes its own timeout instead.
constexpr int kPingExWaitMs = 999;

// Owns one descriptor and closes it on destruction; a failed socket() call (-1) is stored and
// never closed. Copying is deleted so only one object closes a descriptor.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

in_addr resolve(const QString& host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const QByteArray name = host.trimmed().toUtf8();
    // AF_INET in the hints limits results to IPv4; only the first result is used.
    const int rc = getaddrinfo(name.constData(), nullptr, &hints, &found);
    if (rc != 0 || !found)
        throw ScriptError(QStringLiteral("Host not found: %1 (%2)").arg(host, QString::fromUtf8(gai_strerror(rc))));
    // The address is copied out before freeaddrinfo releases the list it lives in.
    const in_addr address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
}

// The Internet checksum: big-endian 16-bit words summed, an odd last byte padded with zero,
// carries folded back in, then complemented. For example, a sum of 0x1FFFE folds to 0xFFFF, and
// its complement is 0.
quint16 checksum(const unsigned char* data, size_t length)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += quint32(data[i] << 8 | data[i + 1]);
    if (length & 1)
        sum += quint32(data[length - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

// Echo request and matching reply over a socket that sees ICMP; `raw` sockets
// hand over the IP header too and see every host's ICMP traffic, so replies
// are matched by address, identifier and sequence number.
EchoResult echoOverSocket(int fd, bool raw, in_addr target, int timeoutMs)
{
    // Shared by all calls, so each request carries a new sequence number and a late reply to an
    // earlier one is not taken for this one. It wraps from 65535 to 0.
    static quint16 sequence = 0;
    const quint16 seq = ++sequence;
    const quint16 ident = quint16(getpid());
    // The 8-byte header has type at 0, code 0 at 1, checksum at 2-3, then identifier and sequence,
    // both big-endian. The checksum bytes must still be zero when the sum is taken.
    unsigned char packet[8 + kPayloadSize] = {};
    packet[0] = ICMP_ECHO;
    packet[4] = ident >> 8;
    packet[5] = ident & 0xff;
    packet[6] = seq >> 8;
    packet[7] = seq & 0xff;
    for (int i = 0; i < kPayloadSize; ++i)
        packet[8 + i] = static_cast<unsigned char>('a' + i % 23);
    const quint16 sum = checksum(packet, sizeof packet);
    packet[2] = sum >> 8;
    packet[3] = sum & 0xff;

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    QElapsedTimer clock;
    clock.start();
    if (sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
        throw ScriptError(QString::fromLocal8Bit(strerror(errno)));

    for (;;) {
        // The remaining time is recomputed on every pass, so skipped packets and interrupted polls
        // never extend the deadline.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return {EchoResult::Status::TimedOut, double(clock.elapsed())};
        pollfd p{fd, POLLIN, 0};
        // Zero means poll ran out of time and a negative value means an error; either way the loop
        // goes back to check the deadline.
        if (poll(&p, 1, int(left)) <= 0)
            continue;
        unsigned char buffer[1500];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n <= 0)
            continue;
        // Taken at receipt in fractional milliseconds, before the packet is checked.
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        // A raw socket delivers the IPv4 header first; its length is the low nibble times 4, so
        // 0x45 means 20 bytes.
        size_t offset = raw ? size_t(buffer[0] & 0x0f) * 4 : 0;
        // Packets too short for an ICMP header, or from any address but the target, are ignored.
        if (size_t(n) < offset + 8 || from.sin_addr.s_addr != target.s_addr)
            continue;
        const unsigned char* icmp = buffer + offset;
        const quint16 replySeq = quint16(icmp[6] << 8 | icmp[7]);
        const quint16 replyIdent = quint16(icmp[4] << 8 | icmp[5]);
        if (icmp[0] == ICMP_ECHOREPLY) {
            // Datagram sockets get their own replies only, with the identifier the kernel chose.
            if (replySeq == seq && (!raw || replyIdent == ident))
                return {EchoResult::Status::Reply, elapsed};
        } else if (raw && icmp[0] != ICMP_ECHO) {
            return {EchoResult::Status::OtherReply, elapsed};
        }
    }
}

// The system's ping command, for systems that allow neither kind of socket.
EchoResult echoByCommand(const QString& host, int timeoutMs)
{
    const QString ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
    if (ping.isEmpty())
        throw ScriptError(QStringLiteral("Sending ICMP echo requests is not permitted on this system."));
    QProcess process;
    // The timeout is rounded up to whole seconds with at least 1: 1500 ms gives 2, 0 gives 1.
    const int seconds = std::max(1, (timeoutMs + 999) / 1000);
    // -n skips name lookups of the reply, -c 1 sends one request, -W sets the wait. "--" ends the
    // options, so a host starting with '-' is not read as one.
    process.start(ping, {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                         QString::number(seconds), QStringLiteral("--"), host.trimmed()});
    // The process gets two seconds beyond its own wait before it is killed and counted as timed
    // out.
    if (!process.waitForFinished(seconds * 1000 + 2000)) {
        process.kill();
        process.waitForFinished();
        return {EchoResult::Status::TimedOut, double(timeoutMs)};
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Matches "time=12.3 ms" and also "time<1 ms", where the bound itself becomes the round trip.
    const auto match = QRegularExpression(QStringLiteral("time[=<]([0-9.]+) ms")).match(output);
    if (process.exitCode() != 0 || !match.hasMatch())
        return {EchoResult::Status::TimedOut, double(timeoutMs)};
    return {EchoResult::Status::Reply, match.captured(1).toDouble()};
}

} // namespace

EchoResult sendEcho(const QString& host, int timeoutMs)
{
    const in_addr target = resolve(host);
    // The datagram socket is tried first; both Socket objects close their descriptors when this
    // function returns.
    Socket datagram(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (datagram.fd() >= 0)
        return echoOverSocket(datagram.fd(), false, target, timeoutMs);
    Socket raw(socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (raw.fd() >= 0)
        return echoOverSocket(raw.fd(), true, target, timeoutMs);
    // The command gets the host text rather than the resolved address.
    return echoByCommand(host, timeoutMs);
}

bool Ping(const QString& host, bool raiseException, int timeoutMs)
{
    bool replied = false;
    try {
        // A negative timeout becomes 0, and echoOverSocket then reports TimedOut right after
        // sending. Only ScriptError is caught here.
        replied = sendEcho(host, std::max(0, timeoutMs)).status == EchoResult::Status::Reply;
    } catch (const ScriptError&) {
        if (raiseException)
            throw;
    }
    // Runs pending events after every attempt, whether it replied, timed out or failed.
    QCoreApplication::processEvents();
    return replied;
}

bool PingEx(const QString& host, int times, double& avgMs, const EchoFunction& echo)
{
    // With no requests the answer is true and avgMs is left unchanged.
    if (times <= 0)
        return true;
    bool allReplied = true;
    double total = 0;
    try {
        for (int i = 0; i < times; ++i) {
            const EchoResult result = echo(host, kPingExWaitMs);
            allReplied = allReplied && result.status == EchoResult::Status::Reply;
            // Timed-out attempts add their waited time too. Replies of 10 and 20 ms plus one
            // timeout near 999 ms average about 343 ms, and the result is false.
            total += result.roundTripMs;
        }
    } catch (const ScriptError&) {
        // The first error stops the series; avgMs stays unchanged and the answer is false.
        return false;
    }
    avgMs = total / times;
    return allReplied;
}

} // namespace scriptlib
