#include "controls/CurrencyText.h"
#include "platform/rtl/FormatSettings.h"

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

// The process-wide number settings of an English locale for the length of a test.
class CurrencyText : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = rtl::formatSettings();
        rtl::formatSettings() = rtl::FormatSettings::invariant();
    }
    void TearDown() override { rtl::formatSettings() = saved_; }

private:
    rtl::FormatSettings saved_;
};

TEST_F(CurrencyText, NumberTexts)
{
    EXPECT_EQ(numberFromText("1234.5"), 1234.5);
    EXPECT_FALSE(numberFromText("-"));
    EXPECT_FALSE(numberFromText(""));
    EXPECT_FALSE(numberFromText("1,234.5"));
    EXPECT_EQ(generalNumberText(1234.5, ','), "1234,5");
    EXPECT_EQ(generalNumberText(0.1 + 0.2, '.'), "0.3");
    rtl::formatSettings().DecimalSeparator = u',';
    EXPECT_EQ(numberFromText("2,5"), 2.5);
    EXPECT_FALSE(numberFromText("2.5"));
}

TEST_F(CurrencyText, FormatsWithPrefixSuffixAndGrouping)
{
    EXPECT_EQ(formatCurrency(1234.5, dollars()), "$1,234.50 USD");
    EXPECT_EQ(formatCurrency(-1234567.891, dollars()), "$-1,234,567.89 USD");
    EXPECT_EQ(formatCurrency(-0.001, dollars()), "$0.00 USD");
    CurrencyFormat plain;
    plain.accuracy = 0;
    EXPECT_EQ(formatCurrency(999.5, plain), "1000");
    plain.accuracy = 3;
    rtl::formatSettings().DecimalSeparator = u',';
    rtl::formatSettings().ThousandSeparator = u' ';
    EXPECT_EQ(formatCurrency(1.5, plain), "1,500");
    EXPECT_EQ(formatCurrency(1234.5, dollars()), "$1 234,50 USD");
}

TEST_F(CurrencyText, PlainNumberExtraction)
{
    struct Case { const char* text; bool separatorPresent; bool minusForbidden; const char* plain; };
    for (const Case& c : {Case{"$1,234.50 USD", false, false, "1234.50"}, Case{"$ USD", false, false, "0"},
                          Case{".5", false, false, "0.5"}, Case{"1.2.3", false, false, "1.23"},
                          Case{"-12", false, false, "-12"}, Case{"-12", false, true, "12"},
                          Case{"1-2", false, false, "12"}, Case{"1.5", true, false, "15"},
                          Case{"abc", false, false, ""}})
        EXPECT_EQ(plainNumber(c.text, dollars(), c.separatorPresent, c.minusForbidden), c.plain) << c.text;
}

TEST_F(CurrencyText, KeyFilter)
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

TEST_F(CurrencyText, Paste)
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
