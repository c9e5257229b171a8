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
        // an overload whose heading fails is not left half listed (the body was compiled through it)
        ErrorCase{"function D(X: Double): string; overload;\nbegin end;\nfunction D(A: Integer): stng;\nbegin end;\nbegin end.",
                  "Unknown type 'stng'", "3:25"},
        // the simple types have helpers; a member they lack is named
        ErrorCase{"var s: string;\nbegin\n  s := s.Upper;\nend.", "Undeclared identifier: 'Upper'", "3:9"},
        ErrorCase{"var i: Integer;\nbegin\n  i := i.Round(1);\nend.", "Undeclared identifier: 'Round'", "3:9"},
        ErrorCase{"var c: Char;\nbegin\n  c := c.ToUpper;\nend.", "Record, object or class type required", "3:9"},
        ErrorCase{"const\n  Odds = [1, 3];\n  Odds = [5];\nbegin end.", "Duplicate identifier 'ODDS'", "3:3"},
        // features the interpreter does not have are named, not misread
        ErrorCase{"type\n  IShape = interface\n    function Area: Double;\n  end;\nbegin end.", "Interfaces are not supported", "2:12"},
        ErrorCase{"type\n  TBox<T> = class\n    Item: T;\n  end;\nbegin end.", "Generic types are not supported", "2:7"},
        ErrorCase{"var L: TList<Integer>;\nbegin end.", "Generic types are not supported", "1:13"},
        ErrorCase{"type\n  TH = class helper for TObject\n  end;\nbegin end.", "Class helpers are not supported", "2:14"},
        ErrorCase{"type\n  TH = record helper for Integer\n  end;\nbegin end.", "Record helpers are not supported", "2:15"},
        ErrorCase{"type\n  TV = record\n    class operator Add(A, B: TV): TV;\n  end;\nbegin end.",
                  "Operator overloading is not supported", "3:5"},
        ErrorCase{"procedure P;\nasm\n  nop\nend;\nbegin end.", "Assembler blocks ('asm') are not supported", "2:1"},
        ErrorCase{"var i: Integer;\nbegin\n  case i of\n    0, 2, 4: ;\n    1, 3..5: ;\n  end;\nend.", "Duplicate case label", "5:8"},
        ErrorCase{"var c: Char;\nbegin\n  case c of 'a'..'f': ; 'x', 'A'..'Z', 'b': ; end;\nend.", "Duplicate case label", "3:40"},
        ErrorCase{"type\n  TProc = reference to procedure(X: Integer);\nbegin end.",
                  "Anonymous methods ('reference to') are not supported: declare a procedural type and pass a named routine",
                  "2:11"},
        ErrorCase{"var F: function(X: Integer): Integer;\nbegin\n  F := function(X: Integer): Integer begin Result := X; end;\nend.",
                  "Anonymous methods are not supported: declare a named routine and pass it", "3:8"},
        ErrorCase{"begin\n  { never closed\nend.", "Unterminated comment", "2:3"},
        ErrorCase{"procedure P; forward;\nbegin end.", "Unsatisfied forward or external declaration: 'P'", "1:11"},
        ErrorCase{"const C = 1;\nbegin\n  C := 2;\nend.", "Left side cannot be assigned to", "3:3"},
        ErrorCase{"begin\n  WriteLn(1;\nend.", "')' expected but ';' found", "2:12"},
        ErrorCase{"begin\n  WriteLn(1 ? 2);\nend.", "Illegal character '?'", "2:13"},
        ErrorCase{"begin\n  WriteLn(Ord('ab'));\nend.", "Could not convert variant of type (String) into type (Integer)", "2:11"},
        ErrorCase{"var i: Integer;\nbegin\n  goto 10;\nend.", "Undeclared label: '10'", "3:3"},
        ErrorCase{"label inside;\nvar i: Integer;\nbegin\n  goto inside;\n  for i := 1 to 2 do begin inside: WriteLn(i); end;\nend.",
                  "'goto inside' leads into a loop", "4:3"},
        ErrorCase{"label back;\nvar i: Integer;\nbegin\n  while i < 2 do begin back: Inc(i); end;\n  goto back;\nend.",
                  "'goto back' leads into a loop", "5:3"},
        ErrorCase{"procedure P;\nlabel outer;\n  procedure Q; begin goto outer; end;\nbegin\nouter: Q;\nend;\nbegin P; end.",
                  "'goto outer' leaves its routine: a label is reached only from the routine that declares it", "3:22"},
        ErrorCase{"label done;\nbegin\n  try\n    goto done;\n  finally\n  end;\ndone: ;\nend.",
                  "'goto done' leads out of a try statement", "4:5"},
        ErrorCase{"label 7, 8;\nbegin\n  goto 8;\n7: ;\nend.", "Label '8' is used but never set", "3:3"},
        ErrorCase{"label a, A;\nbegin\na: ;\nend.", "Duplicate identifier 'A'", "1:10"},
        ErrorCase{"var x: Integer;\n  p: ^Integer;\nbegin\n  p := @x;\nend.",
                  "The address of a variable cannot be taken ('@'); make the value with New and keep the pointer", "4:8"},
        ErrorCase{"var i: Integer;\nbegin\n  New(i);\nend.", "New needs a typed pointer variable", "3:7"},
        ErrorCase{"var p: Pointer;\nbegin\n  GetMem(p, 16);\nend.",
                  "Raw memory ('GetMem') is not supported: use New and Dispose with a typed pointer", "3:3"},
        ErrorCase{"var i: Integer;\nbegin\n  i^ := 2;\nend.", "Typed pointer expected before '^'", "3:4"},
        ErrorCase{"type P = ^TMissing;\nvar q: P;\nbegin\n  New(q);\nend.", "Unknown type 'TMissing'", "1:10"},
        ErrorCase{"type TDigits = '0o'..'9';\nbegin end.", "The bounds of a subrange must be ordinal constants", "1:16"},
        ErrorCase{"type TPart = 0..2.5;\nbegin end.", "The bounds of a subrange must be ordinal constants", "1:17"},
        ErrorCase{"var a: array[1..4] of Integer; n: Integer;\nbegin\n  FillChar(a, n, 0);\nend.",
                  "FillChar needs a constant count (such as SizeOf of the variable)", "3:15"},
        ErrorCase{"var a: array[1..4] of Double;\nbegin\n  FillChar(a, SizeOf(a), 1);\nend.",
                  "FillChar with a value other than 0 needs an array of ordinals, Booleans or characters", "3:26"},
        ErrorCase{"type TDay = (Mon, Sun);\nconst After = Succ(Sun);\nbegin end.",
                  "Constant expression violates subrange bounds", "2:15"},
        ErrorCase{"type E = class(Exception);\n  TE = class of E;\nvar C: TE;\nbegin\n  C := E;\n  C.Make(1);\nend.",
                  "Undeclared identifier: 'Make'", "6:4"}));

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

// Every recursive path of the parser stops at its limit, however the depth is built.
TEST(CompileErrors, DeepPrefixOperatorsAndConstantsAreAnErrorNotACrash)
{
    auto repeat = [](const std::string& piece, int n) {
        std::string s;
        for (int k = 0; k < n; ++k)
            s += piece;
        return s;
    };
    const std::string sources[] = {
        "var i: Integer;\nbegin\n  i := " + repeat("- ", 44000) + "1;\nend.",
        "var b: Boolean;\nbegin\n  b := " + repeat("not ", 44000) + "True;\nend.",
        "var i: Integer;\nbegin\n  i := " + repeat("-(", 44000) + "1" + repeat(")", 44000) + ";\nend.",
        "const A: array[0..0] of Integer = " + repeat("(", 44000) + "1" + repeat(")", 44000) + ";\nbegin end.",
    };
    for (const std::string& source : sources) {
        ScriptRun r = runScript(source);
        EXPECT_FALSE(r.compiled) << source.substr(0, 60);
        EXPECT_EQ(r.compileError, "Program nested too deeply") << source.substr(0, 60);
    }
}

TEST(CompileErrors, UnitErrorNamesTheUnitFile)
{
    pascal::Engine engine;
    engine.fileReader = memoryFiles({{u"helper.pas", u"procedure Helper;\nbegin\n  Missing;\nend;\nbegin end."}});
    ScriptRun r = runScript(engine, "uses 'helper.pas';\nbegin Helper; end.");
    ASSERT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, "Undeclared identifier: 'Missing' in 'helper.pas'");
    EXPECT_EQ(r.compilePos, "3:3");
}

TEST(CompileErrors, MissingUnitIsReported)
{
    pascal::Engine engine;
    engine.fileReader = memoryFiles({});
    ScriptRun r = runScript(engine, "uses 'nowhere.pas';\nbegin end.");
    ASSERT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, "File not found: 'nowhere.pas'");
    EXPECT_EQ(r.compilePos, "1:6");
}

// Every error of a program is listed with its place, not only the first:
// reading goes on after a broken declaration, heading or statement.
TEST(CompileErrors, EveryErrorIsListedInTextOrder)
{
    pascal::Engine engine;
    ScriptRun r = runScript(engine,
                            "var a: Integer;\n"
                            "  b: TNoSuchType;\n"
                            "procedure P(x: Integer; y: );\n"
                            "begin x := x + ; end;\n"
                            "function F(n: Integer): Integer;\n"
                            "begin\n"
                            "  Result := n * 2\n"
                            "  n := 3;\n"
                            "end;\n"
                            "begin\n"
                            "  a := Missing + 1;\n"
                            "  if a = 1 then NoSuchProc(a);\n"
                            "  a := F(2);\n"
                            "end.");
    EXPECT_FALSE(r.compiled);
    std::vector<std::string> listed;
    for (auto& e : engine.errors())
        listed.push_back(std::to_string(e.line) + ":" + std::to_string(e.col) + " " + e.message);
    EXPECT_EQ(listed, (std::vector<std::string>{"2:6 Unknown type 'TNoSuchType'",
                                                "3:28 Expression expected but ')' found",
                                                "4:16 Expression expected but ';' found",
                                                "8:3 ';' expected but identifier found",
                                                "11:8 Undeclared identifier: 'Missing'",
                                                "12:17 Undeclared identifier: 'NoSuchProc'"}));
    EXPECT_EQ(r.compileError, "Unknown type 'TNoSuchType'");
    EXPECT_EQ(r.compilePos, "2:6");
}

// A finally part is compiled once for each way out of its try statement: its
// labels are still set once, and a wrong jump in it is listed once.
TEST(CompileErrors, FinallyPartIsReportedOnce)
{
    pascal::Engine engine;
    ScriptRun ok = runScript(engine,
                             "label again, out;\nvar i, n: Integer;\nbegin\n"
                             "  for i := 1 to 3 do\n    try\n      if i = 2 then Continue;\n"
                             "    finally\n      n := 0;\n    again:\n      Inc(n);\n      if n < 3 then goto again;\n"
                             "      goto out;\n      WriteLn('skipped');\n    out:\n      Write(i, n);\n    end;\nend.");
    ASSERT_TRUE(ok.compiled) << ok.compileError << " at " << ok.compilePos;
    EXPECT_EQ(ok.runtimeError, "");
    EXPECT_EQ(ok.output, "132333");
    ScriptRun bad = runScript(engine,
                              "label done;\nvar i: Integer;\nbegin\n  for i := 1 to 2 do\n    try\n      Break;\n"
                              "    finally\n      goto done;\n    end;\ndone: ;\nend.");
    EXPECT_FALSE(bad.compiled);
    std::vector<std::string> listed;
    for (auto& e : engine.errors())
        listed.push_back(std::to_string(e.line) + ":" + std::to_string(e.col) + " " + e.message);
    EXPECT_EQ(listed, (std::vector<std::string>{"8:7 'goto done' leads out of a try statement"}));
}

TEST(CompileErrors, ListStopsAtItsLimit)
{
    std::string source = "begin\n";
    for (int i = 0; i < 300; ++i)
        source += "  x" + std::to_string(i) + " := 1;\n";
    pascal::Engine engine;
    runScript(engine, source + "end.");
    EXPECT_EQ(engine.errors().size(), pascal::kMaxCompileErrors);
}

// Conditional compilation picks the code; directives that change nothing
// here are ignored but listed, so an author can see them.
TEST(CompileErrors, IgnoredDirectivesAreListedAsWarnings)
{
    pascal::Engine engine;
    engine.fileReader = memoryFiles({{u"opts.inc", u"{$DEFINE FROM_INCLUDE}{$OPTIMIZEFOR SPEED}"}});
    ScriptRun r = runScript(engine,
                            "{$APPTYPE CONSOLE}{$I opts.inc}\n"
                            "{$IFDEF FROM_INCLUDE} const Where = 'include'; {$ELSE} const Where = 'none'; {$ENDIF}\n"
                            "{$IF Defined(NOPE) or not Defined(FROM_INCLUDE)} broken code ( {$ELSEIF CompilerVersion > 20}\n"
                            "const Ver = 'new'; {$ELSE} const Ver = 'old'; {$IFEND}\n"
                            "{$Q+}{$R-}{$Q-}{$RANGECHECKS OFF}{$OVERFLOWCHECKS OFF}\n"
                            "begin WriteLn(Where, ' ', Ver); end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output, "include new\n");
    ASSERT_EQ(engine.warnings().size(), 2u);
    EXPECT_EQ(engine.warnings()[0].message, "Directive {$OPTIMIZEFOR SPEED} is not supported and was ignored");
    EXPECT_EQ(engine.warnings()[0].file, "opts.inc");
    EXPECT_EQ(engine.warnings()[1].message, "Directive {$Q+} is not supported and was ignored");
    EXPECT_EQ(engine.warnings()[1].line, 5);

    ScriptRun open = runScript("{$IFDEF X}\nbegin end.");
    EXPECT_EQ(open.compileError, "Missing {$ENDIF} for this {$IF}");
    ScriptRun stray = runScript("begin\n{$ENDIF}\nend.");
    EXPECT_EQ(stray.compileError, "{$ENDIF} without {$IF}");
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
