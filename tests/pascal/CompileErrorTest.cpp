// Compile errors reach the author as a message and a "line:column" position.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

namespace {

TEST_P(CompileErrors, ReportMessageAndPosition)
{
    const ErrorCase& c = GetParam();
    ScriptRun r = runScript(c.source);
    ASSERT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, c.message);
    EXPECT_EQ(r.compilePos, c.pos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompileErrors,
    ::testing::Values(
        ErrorCase{"begin\n  x := 1;\nend.", "Undeclared identifier: 'x'", "2:3"},
        ErrorCase{"var i: Integer;\nbegin\n  i := 1\n  i := 2;\nend.", "';' expected but identifier found", "4:3"},
        ErrorCase{"begin\n  WriteLn('abc);\nend.", "Unterminated string", "2:11"},
        ErrorCase{"var a: TNothing;\nbegin end.", "Unknown type 'TNothing'", "1:8"},
        ErrorCase{"procedure P(a: Integer); begin end;\nbegin\n  P(1, 2);\nend.", "Too many actual parameters", "3:3"},
        ErrorCase{"procedure P(a: Integer); begin end;\nbegin\n  P;\nend.", "Not enough actual parameters", "3:3"},
        ErrorCase{"var i: Integer;\nbegin\n  Break;\nend.", "BREAK outside a loop", "3:3"},
        ErrorCase{"var i, i: Integer;\nbegin end.", "Duplicate identifier 'I'", "1:5"},
        ErrorCase{"begin\n  { never closed\nend.", "Unterminated comment", "2:3"},
        ErrorCase{"procedure P; forward;\nbegin end.", "Unsatisfied forward or external declaration: 'P'", "1:11"},
        ErrorCase{"const C = 1;\nbegin\n  C := 2;\nend.", "Left side cannot be assigned to", "3:3"},
        ErrorCase{"begin\n  WriteLn(1;\nend.", "')' expected but ';' found", "2:12"},
        ErrorCase{"begin\n  WriteLn(1 ? 2);\nend.", "Illegal character '?'", "2:13"},
        ErrorCase{"begin\n  WriteLn(Ord('ab'));\nend.", "Could not convert variant of type (String) into type (Integer)", "2:11"}));

TEST(CompileErrors, DeepNestingIsAnErrorNotACrash)
{
    std::string parens = "var i: Integer;\nbegin\n  i := " + std::string(5000, '(') + "1" + std::string(5000, ')') + ";\nend.";
    ScriptRun r = runScript(parens);
    EXPECT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, "Program nested too deeply");

    std::string chain = "var i: Integer;\nbegin\n  i := 1";
    for (int k = 0; k < 100000; ++k)
        chain += " + 1";
    ScriptRun c = runScript(chain + ";\nend.");
    EXPECT_FALSE(c.compiled);
    EXPECT_EQ(c.compileError, "Expression too complex");

    std::string blocks = "begin\n" + std::string(3000, ' ');
    for (int k = 0; k < 3000; ++k)
        blocks += "begin ";
    ScriptRun b = runScript(blocks);
    EXPECT_FALSE(b.compiled);
    EXPECT_EQ(b.compileError, "Program nested too deeply");
}

TEST(CompileErrors, UnitErrorNamesTheUnitFile)
{
    pascal::Engine engine;
    engine.fileReader = [](const std::u16string& name) -> std::optional<std::u16string> {
        if (name == u"helper.pas")
            return std::u16string(u"procedure Helper;\nbegin\n  Missing;\nend;\nbegin end.");
        return std::nullopt;
    };
    ScriptRun r = runScript(engine, "uses 'helper.pas';\nbegin Helper; end.");
    ASSERT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, "Undeclared identifier: 'Missing' in 'helper.pas'");
    EXPECT_EQ(r.compilePos, "3:3");
}

TEST(CompileErrors, MissingUnitIsReported)
{
    pascal::Engine engine;
    engine.fileReader = [](const std::u16string&) -> std::optional<std::u16string> { return std::nullopt; };
    ScriptRun r = runScript(engine, "uses 'nowhere.pas';\nbegin end.");
    ASSERT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, "File not found: 'nowhere.pas'");
    EXPECT_EQ(r.compilePos, "1:6");
}

TEST(CompileErrors, FailedCompileLeavesNoRoutines)
{
    pascal::Engine engine;
    runScript(engine, "procedure Ok; begin end;\nbegin\n  nope;\nend.");
    EXPECT_FALSE(engine.hasRoutine(u"Ok"));
    std::vector<pascal::Value> args;
    EXPECT_EQ(engine.callFunction(u"Ok", args).type, pascal::VT::Null);
}

} // namespace
