#include "script/lib/Ping.h"
#include "script/lib/ScriptError.h"

#include <gtest/gtest.h>
#include <vector>

using scriptlib::EchoResult;

namespace {

// Answers the requests one after the other from a list; an entry of -1 raises.
scriptlib::EchoFunction scripted(std::vector<EchoResult> answers, int* calls)
{
    return [answers, calls](const QString&, int timeoutMs) {
        EXPECT_EQ(timeoutMs, 999);
        const EchoResult r = answers.at(size_t((*calls)++));
        if (r.roundTripMs < 0)
            throw scriptlib::ScriptError(QStringLiteral("network down"));
        return r;
    };
}

constexpr auto Reply = EchoResult::Status::Reply;
constexpr auto TimedOut = EchoResult::Status::TimedOut;
constexpr auto Other = EchoResult::Status::OtherReply;

} // namespace

TEST(PingEx, AveragesTheRoundTripsAndStopsAtAnError)
{
    struct Case {
        const char* what;
        int times;
        std::vector<EchoResult> answers;
        bool result;
        double avg;
        int calls;
    };
    const std::vector<Case> cases = {
        {"four replies", 4, {{Reply, 10}, {Reply, 20}, {Reply, 30}, {Reply, 40}}, true, 25, 4},
        {"no requests", 0, {}, true, -7, 0},
        {"negative count", -3, {}, true, -7, 0},
        {"a lost reply", 2, {{Reply, 10}, {TimedOut, 999}}, false, 504.5, 2},
        {"another kind of reply", 2, {{Other, 3}, {Reply, 5}}, false, 4, 2},
        {"an error stops at once", 3, {{Reply, 10}, {Reply, -1}, {Reply, 10}}, false, -7, 2},
    };
    for (const Case& c : cases) {
        double avg = -7;
        int calls = 0;
        EXPECT_EQ(scriptlib::PingEx(QStringLiteral("host"), c.times, avg, scripted(c.answers, &calls)), c.result) << c.what;
        EXPECT_DOUBLE_EQ(avg, c.avg) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

TEST(Ping, LoopbackAnswersAndUnknownHostsFail)
{
    try {
        scriptlib::sendEcho(QStringLiteral("127.0.0.1"), 1000);
    } catch (const scriptlib::ScriptError& e) {
        GTEST_SKIP() << "this system allows no ICMP echo: " << e.what();
    }
    EXPECT_TRUE(scriptlib::Ping(QStringLiteral("127.0.0.1")));
    double avg = -1;
    EXPECT_TRUE(scriptlib::PingEx(QStringLiteral("localhost"), 2, avg));
    EXPECT_GE(avg, 0);
    EXPECT_LT(avg, 999);

    const QString unknown = QStringLiteral("no-such-host.invalid");
    EXPECT_FALSE(scriptlib::Ping(unknown));
    EXPECT_THROW(scriptlib::Ping(unknown, true), scriptlib::ScriptError);
}
