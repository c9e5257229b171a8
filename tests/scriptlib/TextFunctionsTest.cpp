#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextEncoding.h"
#include "script/lib/TextFunctions.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace scriptlib;

TEST(StrToMD5, HashesTheAsciiForm)
{
    struct Case { QString in; const char* out; };
    for (const Case& c : {Case{QString(), "D41D8CD98F00B204E9800998ECF8427E"},
                          Case{QStringLiteral("abc"), "900150983CD24FB0D6963F7D28E17F72"},
                          Case{QStringLiteral("пр"), "EA03FCB8C47822BCE772CF6C07D0EBBB"},
                          Case{QStringLiteral("aéb"), "0166D849F21A9D699D896EA2A79A375F"}}) {
        EXPECT_EQ(StrToMD5(c.in), QString::fromLatin1(c.out)) << c.in.toStdString();
    }
}

TEST(EncodeString, Base64OfTheCodePageWithLineBreaks)
{
    rtl::ansiCodePage() = rtl::AnsiCodePage::Windows1251;
    struct Case { QString in; QString out; };
    for (const Case& c : {Case{QString(), QString()}, Case{QStringLiteral("Man"), QStringLiteral("TWFu")},
                          Case{QStringLiteral("Да"), QStringLiteral("xOA=")},
                          Case{QString(57, QLatin1Char('a')), QStringLiteral("YWFh").repeated(19)},
                          Case{QString(58, QLatin1Char('a')), QStringLiteral("YWFh").repeated(19) + QStringLiteral("\r\nYQ==")}}) {
        EXPECT_EQ(EncodeString(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(DecodeString(c.out), c.in);
    }
    EXPECT_EQ(DecodeString(QStringLiteral("TW\r\nFu")), QStringLiteral("Man")) << "line breaks are skipped";
    rtl::ansiCodePage() = rtl::AnsiCodePage::Windows1252;
}

TEST(StrToCurrency, UsesTheGivenSeparators)
{
    struct Case { QString in; QChar dec; QChar thou; double out; };
    for (const Case& c : {Case{QStringLiteral("1,234.5678"), u'.', u',', 1234.5678},
                          Case{QStringLiteral("1.234,5"), u',', u'.', 1234.5},
                          Case{QStringLiteral("-0.12345"), u'.', u',', -0.1235},
                          Case{QStringLiteral(" 7 "), u'.', u',', 7}}) {
        EXPECT_DOUBLE_EQ(StrToCurrency(c.in, c.dec, c.thou), c.out) << c.in.toStdString();
    }
    for (const QString& bad : {QStringLiteral("abc"), QString(), QStringLiteral("1.2.3")})
        EXPECT_THROW(StrToCurrency(bad), rtl::EConvertError) << bad.toStdString();
}

TEST(NumberFunctions, PowersAndColours)
{
    EXPECT_DOUBLE_EQ(Power(2, 0.5), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(Power(10, -2), 0.01);
    struct Case { double base; int exp; double out; };
    for (const Case& c : {Case{2, 10, 1024}, Case{2, -2, 0.25}, Case{-3, 3, -27}, Case{5, 0, 1}, Case{0, 0, 1}})
        EXPECT_DOUBLE_EQ(IntPower(c.base, c.exp), c.out) << c.base << "^" << c.exp;
    EXPECT_TRUE(std::isinf(IntPower(0, -1)));
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(RGB(255, 255, 255), 0xFFFFFF);
}

TEST(IncMonth, TakesTheMonthCountRoundedAndCutsTheDay)
{
    const rtl::TDateTime jan31 = rtl::EncodeDateTime(2024, 1, 31, 10, 30, 0, 0);
    struct Case { double months; int y, m, d; };
    for (const Case& c : {Case{1, 2024, 2, 29}, Case{1.4, 2024, 2, 29}, Case{2.5, 2024, 3, 31}, Case{3.5, 2024, 5, 31},
                          Case{-2, 2023, 11, 30}, Case{0, 2024, 1, 31}}) {
        const rtl::TDateTime moved = IncMonth(jan31, c.months);
        int y, m, d;
        rtl::DecodeDate(moved, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.months;
        EXPECT_NEAR(moved - std::floor(moved), 10.5 / 24, 1e-9) << "the time of day is kept";
    }
    EXPECT_THROW(IncMonth(jan31, NAN), rtl::EConvertError);
    EXPECT_THROW(IncMonth(jan31, 1e12), rtl::EConvertError);
}
