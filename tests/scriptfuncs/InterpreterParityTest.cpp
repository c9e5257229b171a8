// The application's engine answers as the interpreter alone (the engine
// zentra-pascal runs) does: each runtime function has one registration, with
// all its overloads, whichever engine a script runs in.
#include "ScriptFixture.h"

#include "platform/pascal/Engine.h"

namespace {

using InterpreterParity = scriptfuncs::ScriptFixture;

struct Case {
    const char* statements;
    const char* expected;
};

const char* const kDeclarations = "type TItem = class N: Integer; destructor Destroy; override; end;\n"
                                  "destructor TItem.Destroy; begin Write('-', N); inherited; end;\n"
                                  "var y: Word; c: Currency; s: TStringList; item: TItem;";

const Case kCases[] = {
    // both overloads of WeekOfTheYear, the second with its var year
    {"Write(WeekOfTheYear(EncodeDate(2021, 1, 3), y), ' ', y)", "53 2020"},
    {"Write(WeekOfTheYear(EncodeDate(2021, 1, 4)))", "1"},
    // IntToHex of Integer and Int64 values
    {"Write(IntToHex(-1, 2), ' ', IntToHex(255, 4))", "FFFFFFFF 00FF"},
    {"Write(IntToHex(Int64(-2), 16), ' ', IntToHex(High(Int64), 1))", "FFFFFFFFFFFFFFFE 7FFFFFFFFFFFFFFF"},
    {"Write(IntToHex($123456789A, 2))", "123456789A"},
    {"Write(ExtractFilePath('C:\\dir\\name.ext'), '|', ExtractFileDir('/a/b/c.txt'), '|', "
     "ExtractFileName('/a/b/c.txt'), '|', ExtractFileExt('x.tar.gz'), '|', ChangeFileExt('a.b.txt', '.pas'))",
     "C:\\dir\\|/a/b|c.txt|.gz|a.b.pas"},
    {"Write(PosEx('b', 'abcb', 3), PosEx('b', 'abcb'), PosEx('z', 'abcb'))", "420"},
    {"Write(ReplaceStr('a-b-A-a', 'a', 'x'), ' ', Length(SplitString('a,b;;c', ',;')))", "x-b-A-x 4"},
    {"Write(Power(2, 10):0:0, ' ', Power(2, 0.5):0:6, ' ', Power(10, -2):0:2)", "1024 1.414214 0.01"},
    {"Write(IntPower(2, -2):0:2, ' ', IntPower(-3, 3):0:0, ' ', IntPower(0, 0):0:0)", "0.25 -27 1"},
    // a month count that comes as a real is rounded, a half to even; the day is cut to the month's end
    {"Write(FormatDateTime('yyyy-mm-dd hh:nn', IncMonth(EncodeDate(2024, 1, 31) + EncodeTime(10, 30, 0, 0), 1.4)))",
     "2024-02-29 10:30"},
    {"Write(FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2024, 1, 31), 2.5)), ' ', "
     "FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2024, 1, 31), 3.5)), ' ', "
     "FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2024, 1, 31), -2)))",
     "2024-03-31 2024-05-31 2023-11-30"},
    {"try IncMonth(Now, 1e12) except on E: Exception do Write(E.ClassName) end", "EConvertError"},
    {"Write(DaysBetween(EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 10)), ' ', "
     "HoursBetween(EncodeDate(2020, 1, 2), EncodeDate(2020, 1, 1) + EncodeTime(1, 30, 0, 0)), ' ', "
     "MilliSecondsBetween(EncodeTime(0, 0, 1, 0), EncodeTime(0, 0, 1, 250)))",
     "9 22 250"},
    // Currency arithmetic rounds to the nearest count, a half to even, and an overflow is an error
    {"c := 0.0003; c := c * 0.5; Write(CurrToStr(c))", "0.0002"},
    {"c := 900000000000000; try c := c * 20 except on E: Exception do Write(E.ClassName) end", "EInvalidOp"},
    // a string list made to own its objects frees them with their lines and with itself
    {"s := TStringList.Create(True); item := TItem.Create; item.N := 1; s.AddObject('a', item);"
     "item := TItem.Create; item.N := 2; s.AddObject('b', item); s.Delete(0); Write('|'); s.Free",
     "-1|-2"},
};

// What the program writes when the interpreter runs it alone.
QString runAlone(const QString& program)
{
    pascal::Engine engine;
    QString written;
    engine.output = [&](const std::u16string& s) { written += QString::fromStdU16String(s); };
    engine.lines() = program.toStdU16String();
    if (!engine.compile())
        return QStringLiteral("compile error: ") + QString::fromStdString(engine.errorMsg());
    try {
        engine.execute();
    } catch (const pascal::RuntimeError& e) {
        return written + QStringLiteral("runtime error: ") + QString::fromUtf8(e.what());
    }
    return written;
}

TEST_F(InterpreterParity, SameAnswersInBothEngines)
{
    const QString declarations = QString::fromLatin1(kDeclarations);
    for (const Case& c : kCases) {
        const QString statements = QString::fromUtf8(c.statements);
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(run(statements, declarations), expected) << c.statements;
        EXPECT_EQ(runAlone(declarations + QStringLiteral("\nbegin\n") + statements + QStringLiteral("\nend.")), expected)
            << c.statements;
    }
}

} // namespace
