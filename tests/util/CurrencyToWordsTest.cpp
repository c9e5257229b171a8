#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "rtl/RtlTestText.h"
#include "util/uCurrencyToWords.h"

namespace {

struct WordsCase {
    double value;
    const char16_t* currency;
    int qDec;
    bool fraction;
    const char* expected;
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.value << " " << u8(c.currency) << " " << c.qDec; }

class EnglishWords : public testing::TestWithParam<WordsCase> {};
class RussianWords : public testing::TestWithParam<WordsCase> {};

TEST_P(EnglishWords, Reads)
{
    const WordsCase& c = GetParam();
    EXPECT_EQ(u8(util::ToWords(c.value, c.currency, c.qDec, c.fraction)), c.expected);
}

TEST_P(RussianWords, Reads)
{
    const WordsCase& c = GetParam();
    EXPECT_EQ(u8(util::ToWordsRu(c.value, c.currency, c.qDec, c.fraction)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, EnglishWords,
    testing::Values(
        WordsCase{1234.56, u"usd", 2, false, "One thousand two hundred thirty four dollars and 56 cents"},
        // The unit form follows the last digits, in English too.
        WordsCase{21, u"usd", 2, false, "Twenty one dollar and 00 cents"},
        WordsCase{0, u"usd", 2, false, "Null dollars and 00 cents"},
        WordsCase{5, u"usd", 2, true, "Five dollars and 00/100 cents"},
        WordsCase{5, u"eur", 2, false, "Five and 00"},
        WordsCase{5, u"USD", 2, false, "Five dollars and 00 cents"},
        // Decimals round, the whole part is cut: the unit follows the rounded amount.
        WordsCase{1.999, u"usd", 2, false, "One dollars and 00 cents"},
        WordsCase{1000000, u"usd", 2, false, "One million dollars and 00 cents"},
        WordsCase{3.01, u"usd", 2, false, "Three dollars and 01 cent"},
        WordsCase{12.5, u"rub", 3, true, "Twelve rubles and 500/1000 kopek"},
        WordsCase{7.000001, u"usd", 6, true, "Seven dollars and 000001/1000000 cent"},
        WordsCase{10.25, u"usd", 0, false, "Ten dollars"},
        WordsCase{10.25, u"usd", 7, false, "Ten dollars"},
        WordsCase{13, u"usd", 2, false, "Thirteen dollars and 00 cents"},
        WordsCase{11, u"usd", 2, false, "Eleven dollars and 00 cents"},
        WordsCase{14.5, u"usd", 2, false, "Fourteen dollars and 50 cents"},
        WordsCase{90818, u"usd", 2, false, "Ninety thousand eight hundred eighteen dollars and 00 cents"},
        WordsCase{1000000000, u"usd", 2, false, "One milliard dollars and 00 cents"},
        WordsCase{999999999999, u"usd", 2, false,
                  "Nine hundred ninety nine milliard nine hundred ninety nine million nine hundred ninety nine "
                  "thousand nine hundred ninety nine dollars and 00 cents"}));

INSTANTIATE_TEST_SUITE_P(
    Amounts, RussianWords,
    testing::Values(
        WordsCase{1234.56, u"rub", 2, false, "Одна тысяча двести тридцать четыре рубля и 56 коп."},
        WordsCase{0, u"rub", 2, false, "Ноль рублей и 00 коп."},
        WordsCase{2000000, u"rub", 2, false, "Два миллиона рублей и 00 коп."},
        WordsCase{1, u"rub", 2, false, "Один рубль и 00 коп."},
        WordsCase{11, u"rub", 2, false, "Одиннадцать рублей и 00 коп."},
        WordsCase{12, u"rub", 2, false, "Двенадцать рублей и 00 коп."},
        WordsCase{14, u"rub", 2, false, "Четырнадцать рублей и 00 коп."},
        WordsCase{111, u"rub", 2, false, "Сто одиннадцать рублей и 00 коп."},
        WordsCase{2000, u"rub", 2, false, "Две тысячи рублей и 00 коп."},
        WordsCase{3000, u"rub", 2, false, "Три тысячи рублей и 00 коп."},
        WordsCase{5000, u"rub", 2, false, "Пять тысяч рублей и 00 коп."},
        WordsCase{11000, u"rub", 2, false, "Одиннадцать тысяч рублей и 00 коп."},
        WordsCase{21000, u"rub", 2, false, "Двадцать одна тысяча рублей и 00 коп."},
        WordsCase{341000000, u"rub", 2, false, "Триста сорок один миллион рублей и 00 коп."},
        WordsCase{15000000, u"rub", 2, false, "Пятнадцать миллионов рублей и 00 коп."},
        WordsCase{3000000000, u"rub", 2, false, "Три миллиарда рублей и 00 коп."},
        WordsCase{567890, u"rub", 2, false, "Пятьсот шестьдесят семь тысяч восемьсот девяносто рублей и 00 коп."},
        WordsCase{1.01, u"usd", 2, false, "Один доллар и 01 цент"},
        WordsCase{3.5, u"usd", 2, false, "Три доллара и 50 центов"},
        WordsCase{25, u"usd", 2, false, "Двадцать пять долларов и 00 центов"},
        WordsCase{5, u"usd", 3, true, "Пять долларов и 000/1000 центов"},
        WordsCase{5, u"eur", 2, false, "Пять и 00"}));

TEST(CurrencyToWords, NegativeOrTooLargeAmountsRaiseTheConversionError)
{
    try {
        util::ToWords(-5);
        FAIL() << "no error for a negative amount";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(u8(e.message()), "Ошибка преобразования строки в число:\r -5в позиции 2.");
    }
    EXPECT_THROW(util::ToWordsRu(-0.5), rtl::EConvertError);
    EXPECT_THROW(util::ToWords(1e12), rtl::EConvertError);
    EXPECT_THROW(util::ToWordsRu(1e300), rtl::EConvertError);
    EXPECT_THROW(util::ToWords(std::nan("")), rtl::EConvertError);
    EXPECT_THROW(util::ToWords(INFINITY), rtl::EConvertError);
}

} // namespace
