#include "platform/rtl/FormatSettings.h"

#include <ctime>
#include <locale>
#include <sstream>

#include "platform/rtl/Utf.h"

namespace rtl {

namespace {

// Wide text of the C++ library is UTF-32 on this system.
std::u16string fromWide(const std::wstring& text)
{
    return toUtf16(std::u32string(text.begin(), text.end()));
}

// 22 November 2003, a Saturday, 13:45:56: every field has a value of its own,
// so the locale's sample text shows which field sits where.
std::tm sampleMoment()
{
    std::tm t{};
    t.tm_year = 103;
    t.tm_mon = 10;
    t.tm_mday = 22;
    t.tm_wday = 6;
    t.tm_hour = 13;
    t.tm_min = 45;
    t.tm_sec = 56;
    return t;
}

std::u16string putTime(const std::locale& locale, const std::tm& t, const wchar_t* pattern)
{
    std::wostringstream out;
    out.imbue(locale);
    const auto& facet = std::use_facet<std::time_put<wchar_t>>(locale);
    std::wstring p(pattern);
    facet.put(std::ostreambuf_iterator<wchar_t>(out), out, L' ', &t, p.data(), p.data() + p.size());
    return fromWide(out.str());
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Turns a sample date such as "22.11.2003" into "dd/mm/yyyy" and reports the separator.
std::u16string datePatternOf(const std::u16string& sample, char16_t& separator)
{
    std::u16string pattern;
    bool separatorSeen = false;
    for (size_t i = 0; i < sample.size();) {
        if (isDigit(sample[i])) {
            size_t end = i;
            while (end < sample.size() && isDigit(sample[end]))
                ++end;
            std::u16string run = sample.substr(i, end - i);
            pattern += run == u"2003" ? u"yyyy" : run == u"03" ? u"yy" : run == u"11" ? u"mm" : u"dd";
            i = end;
        } else {
            char16_t c = sample[i++];
            if (!separatorSeen && c != u' ') {
                separator = c;
                separatorSeen = true;
            }
            pattern += c == separator && separatorSeen ? u'/' : c;
        }
    }
    return pattern;
}

// Turns a sample time such as "01:45:56 PM" into "hh:nn:ss AMPM".
std::u16string timePatternOf(std::u16string sample, const std::u16string& pm, char16_t& separator)
{
    std::u16string pattern;
    bool separatorSeen = false;
    if (!pm.empty()) {
        size_t at = sample.find(pm);
        if (at != std::u16string::npos)
            sample.replace(at, pm.size(), u"\x01");
    }
    for (size_t i = 0; i < sample.size();) {
        if (isDigit(sample[i])) {
            size_t end = i;
            while (end < sample.size() && isDigit(sample[end]))
                ++end;
            std::u16string run = sample.substr(i, end - i);
            pattern += run == u"45" ? u"nn" : run == u"56" ? u"ss" : run.size() == 1 ? u"h" : u"hh";
            i = end;
        } else if (sample[i] == u'\x01') {
            pattern += u"AMPM";
            ++i;
        } else {
            char16_t c = sample[i++];
            if (!separatorSeen && c != u' ') {
                separator = c;
                separatorSeen = true;
            }
            pattern += c == separator && separatorSeen ? u':' : c;
        }
    }
    return pattern;
}

// The long time pattern without its seconds (and the separator before them).
std::u16string withoutSeconds(std::u16string pattern)
{
    size_t at = pattern.find(u"ss");
    if (at == std::u16string::npos)
        return pattern;
    size_t from = at;
    if (from > 0 && pattern[from - 1] == u':')
        --from;
    pattern.erase(from, at + 2 - from);
    return pattern;
}

void fillNumbers(FormatSettings& fs, const std::locale& locale)
{
    const auto& numbers = std::use_facet<std::numpunct<wchar_t>>(locale);
    fs.DecimalSeparator = static_cast<char16_t>(numbers.decimal_point());
    fs.ThousandSeparator = static_cast<char16_t>(numbers.thousands_sep());
    if (fs.DecimalSeparator == u',')
        fs.ListSeparator = u';';

    const auto& money = std::use_facet<std::moneypunct<wchar_t, false>>(locale);
    std::u16string symbol = fromWide(money.curr_symbol());
    if (symbol.empty())
        return;
    fs.CurrencyString = symbol;
    fs.CurrencyDecimals = money.frac_digits() >= 0 && money.frac_digits() <= 4 ? money.frac_digits() : 2;
    auto layout = [](std::money_base::pattern p, bool& symbolFirst, bool& spaced) {
        int symbolAt = 0, valueAt = 0;
        spaced = false;
        for (int i = 0; i < 4; ++i) {
            if (p.field[i] == std::money_base::symbol)
                symbolAt = i;
            else if (p.field[i] == std::money_base::value)
                valueAt = i;
            else if (p.field[i] == std::money_base::space)
                spaced = true;
        }
        symbolFirst = symbolAt < valueAt;
    };
    bool symbolFirst = true, spaced = false;
    layout(money.pos_format(), symbolFirst, spaced);
    fs.CurrencyFormat = (symbolFirst ? 0 : 1) + (spaced ? 2 : 0);
    layout(money.neg_format(), symbolFirst, spaced);
    fs.NegCurrFormat = symbolFirst ? (spaced ? 9 : 1) : (spaced ? 8 : 5);
}

void fillDates(FormatSettings& fs, const std::locale& locale)
{
    std::tm t = sampleMoment();
    for (int m = 0; m < 12; ++m) {
        t.tm_mon = m;
        fs.ShortMonthNames[m] = putTime(locale, t, L"%b");
        fs.LongMonthNames[m] = putTime(locale, t, L"%B");
    }
    for (int d = 0; d < 7; ++d) {
        t.tm_wday = d;
        fs.ShortDayNames[d] = putTime(locale, t, L"%a");
        fs.LongDayNames[d] = putTime(locale, t, L"%A");
    }
    t = sampleMoment();
    fs.ShortDateFormat = datePatternOf(putTime(locale, t, L"%x"), fs.DateSeparator);
    if (fs.ShortDateFormat.find(u"yyyy") == std::u16string::npos) {
        size_t yy = fs.ShortDateFormat.find(u"yy");
        if (yy != std::u16string::npos)
            fs.ShortDateFormat.replace(yy, 2, u"yyyy");
    }
    size_t day = fs.ShortDateFormat.find(u'd');
    size_t month = fs.ShortDateFormat.find(u'm');
    size_t year = fs.ShortDateFormat.find(u'y');
    if (year < day)
        fs.LongDateFormat = u"yyyy mmmm d";
    else if (day < month)
        fs.LongDateFormat = u"d mmmm yyyy";
    else
        fs.LongDateFormat = u"dddd, mmmm d, yyyy";

    std::u16string am = putTime(locale, t, L"%p");
    t.tm_hour = 1;
    std::u16string pm = am;
    am = putTime(locale, t, L"%p");
    t = sampleMoment();
    if (!am.empty() && !pm.empty()) {
        fs.TimeAMString = am;
        fs.TimePMString = pm;
    }
    fs.LongTimeFormat = timePatternOf(putTime(locale, t, L"%X"), pm, fs.TimeSeparator);
    fs.ShortTimeFormat = withoutSeconds(fs.LongTimeFormat);
}

} // namespace

FormatSettings FormatSettings::fromLocale(const std::string& localeName)
{
    FormatSettings fs;
    try {
        std::locale locale(localeName.c_str());
        fillNumbers(fs, locale);
        fillDates(fs, locale);
    } catch (const std::runtime_error&) {
        return FormatSettings{};
    }
    return fs;
}

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

void loadFormatSettingsFromLocale() { formatSettings() = FormatSettings::fromLocale(); }

void resetFormatSettings() { formatSettings() = FormatSettings::invariant(); }

} // namespace rtl
