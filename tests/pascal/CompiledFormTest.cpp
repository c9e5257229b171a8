// The compiled form: written after a compile, read back whole, refused when damaged.
#include "ScriptRunner.h"

#include "platform/pascal/Serialize.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const char* kProgram =
    "type TRec = record A: Integer; B: array[1..2] of String; end;\n"
    "  PNode = ^TNode; TNode = record V: Integer; Next: PNode; end;\n"
    "  TExClass = class of Exception;\n"
    "var Total: Integer = 3; R: TRec; Names: array of String; P: PNode; EC: TExClass; Flags: array[1..3] of Boolean;\n"
    "function Twice(x: Integer): Integer; begin Result := x * 2; end;\n"
    "procedure Note(var s: String); begin s := s + '!'; end;\n"
    "var s: String; i: Integer;\n"
    "begin\n"
    "  R.A := Twice(Total); R.B[2] := 'two'; SetLength(Names, 2); Names[1] := 'n';\n"
    "  s := 'hi'; Note(s);\n"
    "  try RaiseException('x'); except s := s + ExceptionMessage; end;\n"
    "  for i := 1 to 3 do Total := Total + i;\n"
    "  New(P); P^.V := 4; New(P^.Next); P.Next^.V := 5;\n"
    "  EC := EConvertError; FillChar(Flags, SizeOf(Flags), True);\n"
    "  WriteLn(R.A, R.B[2], Names[1], s, Total, Hostly(2), 1.5, ' ', 'é', P^.Next^.V + P.V, EC.Create('c').Message, Flags[3]);\n"
    "end.";

void addHost(pascal::Engine& e)
{
    e.addMethod(u"function Hostly(n: Integer): Integer",
                [](pascal::CallContext& c) { return pascal::Value::integer(pascal::toInt(c.args[0]) + 40); });
}

std::string compiledBytes()
{
    pascal::Engine e;
    addHost(e);
    e.lines() = pascal::fromUtf8(kProgram);
    EXPECT_TRUE(e.compile()) << e.errorMsg();
    std::ostringstream out;
    e.saveCompiled(out);
    return out.str();
}

TEST(CompiledForm, RunsTheSameAfterSaveAndLoad)
{
    ScriptRun direct;
    {
        pascal::Engine e;
        addHost(e);
        direct = runScript(e, kProgram);
    }
    ASSERT_EQ(direct.runtimeError, "");
    pascal::Engine loaded;
    addHost(loaded);
    std::istringstream in(compiledBytes());
    ASSERT_TRUE(loaded.loadCompiled(in)) << loaded.errorMsg();
    std::string out;
    loaded.output = [&](const std::u16string& s) { out += pascal::toUtf8(s); };
    loaded.execute();
    EXPECT_EQ(out, direct.output);
    EXPECT_EQ(pascal::toInt(loaded.evaluate(u"Twice(Total)")), 18);
    std::vector<pascal::Value> args{pascal::Value::integer(5)};
    EXPECT_EQ(pascal::toInt(loaded.callFunction(u"Twice", args)), 10);
}

TEST(CompiledForm, EveryTruncationIsRefused)
{
    std::string bytes = compiledBytes();
    for (size_t n = 0; n < bytes.size(); ++n) {
        pascal::Engine e;
        addHost(e);
        std::istringstream in(bytes.substr(0, n));
        ASSERT_FALSE(e.loadCompiled(in)) << "prefix " << n;
        EXPECT_FALSE(e.errorMsg().empty());
    }
}

TEST(CompiledForm, DamagedBytesNeverCrashTheLoader)
{
    std::string bytes = compiledBytes();
    int refused = 0;
    for (size_t i = 8; i < bytes.size(); ++i) {
        for (unsigned char flip : {0x01u, 0xFFu}) {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(damaged[i] ^ flip);
            pascal::Engine e;
            addHost(e);
            std::istringstream in(damaged);
            if (!e.loadCompiled(in))
                ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(CompiledForm, ClearMessagesForForeignData)
{
    pascal::Engine e;
    std::istringstream notOurs("hello world, not a script");
    EXPECT_FALSE(e.loadCompiled(notOurs));
    EXPECT_EQ(e.errorMsg(), "Not a compiled script");

    std::string bytes = compiledBytes();
    bytes[4] = 9;
    std::istringstream future(bytes);
    EXPECT_FALSE(e.loadCompiled(future));
    EXPECT_EQ(e.errorMsg(), "Compiled script has version 9; this interpreter reads version "
                                + std::to_string(pascal::kCompiledVersion));

    std::istringstream noHost(compiledBytes());
    EXPECT_FALSE(e.loadCompiled(noHost));
    EXPECT_EQ(e.errorMsg(), "Compiled script does not fit this program: Unknown function 'HOSTLY'");
    EXPECT_FALSE(e.compiled());
}

TEST(CompiledForm, OversizedStaticArraysAreRefused)
{
    ScriptRun r = runScript("var a: array[0..100000] of array[0..100000] of Integer;\nbegin end.");
    EXPECT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, "Array type too large");
}

} // namespace
