// The dialect's own forms and the run-time behaviour scripts rely on.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Each case pairs one dialect form with a script using it and the exact text it must print; name
// also becomes the test's name through the generator passed at the end of the instantiation.
struct OutputCase {
    const char* name;
    const char* source;
    const char* output;
};

class Dialect : public ::testing::TestWithParam<OutputCase> {};

// A case passes only when the script compiles, raises no run-time error and prints exactly the
// expected text; on a compile failure compilePos is printed to show where parsing stopped.
TEST_P(Dialect, PrintsExpectedOutput)
{
    const OutputCase& c = GetParam();
    ScriptRun r = runScript(c.source);
    ASSERT_TRUE(r.compiled) << r.compileError << " at " << r.compilePos;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, c.output);
}

// Worked numbers: VarInitialisers prints i + k = 5 + 3 followed by s, giving 8x; IncDecWithStep
// leaves i at 1 + 5 - 2 = 4 and v at 10 + 1 - 4 = 7; NestedRoutineSeesOuterVariables makes n 1 +
// 10 = 11 and m 5 + 11 = 16; ConstantsFromStandardFunctions expects Round(2.5) + Trunc(-3.9) = -1,
// so Round must give 2 and Trunc -3.
INSTANTIATE_TEST_SUITE_P(
    Forms, Dialect,
    ::testing::Values(
        OutputCase{"LanguageLine", "#language PascalScript\nbegin WriteLn('ok'); end.", "ok\n"},
        OutputCase{"VarInitialisers",
                   "var i: Integer = 5; s: String = 'x';\n"
                   "procedure P; var k: Integer = 3; begin WriteLn(i + k, s); end;\n"
                   "begin P; end.",
                   "8x\n"},
        OutputCase{"CountArrayIsZeroBased",
                   "var a: array[10] of Integer; i: Integer;\n"
                   "begin for i := 0 to 9 do a[i] := i; WriteLn(Low(a), ' ', High(a), ' ', a[9]); end.",
                   "0 9 9\n"},
        OutputCase{"RoutinesInAnyOrder",
                   "procedure A; begin B; end;\nprocedure B; begin WriteLn('b'); end;\nbegin A; end.", "b\n"},
        OutputCase{"RaiseExceptionAndMessage",
                   "begin try RaiseException('bad'); except WriteLn(ExceptionMessage, '/', ExceptionClassName); end; end.",
                   "bad/Exception\n"},
        OutputCase{"AddressOfRoutineIsItsName",
                   "procedure Handler; begin end;\nvar s: String;\nbegin s := @Handler; WriteLn(s); end.",
                   "Handler\n"},
        OutputCase{"IncDecWithStep",
                   "var i: Integer; v: Variant;\n"
                   "begin i := 1; Inc(i, 5); Dec(i, 2); v := 10; Inc(v); Dec(v, 4); WriteLn(i, ' ', v); end.",
                   "4 7\n"},
        OutputCase{"DirectivesChooseTheCode",
                   "{$R+}{$IFDEF X}\nbegin WriteLn('x'); end.{$ELSE}\nbegin {$I-} WriteLn('d'); end.{$ENDIF}", "d\n"},
        OutputCase{"CaseOnStrings",
                   "procedure T(s: String); begin case s of 'a': WriteLn(1); 'b', 'c': WriteLn(2); else WriteLn(0); end; end;\n"
                   "begin T('a'); T('c'); T('zz'); end.",
                   "1\n2\n0\n"},
        OutputCase{"VariantMixing",
                   "var v: Variant; s: String; i: Integer;\n"
                   "begin v := '12'; i := v + 1; s := 5; v := s; WriteLn(i, ' ', s, ' ', v = 5, ' ', v + 'x'); end.",
                   "13 5 TRUE 5x\n"},
        OutputCase{"UntypedFunctionResult",
                   "function F(a, b); begin Result := a + b; end;\nbegin WriteLn(F(2, 3), F('a', 'b')); end.", "5ab\n"},
        OutputCase{"ExitWithValue",
                   "function F(n: Integer): Integer; begin if n > 0 then Exit(n * 2); Result := -1; end;\n"
                   "begin WriteLn(F(4), ' ', F(0)); end.",
                   "8 -1\n"},
        OutputCase{"StringAppendKeepsOtherCopies",
                   "var a, b: String; i: Integer;\n"
                   "begin a := 'x'; b := a; for i := 1 to 3 do a := a + 'y'; WriteLn(a, ' ', b); end.",
                   "xyyy x\n"},
        OutputCase{"StringAppendThroughVarParameter",
                   "procedure Add(var s: String; const x: String); begin s := s + x + ','; end;\n"
                   "var a, b: String; i: Integer;\n"
                   "begin for i := 1 to 3 do Add(a, IntToStr(i)); b := a; Add(a, 'z'); WriteLn(a, ' ', b); end.",
                   "1,2,3,z, 1,2,3,\n"},
        OutputCase{"StringAppendOfItself",
                   "var s: String; begin s := 'ab'; s := s + s; s := s + s + 'c'; WriteLn(s); end.", "abababab" "c\n"},
        OutputCase{"NestedRoutineSeesOuterVariables",
                   "procedure Outer; var n: Integer;\n"
                   "  procedure Bump(var k: Integer); begin k := k + n; end;\n"
                   "  procedure AddTen; begin n := n + 10; end;\n"
                   "var m: Integer; begin n := 1; AddTen; m := 5; Bump(m); WriteLn(n, ' ', m); end;\n"
                   "begin Outer; end.",
                   "11 16\n"},
        OutputCase{"ProgramHeaderAndUsesNames",
                   "program P; uses SysUtils, Classes;\nbegin WriteLn(IntToStr(7)); end.", "7\n"},
        OutputCase{"StatementStartingWithABracket",
                   "var L: TObject;\nbegin L := TStringList.Create; (L as TStringList).Add('x');\n"
                   "(L as TStringList).Add('y'); WriteLn((L as TStringList).Count); end.",
                   "2\n"},
        OutputCase{"TextAfterTheFinalEndIsNotRead",
                   "begin WriteLn('ok'); end.\nold code: 'unterminated { comment\n", "ok\n"},
        OutputCase{"CaretControlCharacters",
                   "var s: String; begin s := ^M + ^J + 'x'#9; WriteLn(Ord(s[1]), ' ', Ord(s[2]), ' ', Length(s)); end.",
                   "13 10 4\n"},
        OutputCase{"ConstantsFromStandardFunctions",
                   "const Big = High(Integer); Small = Low(SmallInt); W = SizeOf(Word) * 8; A = Abs(-7);\n"
                   "  R = Round(2.5) + Trunc(-3.9); Q = Sqr(4); O = Odd(3);\n"
                   "var buf: array[0..High(Byte)] of Char;\n"
                   "begin WriteLn(Big, ' ', Small, ' ', W, ' ', A, ' ', R, ' ', Q, ' ', O, ' ', High(buf)); end.",
                   "2147483647 -32768 16 7 -1 16 TRUE 255\n"},
        OutputCase{"BracketListForAConstructorsOpenArray",
                   "begin try raise Exception.CreateFmt('%s has %d', ['box', 3]); except on E: Exception do WriteLn(E.Message); end; end.",
                   "box has 3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Units named in uses run their main blocks in the listed order before the script's own block and
// share their globals and routines: a sets Counter to 40, the script makes it Twice(40) + 1 = 81,
// and b's Shout then prints that value.
TEST(Units, UsesRunsEachUnitsMainBlockFirst)
{
    pascal::Engine engine;
    // The engine takes unit and include text through fileReader, here filled by memoryFiles with
    // the texts given below, keyed by file name.
    engine.fileReader = memoryFiles(
        {{u"a.pas", u"var Counter: Integer;\nfunction Twice(n: Integer): Integer; begin Result := n * 2; end;\n"
                    u"begin Counter := 40; WriteLn('unit a'); end."},
         {u"b.pas", u"procedure Shout; begin WriteLn('shout ', Counter); end;\nbegin WriteLn('unit b'); end."}});
    ScriptRun r = runScript(engine, "uses 'a.pas', 'b.pas';\nbegin Counter := Twice(Counter) + 1; Shout; end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output, "unit a\nunit b\nshout 81\n");
}

TEST(Units, FoundOnTheIncludePathWhateverTheCase)
{
    // The unit is written in lower case while the script asks for 'Helpers.PAS', so the test
    // passes only if lookup along includePath ignores case.
    auto dir = std::filesystem::temp_directory_path() / "zentra_pascal_units";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "helpers.pas") << "function Greeting: String; begin Result := 'from unit'; end;\nbegin end.";
    pascal::Engine engine;
    engine.includePath().push_back(pascal::fromUtf8(dir.string()));
    ScriptRun r = runScript(engine, "uses 'Helpers.PAS';\nbegin WriteLn(Greeting); end.");
    // The folder is removed before the assertions, because a failing ASSERT returns from the test
    // at once and would otherwise leave it behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output, "from unit\n");
}

TEST(Units, IncludeDirectiveSplicesText)
{
    pascal::Engine engine;
    engine.fileReader = memoryFiles({{u"consts.inc", u"const Answer = 42;"}});
    ScriptRun r = runScript(engine, "{$I consts.inc}\nbegin WriteLn(Answer); end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output, "42\n");
}

struct RuntimeCase {
    const char* name;
    const char* source;
    const char* message;
    const char* className;
    int line, col;
};

class RuntimeErrors : public ::testing::TestWithParam<RuntimeCase> {};

// Each error must end the run with the given message and exception class, placed at the given line
// and column of the source.
TEST_P(RuntimeErrors, StopTheRunWithPosition)
{
    const RuntimeCase& c = GetParam();
    ScriptRun r = runScript(c.source);
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, c.message);
    EXPECT_EQ(r.runtimeClass, c.className);
    EXPECT_EQ(r.runtimeLine, c.line);
    EXPECT_EQ(r.runtimeCol, c.col);
}

// BadConversion's message names both the variant's current type and the target type, and
// DeepRecursion shows that unbounded recursion ends as EStackOverflow rather than crashing the
// process.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeErrors,
    ::testing::Values(
        RuntimeCase{"DivByZero", "var i: Integer;\nbegin\n  i := 0;\n  i := 5 div i;\nend.", "Division by zero", "EDivByZero", 4, 10},
        RuntimeCase{"ArrayIndex", "var a: array[1..3] of Integer;\nbegin\n  a[4] := 1;\nend.", "Index out of bounds (4)", "ERangeError", 3, 3},
        RuntimeCase{"StringIndex", "var s: String; c: Char;\nbegin\n  s := 'ab';\n  c := s[3];\nend.", "Index out of bounds (3)", "ERangeError", 4, 8},
        RuntimeCase{"Raised", "begin\n  raise Exception.Create('stop here');\nend.", "stop here", "Exception", 2, 3},
        RuntimeCase{"BadConversion", "var v: Variant; i: Integer;\nbegin\n  v := 'abc';\n  i := v;\nend.",
                    "Could not convert variant of type (String) into type (Integer)", "EVariantTypeCastError", 4, 3},
        RuntimeCase{"DeepRecursion", "procedure R; begin R; end;\nbegin\n  R;\nend.", "Stack overflow", "EStackOverflow", 1, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Runtime, ReRaiseKeepsTheOriginalPosition)
{
    ScriptRun r = runScript("begin\n  try\n    RaiseException('first');\n  except\n    raise;\n  end;\nend.");
    EXPECT_EQ(r.runtimeError, "first");
    EXPECT_EQ(r.runtimeLine, 3);
}

// 200000 appends of 'ab' must give exactly 400000 characters, so every appended piece is kept
// however long the string grows.
TEST(Runtime, LongAppendLoopBuildsWholeString)
{
    ScriptRun r = runScript("var s: String; i: Integer;\nbegin for i := 1 to 200000 do s := s + 'ab'; WriteLn(Length(s)); end.");
    EXPECT_EQ(r.output, "400000\n");
}

} // namespace
