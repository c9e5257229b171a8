#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "rtl/RtlTestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace rtl;

namespace {

const FormatSettings english = FormatSettings::invariant();

FormatSettings german()
{
    FormatSettings fs;
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    fs.CurrencyString = u"€";
    fs.CurrencyFormat = 3;
    fs.NegCurrFormat = 8;
    return fs;
}

} // namespace

TEST(FloatToStr, FifteenSignificantDigitsInTheShortestForm)
{
    struct Case { double value; const char* expected; };
    const Case cases[] = {
        {0, "0"},
        {100, "100"},
        {-0.1, "-0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.000001, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {-1.5e-100, "-1.5E-100"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(FloatToStr(c.value, english)), c.expected) << c.value;
    EXPECT_EQ(u8(FloatToStr(-1234.5, german())), "-1234,5");
}

TEST(FloatToStrF, EachFormat)
{
    struct Case { double value; TFloatFormat format; int precision, digits; const char* expected; };
    const Case cases[] = {
        {1234.5678, ffFixed, 15, 2, "1234.57"},
        {1234.5678, ffFixed, 5, 2, "1234.60"},
        {1234.5678, ffFixed, 3, 2, "1.23E3"},
        {-0.001, ffFixed, 15, 2, "0.00"},
        {0.5, ffFixed, 15, 0, "1"},
        {1234.5678, ffNumber, 15, 2, "1,234.57"},
        {-1234567.0, ffNumber, 15, 0, "-1,234,567"},
        {1234.5678, ffExponent, 6, 2, "1.23457E+03"},
        {1e-10, ffExponent, 4, 0, "1.000E-10"},
        {123, ffExponent, 4, 4, "1.230E+0002"},
        {0, ffExponent, 3, 2, "0.00E+00"},
        {1234.5678, ffGeneral, 6, 0, "1234.57"},
        {1234.5678, ffGeneral, 3, 0, "1.23E3"},
        {1234.5678, ffGeneral, 3, 2, "1.23E03"},
        {1234.5678, ffCurrency, 15, 2, "$1,234.57"},
        {-1234.5678, ffCurrency, 15, 2, "($1,234.57)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(FloatToStrF(c.value, c.format, c.precision, c.digits, english)), c.expected)
            << c.value << " format " << c.format << " " << c.precision << "," << c.digits;
}

TEST(FloatToStrF, CurrencyLayoutsFollowTheSettings)
{
    FormatSettings fs = german();
    EXPECT_EQ(u8(FloatToStrF(1234.5, ffCurrency, 15, 2, fs)), "1.234,50 €");
    EXPECT_EQ(u8(FloatToStrF(-5, ffCurrency, 15, 2, fs)), "-5,00 €");
    const char* negativeLayouts[] = {"(€5)", "-€5", "€-5", "€5-", "(5€)", "-5€", "5-€", "5€-",
                                     "-5 €", "-€ 5", "5 €-", "€ 5-", "€ -5", "5- €", "(€ 5)", "(5 €)"};
    for (int layout = 0; layout < 16; ++layout) {
        fs.NegCurrFormat = layout;
        EXPECT_EQ(u8(FloatToStrF(-5, ffCurrency, 15, 0, fs)), negativeLayouts[layout]) << layout;
    }
}

TEST(CurrToStr, KeepsFourDecimals)
{
    EXPECT_EQ(u8(CurrToStr(1234.5, english)), "1234.5");
    EXPECT_EQ(u8(CurrToStr(0.12346, english)), "0.1235");
    EXPECT_EQ(u8(CurrToStr(-20, english)), "-20");
    EXPECT_EQ(u8(CurrToStr(922337203685477.0, english)), "922337203685477");
}

// A Currency's digits are exact at both ends of its range, where a double
// keeps only 15 of them; halves round away from zero on the decimal digits.
TEST(CurrencyAmount, ExactDigitsInEveryConversion)
{
    const std::int64_t top = std::numeric_limits<std::int64_t>::max(), bottom = std::numeric_limits<std::int64_t>::min();
    struct Case { std::int64_t scaled; const char *currToStr, *fixed2, *number4, *general, *formatFloat; };
    const Case cases[] = {
        {top, "922337203685477.5807", "922337203685477.58", "922,337,203,685,477.5807", "922337203685477.5807",
         "922337203685477.5807"},
        {bottom, "-922337203685477.5808", "-922337203685477.58", "-922,337,203,685,477.5808", "-922337203685477.5808",
         "-922337203685477.5808"},
        {1250, "0.125", "0.13", "0.1250", "0.125", "0.1250"},
        {-1250, "-0.125", "-0.13", "-0.1250", "-0.125", "-0.1250"},
        {-49, "-0.0049", "0.00", "-0.0049", "-0.0049", "-0.0049"},
        {99999995, "9999.9995", "10000.00", "9,999.9995", "9999.9995", "9999.9995"},
        {0, "0", "0.00", "0.0000", "0", "0.0000"},
    };
    for (const Case& c : cases) {
        const Currency v{c.scaled};
        EXPECT_EQ(u8(CurrToStr(v, english)), c.currToStr) << c.scaled;
        EXPECT_EQ(u8(FloatToStrF(v, ffFixed, 19, 2, english)), c.fixed2) << c.scaled;
        EXPECT_EQ(u8(FloatToStrF(v, ffNumber, 19, 4, english)), c.number4) << c.scaled;
        EXPECT_EQ(u8(FloatToStrF(v, ffGeneral, 19, 0, english)), c.general) << c.scaled;
        EXPECT_EQ(u8(FormatFloat(u"0.0000", v, english)), c.formatFloat) << c.scaled;
    }
    // the sections and the thousands of FormatFloat work on the exact digits too
    EXPECT_EQ(u8(FormatFloat(u"#,##0.00;(#,##0.00);zero", Currency{-top}, english)), "(922,337,203,685,477.58)");
    EXPECT_EQ(u8(FormatFloat(u"0.00;-0.00;zero", Currency{-49}, english)), "zero");
    EXPECT_EQ(u8(CurrToStrF(Currency{top}, ffCurrency, 2, english)), "$922,337,203,685,477.58");
}

TEST(FormatFloat, PlaceholdersSeparatorsAndSections)
{
    struct Case { const char* format; double value; const char* expected; };
    const Case cases[] = {
        {"0.00", 1.005, "1.01"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 2.675, "2.68"},
        {"0.000", -1.2345, "-1.235"},
        {"0.00", -0.001, "0.00"},
        {"0", -0.1, "0"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999.5, "1,000"},
        {"0,0", 1234567, "1,234,567"},
        {"#,###", 1234567, "1,234,567"},
        {"#.###,0", 1234.5, "1,234.5000"},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1.5"},
        {"#", 0, ""},
        {"#.##", 0.5, ".5"},
        {"000-000", 123456, "123-456"},
        {"000-000", 12, "000-012"},
        {"#0#", 5, "05"},
        {"x0x0x", 123, "x12x3x"},
        {"0%", 12, "12%"},
        {"\"$\"#,##0.00", 1234.5, "$1,234.50"},
        {"'abc'0", 1, "abc1"},
        {"'a;b'0;'neg'0", -2, "neg2"},
        {"", 1.5, "1.5"},
        {"0.0", 1e20, "1E20"},
        {"#,##0.00;(#,##0.00);Zero", -1234.5, "(1,234.50)"},
        {"#,##0.00;(#,##0.00);Zero", 0, "Zero"},
        {"#,##0.00;(#,##0.00);Zero", 0.001, "Zero"},
        {"#,##0.00;;Zero", -5, "-5.00"},
        {"0.00;-0.00", 0, "0.00"},
        {"0.0;", -1, "-1.0"},
        {";;", 0, "0"},
        {"abc", 5, "abc"},
        {".00", 1.5, "1.50"},
        {"00.00", -1.5, "-01.50"},
        {"##0.0E+0", 12345, "123.5E+2"},
        {"0.00E+00", -0.000123, "-1.23E-04"},
        {"0.0000000000000000000", 1.0 / 3, "0.3333333333333330000"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"00.0E+0", 12345, "12.3E+3"},
        {"0.0E-00", 0.000123, "1.2E-04"},
        {"0.0E-00", 123, "1.2E02"},
        {"0.0e+0", 0, "0.0e+0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(FormatFloat(u16(c.format), c.value, english)), c.expected) << c.format << " " << c.value;
    EXPECT_EQ(u8(FormatFloat(u"#,##0.00", -1234.5, german())), "-1.234,50");
}

TEST(StrToInt, DecimalAndHexadecimalWithinTheIntegerRange)
{
    struct Case { const char* text; int expected; };
    const Case good[] = {{"-12", -12}, {"+7", 7}, {" 42", 42}, {"$1F", 31}, {"0x1f", 31}, {"X10", 16},
                         {"$FFFFFFFF", -1}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const Case& c : good)
        EXPECT_EQ(StrToInt(u16(c.text)), c.expected) << c.text;
    for (const char* bad : {"", " ", "-", "12x", "12 ", "1.0", "2147483648", "$100000000", "0x"}) {
        int value = 99;
        EXPECT_FALSE(TryStrToInt(u16(bad), value)) << bad;
        EXPECT_EQ(value, 99);
        EXPECT_EQ(StrToIntDef(u16(bad), -1), -1);
    }
    EXPECT_EQ(StrToInt64(u"-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_EQ(StrToInt64(u"3000000000"), 3000000000LL);
    EXPECT_THROW(StrToInt64(u"9223372036854775808"), EConvertError);
    try {
        StrToInt(u"12x");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(u8(e.message()), "'12x' is not a valid integer value");
        EXPECT_STREQ(e.className(), "EConvertError");
    }
}

TEST(StrToFloat, HonoursTheDecimalSeparator)
{
    struct Case { const char* text; double expected; };
    const Case good[] = {{" 1.5e3 ", 1500}, {".5", 0.5}, {"5.", 5}, {"-1E-2", -0.01}, {"+2.25", 2.25}};
    for (const Case& c : good)
        EXPECT_DOUBLE_EQ(StrToFloat(u16(c.text), english), c.expected) << c.text;
    for (const char* bad : {"", "e5", "1e", "1,000.5", "1.2.3", "1e400", "--1", "1 2"})
        EXPECT_THROW(StrToFloat(u16(bad), english), EConvertError) << bad;

    FormatSettings fs = german();
    EXPECT_DOUBLE_EQ(StrToFloat(u"1,5", fs), 1.5);
    EXPECT_EQ(StrToFloatDef(u"1.5", -1, fs), -1);
    try {
        StrToFloat(u"abc", english);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(u8(e.message()), "'abc' is not a valid floating point value");
    }
    EXPECT_DOUBLE_EQ(StrToCurr(u"1.23456", english), 1.2346);
}

TEST(FloatText, RoundTripsThroughStrToFloat)
{
    for (double value : {0.1, -123.456, 1e-7, 6.02214076e23, 1.0 / 7})
        EXPECT_NEAR(StrToFloat(FloatToStr(value, german()), german()), value, std::fabs(value) * 1e-14) << value;
}

TEST(BoolText, BothWays)
{
    EXPECT_EQ(u8(BoolToStr(true)), "-1");
    EXPECT_EQ(u8(BoolToStr(false)), "0");
    EXPECT_EQ(u8(BoolToStr(true, true)), "True");
    EXPECT_EQ(u8(BoolToStr(false, true)), "False");
    for (const char* yes : {"true", "TRUE", "-1", "2", "0.5"})
        EXPECT_TRUE(StrToBool(u16(yes))) << yes;
    for (const char* no : {"False", "0", "0.0"})
        EXPECT_FALSE(StrToBool(u16(no))) << no;
    EXPECT_TRUE(StrToBoolDef(u"yes", true));
    try {
        StrToBool(u"yes");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(u8(e.message()), "'yes' is not a valid boolean value");
    }
}
