#include "util/uCurrencyToWords.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/StringFunctions.h"

namespace util {

namespace {

constexpr size_t WholeFieldWidth = 12;
constexpr int AmountFieldWidth = 15;
constexpr int LongestDecimals = 18;

struct UnitWords {
    std::u16string_view singular, twoToFour, plural, fractionSingular, fractionPlural;
};

// The four three-digit groups of the whole part, from the left.
enum class Group { Milliards, Millions, Thousands, Units };

struct Digits {
    int hundreds, tens, units;
};

using DigitWords = std::array<std::u16string_view, 10>;

constexpr DigitWords EnglishDigits = {u"", u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight", u"nine"};
constexpr DigitWords RussianDigits = {u"", u"один", u"два", u"три", u"четыре", u"пять", u"шесть", u"семь", u"восемь", u"девять"};

std::u16string englishGroup(Digits d, Group group)
{
    std::u16string s;
    if (d.hundreds > 0)
        s.append(EnglishDigits[d.hundreds]).append(u" hundred ");
    if (d.tens == 1) {
        static constexpr DigitWords teens = {u"ten ", u"eleven ", u"twelve ", u"thirteen ", u"", u"fifteen ", u"", u"", u"eighteen ", u""};
        if (teens[d.units].empty())
            s.append(EnglishDigits[d.units]).append(u"teen ");
        else
            s.append(teens[d.units]);
    } else {
        static constexpr DigitWords tens = {u"", u"", u"twenty ", u"thirty ", u"forty ", u"fifty ", u"", u"", u"eighty ", u""};
        if (d.tens >= 2 && tens[d.tens].empty())
            s.append(EnglishDigits[d.tens]).append(u"ty ");
        else
            s.append(tens[d.tens]);
        if (d.units > 0)
            s.append(EnglishDigits[d.units]).append(u" ");
    }
    static constexpr std::array<std::u16string_view, 4> names = {u"milliard", u"million", u"thousand", u""};
    s.append(names[int(group)]);
    return s + u" ";
}

std::u16string russianHundreds(int h)
{
    switch (h) {
    case 0: return u"";
    case 1: return u"сто ";
    case 2: return u"двести ";
    case 3: case 4: return std::u16string(RussianDigits[h]) + u"ста ";
    default: return std::u16string(RussianDigits[h]) + u"сот ";
    }
}

std::u16string russianTens(int t, int u)
{
    if (t == 1) {
        if (u == 0)
            return u"десять ";
        if (u == 2)
            return u"двенадцать ";
        std::u16string_view stem = RussianDigits[u];
        if (u >= 4)
            stem.remove_suffix(1);
        return std::u16string(stem) + u"надцать ";
    }
    switch (t) {
    case 0: return u"";
    case 2: case 3: return std::u16string(RussianDigits[t]) + u"дцать ";
    case 4: return u"сорок ";
    case 9: return u"девяносто ";
    default: return std::u16string(RussianDigits[t]) + u"десят ";
    }
}

std::u16string russianGroup(Digits d, Group group)
{
    std::u16string s = russianHundreds(d.hundreds) + russianTens(d.tens, d.units);
    // Teens take no units word; the units word itself is masculine.
    std::u16string unitsWord;
    if (d.tens != 1 && d.units > 0)
        unitsWord = std::u16string(RussianDigits[d.units]) + u" ";
    const bool manyForm = d.tens == 1 || d.units == 0 || d.units >= 5;
    switch (group) {
    case Group::Thousands:
        if (manyForm)
            s += unitsWord + u"тысяч";
        else if (d.units == 1)
            s += u"одна тысяча";
        else if (d.units == 2)
            s += u"две тысячи";
        else
            s += unitsWord + u"тысячи";
        break;
    case Group::Millions:
    case Group::Milliards:
        s += unitsWord + (group == Group::Millions ? u"миллион" : u"миллиард");
        if (manyForm)
            s += u"ов";
        else if (d.units >= 2)
            s += u"а";
        break;
    case Group::Units:
        s += unitsWord;
        break;
    }
    return s + u" ";
}

struct Language {
    std::u16string (*groupWords)(Digits, Group);
    std::u16string_view zero;
    std::u16string_view separator;
    // First letters that are written as capitals, and their capitals.
    std::u16string_view lowerInitials, upperInitials;
    UnitWords usd, rub;
};

const Language English = {englishGroup, u"null", u" and ", u"otfsen", u"OTFSEN",
                          {u" dollar", u" dollars", u" dollars", u" cent", u" cents"},
                          {u" ruble", u" rubles", u" rubles", u" kopek", u" kopek"}};
const Language Russian = {russianGroup, u"ноль", u" и ", u"одтчпшсвн", u"ОДТЧПШСВН",
                          {u" доллар", u" доллара", u" долларов", u" цент", u" центов"},
                          {u" рубль", u" рубля", u" рублей", u" коп.", u" коп."}};

UnitWords unitWordsOf(const Language& language, std::u16string_view currencyName)
{
    if (rtl::SameText(currencyName, u"usd"))
        return language.usd;
    if (rtl::SameText(currencyName, u"rub"))
        return language.rub;
    return {};
}

[[noreturn]] void conversionError(std::u16string_view text, size_t position)
{
    throw rtl::EConvertError(u"Ошибка преобразования строки в число:\r" + std::u16string(text) + u"в позиции " +
                             rtl::IntToStr(static_cast<long long>(position)) + u".");
}

// The whole part cut toward zero, as text; a negative amount keeps its sign
// so that reading the digits back fails on it.
std::u16string wholePartText(double value)
{
    if (!std::isfinite(value))
        return rtl::Format(u"%f", {value}, rtl::FormatSettings::invariant());
    std::u16string digits = rtl::Format(u"%.0f", {std::trunc(std::fabs(value))}, rtl::FormatSettings::invariant());
    return value < 0 ? u"-" + digits : digits;
}

// The whole part as four groups of three digits, right-aligned in a
// 12-character field; a sign or anything else but digits and the blanks
// of the alignment is an error.
std::array<Digits, 4> readGroups(std::u16string_view whole)
{
    if (whole.size() > WholeFieldWidth)
        conversionError(whole, WholeFieldWidth + 1);
    std::u16string field = std::u16string(WholeFieldWidth - whole.size(), u' ') + std::u16string(whole);
    std::array<Digits, 4> groups{};
    for (size_t g = 0; g < groups.size(); ++g) {
        std::u16string_view text = std::u16string_view(field).substr(3 * g, 3);
        std::array<int, 3> digit{};
        for (size_t i = 0; i < 3; ++i) {
            if (text[i] >= u'0' && text[i] <= u'9')
                digit[i] = text[i] - u'0';
            else if (text[i] != u' ')
                conversionError(text, i + 1);
        }
        groups[g] = {digit[0], digit[1], digit[2]};
    }
    return groups;
}

std::u16string wordsOfWhole(const Language& language, std::u16string_view wholeText)
{
    std::u16string words;
    std::array<Digits, 4> groups = readGroups(wholeText);
    for (size_t g = 0; g < groups.size(); ++g) {
        const Digits& d = groups[g];
        if (d.hundreds + d.tens + d.units > 0)
            words += language.groupWords(d, Group(g));
    }
    if (words.empty())
        words = language.zero;
    size_t initial = language.lowerInitials.find(words[0]);
    if (initial != std::u16string_view::npos)
        words[0] = language.upperInitials[initial];
    return rtl::Trim(words);
}

// Singular after a last digit 1, the two-to-four form after 2, 3 and 4,
// the plural otherwise and after any teen.
std::u16string_view unitFor(const UnitWords& units, std::u16string_view amountWhole)
{
    char16_t u = amountWhole.empty() ? u' ' : amountWhole.back();
    char16_t t = amountWhole.size() < 2 ? u' ' : amountWhole[amountWhole.size() - 2];
    if (t != u'1' && u == u'1')
        return units.singular;
    if (t != u'1' && u >= u'2' && u <= u'4')
        return units.twoToFour;
    return units.plural;
}

std::u16string amountToWords(const Language& language, double value, std::u16string_view currencyName, int qDec,
                             bool fraction)
{
    const std::u16string amount = rtl::Format(u"%*.*f", {AmountFieldWidth, std::clamp(qDec, 0, LongestDecimals), value},
                                              rtl::FormatSettings::invariant());
    const UnitWords units = unitWordsOf(language, currencyName);
    std::u16string result = wordsOfWhole(language, wholePartText(value));
    std::u16string_view amountWhole = std::u16string_view(amount).substr(0, amount.find(u'.'));
    result += unitFor(units, amountWhole);
    if (qDec < 2 || qDec > 6)
        return result;
    std::u16string decimals = amount.substr(amount.size() - qDec);
    result.append(language.separator).append(decimals);
    if (fraction)
        result.append(u"/1").append(qDec, u'0');
    bool oneUnit = decimals == std::u16string(qDec - 1, u'0') + u"1";
    return result.append(oneUnit ? units.fractionSingular : units.fractionPlural);
}

} // namespace

std::u16string ToWords(double value, std::u16string_view currencyName, int qDec, bool Fraction)
{
    return amountToWords(English, value, currencyName, qDec, Fraction);
}

std::u16string ToWordsRu(double value, std::u16string_view currencyName, int qDec, bool Fraction)
{
    return amountToWords(Russian, value, currencyName, qDec, Fraction);
}

} // namespace util
