// Scripts that would take the memory without bound end with an error instead.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// what describes the case and also becomes the test's name; output is compared exactly, while
// error need only appear somewhere inside the reported message.
struct LimitCase {
    const char* what;
    std::string source;
    const char* error;   // part of the runtime or compile error; empty: none
    const char* output;
};

class ResourceLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ResourceLimits, EndInAnErrorOrABoundedResult)
{
    const LimitCase& c = GetParam();
    ScriptRun r = runScript(c.source);
    // A limit may be enforced while compiling, as for an include that never ends, or while
    // running, so whichever stage failed supplies the message.
    const std::string error = r.compiled ? r.runtimeError : r.compileError;
    // An empty expected error means the script must finish with neither a compile nor a run-time
    // error.
    if (*c.error)
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    else
        EXPECT_EQ(error, "") << c.what;
    EXPECT_EQ(r.output, c.output) << c.what;
}

// The self-added list doubles from 2 to 4 items instead of growing without end, and the linked
// list prints 1000000 because each new node becomes the head.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceLimits,
    ::testing::Values(
        LimitCase{"huge format width", "begin\n  WriteLn(Format('%2147483647d', [1]));\nend.", "too large", ""},
        LimitCase{"huge format precision", "begin\n  WriteLn(Format('%.2147483647d', [1]));\nend.", "too large", ""},
        LimitCase{"a list added to itself doubles",
                  "var L: TStringList;\nbegin\n  L := TStringList.Create;\n  L.Add('a');\n  L.Add('b');\n"
                  "  L.AddStrings(L);\n  WriteLn(L.Count);\nend.",
                  "", "4\n"},
        LimitCase{"recursion with a large local array",
                  "procedure P(N: Integer);\nvar A: array[0..99999] of Integer;\nbegin\n  A[0] := N;\n  P(N + 1);\nend;\n\n"
                  "begin\n  P(0);\nend.",
                  "Stack overflow", ""},
        LimitCase{"a linked list of a million records let go at once",
                  "type PNode = ^TNode;\n  TNode = record V: Integer; Next: PNode; end;\n"
                  "var Head, N: PNode; I: Integer;\nbegin\n"
                  "  for I := 1 to 1000000 do begin New(N); N^.V := I; N^.Next := Head; Head := N; end;\n"
                  "  WriteLn(Head^.V);\n  Head := nil; N := nil;\n  WriteLn('released');\nend.",
                  "", "1000000\nreleased\n"},
        LimitCase{"an include that never ends", "{$I /dev/zero}\nbegin\nend.", "/dev/zero", ""},
        LimitCase{"a folder read as a list",
                  "var L: TStringList;\nbegin\n  L := TStringList.Create;\n  L.LoadFromFile('/tmp');\nend.",
                  "Cannot open file \"/tmp\"", ""}),
    [](const ::testing::TestParamInfo<LimitCase>& info) {
        // Test names keep only the letters and digits of what, so huge format width becomes
        // hugeformatwidth; the unsigned char cast keeps isalnum defined for bytes above 127.
        std::string name;
        for (char ch : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    });

} // namespace
