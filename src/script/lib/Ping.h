#pragma once
// ICMP echo ("ping"). An unprivileged ICMP datagram socket is used where the
// kernel allows it (net.ipv4.ping_group_range), else a raw ICMP socket, which
// needs CAP_NET_RAW; without either, the system's `ping` command answers.
#include <QString>
#include <functional>

namespace scriptlib {

struct EchoResult {
    enum class Status { Reply, TimedOut, OtherReply };
    Status status = Status::TimedOut;
    double roundTripMs = 0;
};

// One echo request to `host` (name or IPv4 address); raises ScriptError when
// the host cannot be resolved or no way of pinging is available.
EchoResult sendEcho(const QString& host, int timeoutMs);

// True only when an echo reply arrived within `timeoutMs`. Errors answer
// false, or are raised as ScriptError when `raiseException`.
bool Ping(const QString& host, bool raiseException = false, int timeoutMs = 1000);

// `times` requests of at most 999 ms each; see the declaration's rules. The
// echo function is replaceable for tests of the arithmetic.
using EchoFunction = std::function<EchoResult(const QString& host, int timeoutMs)>;
bool PingEx(const QString& host, int times, double& avgMs, const EchoFunction& echo = sendEcho);

} // namespace scriptlib
