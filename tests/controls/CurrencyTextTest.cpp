#include "controls/CurrencyText.h"
#include "controls/NumberFormat.h"

#include <gtest/gtest.h>

using namespace zentra::controls;

namespace {
CurrencyFormat dollars()
{
    CurrencyFormat format;
    format.prefix = "$";
    format.suffix = " USD";
    format.accuracy = 2;
    format.thousandSeparator = true;
    return format;
}
} // namespace

TEST(NumberFormat, GeneralFloatText)
{
    struct Case { double value; const char* text; };
    for (const Case& c : {Case{1234.5, "1234.5"}, Case{0, "0"}, Case{-0.25, "-0.25"}, Case{1e20, "1E20"},
                          Case{1.5e-7, "1.5E-7"}, Case{0.0001, "0.0001"}, Case{123456789012345.0, "123456789012345"},
                          Case{0.1 + 0.2, "0.3"}, Case{1.0 / 3, "0.333333333333333"}})
        EXPECT_EQ(generalFloat(c.value, '.'), c.text) << c.text;
    EXPECT_EQ(generalFloat(2.5, ','), "2,5");
}

TEST(NumberFormat, TextToFloat)
{
    EXPECT_EQ(textToFloat("1234.5", '.'), 1234.5);
    EXPECT_EQ(textToFloat(" 2,5 ", ','), 2.5);
    EXPECT_FALSE(textToFloat("2.5", ','));
    EXPECT_FALSE(textToFloat("-", '.'));
    EXPECT_FALSE(textToFloat("", '.'));
    EXPECT_FALSE(textToFloat("1,234.5", '.'));
}

TEST(CurrencyText, FormatsWithPrefixSuffixAndGrouping)
{
    EXPECT_EQ(formatCurrency(1234.5, dollars()), "$1,234.50 USD");
    EXPECT_EQ(formatCurrency(-1234567.891, dollars()), "$-1,234,567.89 USD");
    EXPECT_EQ(formatCurrency(-0.001, dollars()), "$0.00 USD");
    CurrencyFormat plain;
    plain.accuracy = 0;
    EXPECT_EQ(formatCurrency(999.5, plain), "1000");
    plain.accuracy = 3;
    plain.decimalSeparator = ',';
    EXPECT_EQ(formatCurrency(1.5, plain), "1,500");
}

TEST(CurrencyText, PlainNumberExtraction)
{
    struct Case { const char* text; bool separatorPresent; bool minusForbidden; const char* plain; };
    for (const Case& c : {Case{"$1,234.50 USD", false, false, "1234.50"}, Case{"$ USD", false, false, "0"},
                          Case{".5", false, false, "0.5"}, Case{"1.2.3", false, false, "1.23"},
                          Case{"-12", false, false, "-12"}, Case{"-12", false, true, "12"},
                          Case{"1-2", false, false, "12"}, Case{"1.5", true, false, "15"},
                          Case{"abc", false, false, ""}})
        EXPECT_EQ(plainNumber(c.text, dollars(), c.separatorPresent, c.minusForbidden), c.plain) << c.text;
}

TEST(CurrencyText, KeyFilter)
{
    struct Case { char key; const char* text; int caret; QChar separator; std::optional<QChar> result; };
    const Case cases[] = {
        {'5', "12", 2, '.', QChar('5')},
        {',', "12", 2, '.', QChar('.')},        // either separator key types the edit's own
        {'.', "12", 2, ',', QChar(',')},
        {'.', "1.2", 1, '.', std::nullopt},     // a second separator is refused
        {'-', "12", 0, '.', QChar('-')},
        {'-', "12", 1, '.', std::nullopt},      // minus only at the start
        {'-', "-12", 0, '.', std::nullopt},     // and only once
        {'a', "", 0, '.', std::nullopt},
        {'\x01', "12", 0, '.', std::nullopt},   // Ctrl+A
        {'\x18', "12", 0, '.', std::nullopt},   // Ctrl+X
        {'\x16', "12", 0, '.', QChar(0x16)},    // Ctrl+V
        {'\x08', "12", 2, '.', QChar(0x08)},    // Backspace
    };
    for (const Case& c : cases)
        EXPECT_EQ(filterNumberKey(QChar(c.key), c.text, c.caret, c.separator), c.result) << int(c.key);
}

TEST(CurrencyText, Paste)
{
    CurrencyFormat comma;
    comma.decimalSeparator = ',';
    struct Case { const char* text; int start; int length; const char* clip; const CurrencyFormat* format;
                  const char* result; int caret; };
    const CurrencyFormat point;
    const Case cases[] = {
        {"", 0, 0, "1.234,5", &comma, "1,2345", 6},
        {"12", 2, 0, "3,5", &point, "123.5", 5},
        {"1.5", 3, 0, "2.5", &point, "1.525", 5},     // a separator is already there
        {"15", 1, 0, "-3", &point, "135", 2},          // a minus in the middle is dropped
        {"-15", 0, 0, "-3", &point, "-315", 2},        // a pasted sign replaces the old one
        {"99", 0, 2, ".5", &point, "0.5", 3},          // a leading separator gets a zero
        {"12", 0, 0, "x", &point, "12", 0},            // nothing numeric: nothing inserted
    };
    for (const Case& c : cases) {
        const auto result = pasteNumber(c.text, c.start, c.length, QString(c.clip), *c.format);
        ASSERT_TRUE(result) << c.clip;
        EXPECT_EQ(result->text, c.result) << c.text << " + " << c.clip;
        EXPECT_EQ(result->caret, c.caret) << c.text << " + " << c.clip;
    }
    EXPECT_FALSE(pasteNumber("12", 0, 0, std::nullopt, point));
}
