/*
 * Tests FormatSettings::fromLocale on the C locale and on an unknown locale, plus the process-wide
 * settings. The name arrays are zero-based: November is index 10 and Saturday is index 6.
 */
#include "platform/rtl/FormatSettings.h"
#include "rtl/RtlTestText.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(FormatSettings, ThePosixLocaleGivesEnglishConventions)
{
    FormatSettings fs = FormatSettings::fromLocale("C");
    EXPECT_EQ(fs.DecimalSeparator, u'.');
    EXPECT_EQ(fs.DateSeparator, u'/');
    EXPECT_EQ(fs.TimeSeparator, u':');
    EXPECT_EQ(u8(fs.ShortDateFormat), "mm/dd/yyyy");
    EXPECT_EQ(u8(fs.LongTimeFormat), "hh:nn:ss");
    EXPECT_EQ(u8(fs.ShortTimeFormat), "hh:nn");
    EXPECT_EQ(u8(fs.LongMonthNames[10]), "November");
    EXPECT_EQ(u8(fs.ShortDayNames[6]), "Sat");
}

TEST(FormatSettings, AnUnknownLocaleGivesTheInvariantSettings)
{
    // An unrecognised locale falls back to invariant(), whose currency string is $.
    FormatSettings fs = FormatSettings::fromLocale("xx_NOWHERE.UTF-8");
    EXPECT_EQ(u8(fs.ShortDateFormat), u8(FormatSettings::invariant().ShortDateFormat));
    EXPECT_EQ(u8(fs.CurrencyString), "$");
}

TEST(FormatSettings, ProcessWideSettingsCanBeChangedAndReset)
{
    // resetFormatSettings restores the default '.' separator. A test that changes the global must
    // call it so later tests are not affected.
    formatSettings().DecimalSeparator = u',';
    resetFormatSettings();
    EXPECT_EQ(formatSettings().DecimalSeparator, u'.');
}
