#pragma once
// The number, currency and date conventions every conversion of the library
// follows. One process-wide instance (formatSettings()) is filled from the
// user's locale at start-up; each conversion also takes an explicit instance.
#include <array>
#include <string>

namespace rtl {

struct FormatSettings {
    char16_t DecimalSeparator = u'.';
    char16_t ThousandSeparator = u',';
    char16_t DateSeparator = u'/';
    char16_t TimeSeparator = u':';
    char16_t ListSeparator = u',';
    std::u16string ShortDateFormat = u"mm/dd/yyyy";
    std::u16string LongDateFormat = u"dddd, mmmm d, yyyy";
    std::u16string ShortTimeFormat = u"hh:nn";
    std::u16string LongTimeFormat = u"hh:nn:ss";
    std::u16string TimeAMString = u"AM";
    std::u16string TimePMString = u"PM";
    std::u16string CurrencyString = u"$";
    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int CurrencyFormat = 0;
    // 0 "($1)" ... 15 "(1 $)", the sixteen Windows negative-currency layouts.
    int NegCurrFormat = 0;
    int CurrencyDecimals = 2;
    // Index 0 is January / Sunday.
    std::array<std::u16string, 12> ShortMonthNames{u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                   u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    std::array<std::u16string, 12> LongMonthNames{u"January", u"February", u"March",     u"April",
                                                  u"May",     u"June",     u"July",      u"August",
                                                  u"September", u"October", u"November", u"December"};
    std::array<std::u16string, 7> ShortDayNames{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    std::array<std::u16string, 7> LongDayNames{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                               u"Thursday", u"Friday", u"Saturday"};
    // Years written with two digits are taken within this many years around
    // the current one (the Delphi TwoDigitYearCenturyWindow).
    int TwoDigitYearCenturyWindow = 50;

    // The invariant English settings (the default-constructed ones).
    static FormatSettings invariant() { return {}; }
    // The conventions of the named C++ locale; "" is the user's locale from
    // the environment (LANG, LC_ALL, LC_NUMERIC, LC_TIME, LC_MONETARY). An
    // unknown locale gives the invariant settings.
    static FormatSettings fromLocale(const std::string& localeName = "");
};

// The process-wide settings used by the functions that take none.
FormatSettings& formatSettings();
// Reloads the process-wide settings from the user's locale.
void loadFormatSettingsFromLocale();
// Resets the process-wide settings to the invariant English ones.
void resetFormatSettings();

} // namespace rtl
