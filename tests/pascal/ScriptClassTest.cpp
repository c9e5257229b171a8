// Classes declared in scripts: what the compiler rejects, the run-time
// failures that must stay script errors, and their compiled form.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

INSTANTIATE_TEST_SUITE_P(
    Classes, CompileErrors,
    ::testing::Values(
        ErrorCase{"type TA = class procedure P; override; end;\nbegin end.", "Method 'P' not found in base class", "1:27"},
        ErrorCase{"type TA = class procedure P; virtual; abstract; end;\nprocedure TA.P; begin end;\nbegin end.",
                  "Abstract method 'TA.P' cannot have a body", "2:11"},
        ErrorCase{"type TA = class procedure P; end;\nbegin end.", "Unsatisfied forward or external declaration: 'P'", "1:27"},
        ErrorCase{"type TA = class end;\nprocedure TA.Q; begin end;\nbegin end.", "Method 'Q' is not declared in class 'TA'", "2:11"},
        ErrorCase{"type TA = class property X: Integer read FX; end;\nbegin end.", "Undeclared identifier: 'FX'", "1:26"},
        ErrorCase{"type TA = class end;\nvar a: TA;\nbegin\n  a := TA.Create;\n  a.Missing := 1;\nend.",
                  "Undeclared identifier: 'Missing'", "5:3"},
        ErrorCase{"type TC = class of TNoSuchClass;\nbegin end.", "Unknown class 'TNoSuchClass'", "1:11"},
        ErrorCase{"type TL = class(TStrings) end;\nbegin end.", "A script class cannot derive from 'TStrings'", "1:11"},
        ErrorCase{"procedure P(X: Integer); overload; begin end;\nprocedure P(const S: string; N: Integer); overload; begin end;\n"
                  "begin\n  P(1.5);\nend.",
                  "There is no overloaded version of 'P' that can be called with these arguments", "4:3"},
        ErrorCase{"procedure P;\nbegin\n  inherited;\nend;\nbegin end.", "'inherited' is only allowed in a method", "3:3"}));

struct FailureCase {
    const char* name;
    const char* body;      // statements run with `a: TA` and `f: TFunc` declared
    const char* message;
    const char* className;
    int line;
};

class ClassRunFailures : public ::testing::TestWithParam<FailureCase> {};

// Each failure is a script error at the statement that caused it; the
// handler after it shows the script goes on.
TEST_P(ClassRunFailures, AreScriptErrorsWithPositions)
{
    const FailureCase& c = GetParam();
    std::string source = "type\n"
                         "  TFunc = function(X: Integer): Integer;\n"
                         "  TA = class\n"
                         "    N: Integer;\n"
                         "    function Get: Integer; virtual; abstract;\n"
                         "    procedure Bump;\n"
                         "  end;\n"
                         "procedure TA.Bump; begin Inc(N); end;\n"
                         "var a: TA; f: TFunc;\n"
                         "begin\n"
                         "  a := TA.Create;\n"
                         + std::string(c.body) + "\nend.";
    ScriptRun r = runScript(source);
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, c.message);
    EXPECT_EQ(r.runtimeClass, c.className);
    EXPECT_EQ(r.runtimeLine, c.line);

    size_t body = source.find(c.body);
    std::string guarded = source.substr(0, body) + "  try\n" + c.body
                          + "\n  except on E: Exception do WriteLn('caught ', E.ClassName); end;\nend.";
    ScriptRun caught = runScript(guarded);
    ASSERT_TRUE(caught.compiled) << caught.compileError;
    EXPECT_EQ(caught.runtimeError, "");
    EXPECT_EQ(caught.output, "caught " + std::string(c.className) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassRunFailures,
    ::testing::Values(
        FailureCase{"AbstractCall", "  WriteLn(a.Get);", "Abstract method 'TA.Get' called", "EAbstractError", 12},
        FailureCase{"FieldOfFreed", "  a.Free;\n  a.N := 1;", "Object has been freed", "EAccessViolation", 13},
        FailureCase{"MethodOfFreed", "  a.Free;\n  a.Bump;", "Object has been freed", "EAccessViolation", 8},
        FailureCase{"FreedTwice", "  a.Free;\n  a.Free;", "Object has been freed", "EInvalidPointer", 13},
        FailureCase{"NilObject", "  a := nil;\n  a.Bump;", "Object reference is nil", "EAccessViolation", 8},
        FailureCase{"UnassignedProc", "  WriteLn(f(1));", "Call of an unassigned procedure variable", "EAccessViolation", 12}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

TEST(ScriptClasses, ObjectsReachedByNameThroughVariants)
{
    ScriptRun r = runScript("type\n"
                            "  TBase = class\n"
                            "    Name: string;\n"
                            "    function Greet(const Who: string): string; virtual;\n"
                            "  end;\n"
                            "  TLoud = class(TBase)\n"
                            "    function Greet(const Who: string): string; override;\n"
                            "  end;\n"
                            "function TBase.Greet(const Who: string): string; begin Result := Name + ' greets ' + Who; end;\n"
                            "function TLoud.Greet(const Who: string): string; begin Result := UpperCase(inherited Greet(Who)); end;\n"
                            "var o: TObject; v: Variant; l: TLoud;\n"
                            "begin\n"
                            "  l := TLoud.Create;\n"
                            "  l.Name := 'ann';\n"
                            "  o := l;\n"
                            "  v := o;\n"
                            "  v.Name := v.Name + 'e';\n"
                            "  WriteLn(v.Greet('bob'), ' ', o.ClassName, ' ', o is TBase, ' ', TBase(o).Name);\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "ANNE GREETS BOB TLoud TRUE anne\n");
}

TEST(ScriptClasses, CompiledFormKeepsClassesAndMethodPointers)
{
    const char* source = "type\n"
                         "  TNotify = procedure(N: Integer) of object;\n"
                         "  TShape = class\n"
                         "    function Area: Double; virtual; abstract;\n"
                         "  end;\n"
                         "  TSq = class(TShape)\n"
                         "    S: Double;\n"
                         "    constructor Create(ASide: Double);\n"
                         "    function Area: Double; override;\n"
                         "    procedure Show(N: Integer);\n"
                         "  end;\n"
                         "constructor TSq.Create(ASide: Double); begin S := ASide; end;\n"
                         "function TSq.Area: Double; begin Result := S * S; end;\n"
                         "procedure TSq.Show(N: Integer); begin WriteLn(N, ': ', Area:0:1); end;\n"
                         "var sh: TShape; n: TNotify;\n"
                         "begin\n"
                         "  sh := TSq.Create(1.5);\n"
                         "  n := TSq(sh).Show;\n"
                         "  n(7);\n"
                         "end.";
    pascal::Engine compiler;
    compiler.lines() = pascal::fromUtf8(source);
    ASSERT_TRUE(compiler.compile()) << compiler.errorMsg();
    std::ostringstream bytes;
    compiler.saveCompiled(bytes);

    pascal::Engine loaded;
    std::istringstream in(bytes.str());
    ASSERT_TRUE(loaded.loadCompiled(in)) << loaded.errorMsg();
    std::string out;
    loaded.output = [&](const std::u16string& s) { out += pascal::toUtf8(s); };
    loaded.execute();
    EXPECT_EQ(out, "7: 2.3\n");
}

} // namespace
