// Stopping a running script from outside, and calls that come back into the
// script through the host without end.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using pascal::CallContext;
using pascal::Engine;
using pascal::Value;

namespace {

// Asks the running script to stop once it has run for a moment, from another thread.
class Stopper {
public:
    Stopper()
        : thread_([this] {
              while (pascal::currentScriptRun() == 0 && !done_)
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
              pascal::requestInterrupt();
          })
    {
    }
    ~Stopper()
    {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

struct LoopCase {
    const char* source;
    int line;   // where the script stops (a line of the loop); 0: anywhere
};

class StopRequest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(StopRequest, EndsTheScriptWhereItWasAndNoExceptBlockCatchesIt)
{
    ScriptRun r;
    {
        Stopper stopper;
        r = runScript(GetParam().source);
    }
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, "The script was stopped");
    if (GetParam().line > 0)
        EXPECT_EQ(r.runtimeLine, GetParam().line);
    EXPECT_EQ(r.output, "") << "nothing after the loop ran";
}

INSTANTIATE_TEST_SUITE_P(
    Loops, StopRequest,
    ::testing::Values(
        LoopCase{"var i: Integer;\nbegin\n  while True do\n    i := i + 1;\n  WriteLn('after');\nend.", 4},
        LoopCase{"var i: Integer;\nbegin\n  repeat\n    i := i + 1;\n  until False;\n  WriteLn('after');\nend.", 5},
        LoopCase{"var i, j: Integer;\nbegin\n  for i := 0 to MaxInt do\n    j := j + 1;\n  WriteLn('after');\nend.", 4},
        LoopCase{"begin\n  repeat\n    try\n      while True do ;\n    except\n      WriteLn('caught');\n    end;\n"
                 "  until False;\nend.",
                 4},
        // stopped inside the routine or at the loop, whichever comes first
        LoopCase{"procedure P(N: Integer);\nbegin\n  if N > 0 then\n    P(N - 1);\nend;\n\n"
                 "begin\n  while True do P(3);\n  WriteLn('after');\nend.",
                 0}));

TEST(StopRequest, LaterCallsRunNormallyAndARequestWithNoScriptRunningIsForgotten)
{
    Engine engine;
    ScriptRun r;
    {
        Stopper stopper;
        r = runScript(engine, "procedure Count;\nvar i: Integer;\nbegin\n  for i := 1 to 3 do WriteLn(i);\nend;\n\n"
                              "begin\n  while True do ;\nend.");
    }
    ASSERT_EQ(r.runtimeError, "The script was stopped");
    pascal::requestInterrupt();
    std::string out;
    engine.output = [&](const std::u16string& s) { out += pascal::toUtf8(s); };
    engine.callFunction(u"Count", {});
    EXPECT_EQ(out, "1\n2\n3\n");
}

// A host function that calls back into the script, which calls the host again:
// the C++ frames between grow with every turn, so the chain must end as the
// script's stack overflow well before the process stack does.
TEST(HostReentry, EndlessCallsThroughTheHostEndAsStackOverflow)
{
    Engine engine;
    int depth = 0;
    engine.addMethod(u"procedure HostAgain", [&](CallContext& c) {
        ++depth;
        c.engine.callFunction(u"Again", {});
        return Value();
    });
    ScriptRun r = runScript(engine, "procedure Again;\nbegin\n  HostAgain;\nend;\n\nbegin\n  Again;\nend.");
    EXPECT_EQ(r.runtimeError, "Stack overflow");
    EXPECT_GT(depth, 10);
    EXPECT_LT(depth, 1000);

    // The engine is usable afterwards, and a legitimately nested call still works.
    depth = 0;
    engine.lines() = u"procedure Again;\nbegin\n  if False then HostAgain;\nend;\n\nbegin\n  HostAgain;\nend.";
    ASSERT_TRUE(engine.compile());
    EXPECT_NO_THROW(engine.execute());
    EXPECT_EQ(depth, 1);
}

} // namespace
