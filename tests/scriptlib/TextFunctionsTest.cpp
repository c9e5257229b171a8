#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextEncoding.h"
#include "script/lib/TextFunctions.h"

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

TEST(NumberFunctions, Colours)
{
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(RGB(255, 255, 255), 0xFFFFFF);
}

