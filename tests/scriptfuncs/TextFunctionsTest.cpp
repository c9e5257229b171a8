// Text, number, date, encoding and cipher functions as scripts call them.
#include "ScriptFixture.h"

namespace {

using TextFunctions = scriptfuncs::ScriptFixture;

struct Case {
    const char* expression; // written with Write
    const char* expected;
};

const Case kCases[] = {
    {"ReplaceStr('a-b-A-a', 'a', 'x')", "x-b-A-x"},
    {"PosEx('b', 'abcb', 3)", "4"},
    {"PosEx('b', 'abcb')", "2"},
    {"PosEx('z', 'abcb')", "0"},
    {"IntToHex(255, 4)", "00FF"},
    {"IntToHex(-1, 2)", "FFFFFFFF"},
    {"Power(2, 10)", "1024"},
    {"IntPower(2, -2)", "0.25"},
    {"RGB(1, 2, 3)", "197121"},
    {"HTTPEncode('a b&c')", "a+b%26c"},
    {"StrToMD5('abc')", "900150983CD24FB0D6963F7D28E17F72"},
    {"StrToMD5('\u00e9') = StrToMD5('?')", "TRUE"},
    {"DecodeString(EncodeString('Hello, world'))", "Hello, world"},
    {"EncodeString('Hello')", "SGVsbG8="},
    {"StrToCurrency('1,234.5')", "1234.5"},
    {"StrToCurrency('1.234,25', ',', '.')", "1234.25"},
    {"Length(DecimalSeparator)", "1"},
    {"ToWords(1234.56)", "One thousand two hundred thirty four dollars and 56 cents"},
    {"ToWords(5, 'usd', 2, True)", "Five dollars and 00/100 cents"},
    {"ToWords(5, 'eur')", "Five and 00"},
    {"ToWordsRu(1234.56)", "\u041e\u0434\u043d\u0430 \u0442\u044b\u0441\u044f\u0447\u0430 \u0434\u0432\u0435\u0441\u0442\u0438 "
                           "\u0442\u0440\u0438\u0434\u0446\u0430\u0442\u044c \u0447\u0435\u0442\u044b\u0440\u0435 "
                           "\u0440\u0443\u0431\u043b\u044f \u0438 56 \u043a\u043e\u043f."},
    {"WeekOfTheYear(EncodeDate(2021, 1, 3))", "53"},
    {"WeekOfTheYear(EncodeDate(2021, 1, 4))", "1"},
    {"DaysBetween(EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 10))", "9"},
    {"WeeksBetween(EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 15))", "2"},
    {"MonthsBetween(EncodeDate(2020, 3, 1), EncodeDate(2020, 1, 1))", "1"},
    {"YearsBetween(EncodeDate(2021, 1, 1), EncodeDate(2020, 1, 1))", "1"},
    {"HoursBetween(EncodeDate(2020, 1, 2), EncodeDate(2020, 1, 1) + EncodeTime(1, 30, 0, 0))", "22"},
    {"MinutesBetween(EncodeTime(1, 0, 0, 0), EncodeTime(2, 30, 0, 0))", "90"},
    {"SecondsBetween(EncodeTime(0, 0, 1, 0), EncodeTime(0, 0, 3, 0))", "2"},
    {"MilliSecondsBetween(EncodeTime(0, 0, 1, 0), EncodeTime(0, 0, 1, 250))", "250"},
    {"FormatDateTime('yyyy-mm-dd hh:nn', IncMonth(EncodeDate(2021, 1, 31) + EncodeTime(10, 5, 0, 0), 1))",
     "2021-02-28 10:05"},
    {"FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2021, 3, 15), -14))", "2020-01-15"},
    {"FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', SQLDateTimeToDateTime('2021-03-04 05:06:07.089'))",
     "2021-03-04 05:06:07.089"},
    {"FormatDateTime('yyyy-mm-dd hh:nn', SQLDateTimeToDateTime('2021-03-04'))", "2021-03-04 00:00"},
    {"Calculator('2 + 3 * 4')", "14"},
    {"Calculator('ReplaceStr(''abc'', ''b'', ''-'')')", "a-c"},
    {"ObjectToInt(nil)", "0"},
    {"DecryptRC5(EncryptRC5('secret', 'key'), 'key') = 'secret' + #0#0#0#0#0#0", "TRUE"},
    {"EncryptRC5('secret', 'key') <> 'secret' + #0#0#0#0#0#0", "TRUE"},
    {"EncryptRC5('abc', '') = 'abc' + #0#0#0#0#0#0", "TRUE"},
    {"Length(DecryptRC5(EncryptRC5('secret', 'key'), 'key'))", "12"},
    // the runtime library's own forms where another compiler's library differs
    {"Length(SplitString('', ','))", "0"},
    {"Length(SplitString('a,b;;c', ',;'))", "4"},
    {"SplitString('a,b;;c', ',;')[3]", "c"},
    {"FormatDateTime('yyyy-mm-dd hh:nn', ISO8601ToDate('2024-07-04'))", "2024-07-04 00:00"},
    {"FormatDateTime('hh:nn:ss.zzz', ISO8601ToDate('2024-07-04T09:05:03.5Z'))", "09:05:03.500"},
    {"SoundexInt('')", "0"},
    {"WeekOfTheMonth(EncodeDate(2024, 12, 30))", "1"},
    {"FormatDateTime('yyyy-mm-dd', EndOfAWeek(2020, 53))", "2021-01-03"},
    {"IsLetter('\u00e9') and IsUpper('\u00c9') and IsDigit('\u0663') and not IsLetter('_')", "TRUE"},
    {"ToUpper('stra\u00dfe')", "STRA\u00dfE"},
};

TEST_F(TextFunctions, AnswerAsDeclared)
{
    for (const Case& c : kCases)
        EXPECT_EQ(run(QStringLiteral("Write(%1);").arg(QString::fromUtf8(c.expression))), QString::fromUtf8(c.expected))
            << c.expression;
}

TEST_F(TextFunctions, SplitStringKeepsEmptyPieces)
{
    EXPECT_EQ(run(QStringLiteral("a := SplitString('a,,b;c', ',;');\n"
                                 "for i := 0 to Length(a) - 1 do Write('[', a[i], ']');"),
                  QStringLiteral("var a: array of string; i: Integer;")),
              QStringLiteral("[a][][b][c]"));
}

TEST_F(TextFunctions, VarParametersAreWrittenBack)
{
    EXPECT_EQ(run(QStringLiteral("w := WeekOfTheYear2(EncodeDate(2021, 1, 3), y); Write(w, ' ', y);"),
                  QStringLiteral("var w, y: Word;")),
              QStringLiteral("53 2020"));
}

// Bad input reaches the script's own error handling as a conversion error.
TEST_F(TextFunctions, BadTextIsAScriptError)
{
    const char* const expressions[] = {
        "StrToCurrency('12abc')",
        "SQLDateTimeToDateTime('04.03.2021')",
        "SQLDateTimeToDateTime('2021-13-40')",
        "ToWords(-5)",
        "Calculator('2 +')",
    };
    for (const char* expression : expressions)
        EXPECT_EQ(run(QStringLiteral("try Write(%1); Write('no error'); except Write('caught'); end;")
                          .arg(QString::fromLatin1(expression))),
                  QStringLiteral("caught"))
            << expression;
}

} // namespace
