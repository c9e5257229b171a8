// What the host shares with scripts beyond classes and functions: its
// global variables (RandSeed, the formatting globals and FormatSettings)
// and the record types TPoint and TRect.
#include "ScriptRunner.h"

#include "platform/pascal/HostRecords.h"
#include "platform/rtl/FormatSettings.h"

namespace {

using pascal::CallContext;
using pascal::Value;

// Each program writes one line; the formatting globals are process-wide, so
// every case starts from the invariant settings and leaves them so.
struct GlobalCase {
    const char* program;
    const char* output;
};

class HostGlobals : public ::testing::TestWithParam<GlobalCase> {
protected:
    void SetUp() override { rtl::resetFormatSettings(); }
    void TearDown() override { rtl::resetFormatSettings(); }
};

TEST_P(HostGlobals, ScriptsReadAndAssignThem)
{
    const ScriptRun r = runScript(GetParam().program);
    ASSERT_TRUE(r.compiled) << r.compileError << " at " << r.compilePos;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostGlobals,
    ::testing::Values(
        GlobalCase{"begin DecimalSeparator := ','; Write(FloatToStr(1.5), ' ', StrToFloat('2,25') * 2, ' ', "
                   "DecimalSeparator); end.",
                   "1,5 4,5 ,"},
        // the record form and the global are the same setting
        GlobalCase{"begin FormatSettings.DecimalSeparator := ','; Write(DecimalSeparator, FloatToStr(0.5)); "
                   "DecimalSeparator := '.'; Write(' ', FormatSettings.DecimalSeparator, FloatToStr(0.5)); end.",
                   ",0,5 .0.5"},
        GlobalCase{"begin ShortDateFormat := 'yyyy/mm/dd'; DateSeparator := '-'; "
                   "Write(DateToStr(EncodeDate(2024, 3, 5)), ' ', FormatDateTime('ddddd', EncodeDate(2024, 3, 5))); end.",
                   "2024-03-05 2024-03-05"},
        GlobalCase{"begin TimeSeparator := '.'; LongTimeFormat := 'hh:nn:ss'; "
                   "Write(FormatDateTime('hh:nn', EncodeTime(13, 5, 0, 0)), ' ', TimeToStr(EncodeTime(7, 8, 9, 0))); end.",
                   "13.05 07.08.09"},
        GlobalCase{"begin ThousandSeparator := ' '; Write(FormatFloat('#,##0', 1234567)); end.", "1 234 567"},
        GlobalCase{"begin CurrencyString := 'EUR'; ShortTimeFormat := 'h:nn'; LongDateFormat := 'd mmmm yyyy'; "
                   "Write(FormatSettings.CurrencyString, ' ', FormatSettings.ShortTimeFormat, ' ', "
                   "FormatDateTime('dddddd', EncodeDate(2024, 3, 5))); end.",
                   "EUR h:nn 5 March 2024"},
        // the same seed draws the same numbers; another seed others
        GlobalCase{"var a, b, c, d, e: Integer;\n"
                   "begin RandSeed := 42; a := Random(1000000); b := Random(1000000);\n"
                   "  RandSeed := 42; c := Random(1000000); d := Random(1000000);\n"
                   "  RandSeed := 43; e := Random(1000000);\n"
                   "  Write(a = c, ' ', b = d, ' ', a = b, ' ', (a <> e) or (b <> Random(1000000)), ' ', RandSeed); end.",
                   "TRUE TRUE FALSE TRUE 43"},
        // a script's own variable of the same name hides the host's
        GlobalCase{"var DecimalSeparator: string;\nbegin DecimalSeparator := 'x'; Write(FloatToStr(1.5), DecimalSeparator); end.",
                   "1.5x"}));

TEST(HostGlobals, ConstantsStayReadOnly)
{
    const ScriptRun r = runScript("begin sLineBreak := 'x'; end.");
    EXPECT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, "Left side cannot be assigned to");
}

// A host function and a host property that take and return records: the
// script's values arrive in declaration order and come back as records
// whose fields and methods the script reaches.
TEST(HostRecords, HostFunctionsTakeAndReturnRecords)
{
    pascal::Engine engine;
    engine.addMethod(u"function Grown(const R: TRect; By: Integer): TRect", [](CallContext& c) {
        const pascal::RectFields f = pascal::rectFields(c.args[0]);
        const int64_t by = pascal::toInt(c.args[1]);
        return pascal::rectValue(f.left - by, f.top - by, f.right + by, f.bottom + by);
    });
    engine.addMethod(u"function Mirrored(const P: TPoint): TPoint", [](CallContext& c) {
        const pascal::PointFields p = pascal::pointFields(c.args[0]);
        return pascal::pointValue(p.y, p.x);
    });
    const ScriptRun r = runScript(engine,
                                  "var R, S: TRect; P: TPoint;\n"
                                  "begin\n"
                                  "  R := Rect(10, 20, 30, 40);\n"
                                  "  S := Grown(R, 5);\n"
                                  "  S.Left := 0;\n"
                                  "  P := Mirrored(Point(1, 2));\n"
                                  "  Write(S.Left, ' ', S.Top, ' ', S.Width, ' ', Grown(R, 1).Height, ' ', R.Left, ' ',\n"
                                  "        P.X, P.Y, ' ', Mirrored(S.BottomRight).X);\n"
                                  "end.");
    ASSERT_TRUE(r.compiled) << r.compileError << " at " << r.compilePos;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "0 15 35 22 10 21 45");

    const ScriptRun wrong = runScript(engine, "begin Grown(Point(1, 2), 1); end.");
    EXPECT_EQ(wrong.runtimeError, "A TRect value expected");
}

// A helper that fails reports the script's line, not one of the library's.
TEST(TypeHelpers, FailuresPointAtTheScriptLine)
{
    const ScriptRun r = runScript("var s: string; i: Integer;\nbegin\n  s := 'abc';\n\n  i := s.ToInteger;\nend.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeClass, "EConvertError");
    EXPECT_EQ(r.runtimeLine, 5);
}

} // namespace
