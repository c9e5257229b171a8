/*
 * Checks the SQL literal helpers. They quote text, with or without backslash escaping, and format
 * a date-time three ways: as a full timestamp, as the date at midnight, or as the time of day on
 * the base date 1899-12-30. They also read stored date texts whatever separators the current
 * locale uses.
 */
#include "controls/SqlLiteral.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

using namespace zentra::controls;

TEST(SqlLiteral, QuotedText)
{
    EXPECT_EQ(quotedSqlText("O'Brien", false), "'O''Brien'");
    EXPECT_EQ(quotedSqlText(R"(a\b "c")", false), R"('a\b "c"')");
    // With the flag set, backslashes and double quotes get a backslash in front, and single quotes
    // are still doubled.
    EXPECT_EQ(quotedSqlText(R"(O'B\r "c")", true), R"('O''B\\r \"c\"')");
    EXPECT_EQ(quotedSqlText("a\r\nb", false), "'a\r\nb'");
}

TEST(SqlLiteral, DateTexts)
{
    const rtl::TDateTime moment = rtl::EncodeDateTime(2024, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(dateTimeText(moment), "2024-03-05 07:08:09.045");
    EXPECT_EQ(dateOnlyText(moment), "2024-03-05 00:00:00.000");
    EXPECT_EQ(timeOnlyText(moment), "1899-12-30 07:08:09.045");
}

TEST(SqlLiteral, StoredDateTimeParse)
{
    // Format settings are global, so they are saved here and put back at the end, and other tests
    // see the original separators.
    const rtl::FormatSettings saved = rtl::formatSettings();
    // A locale with a decimal comma and a full stop between hours and minutes.
    rtl::formatSettings().DecimalSeparator = u',';
    rtl::formatSettings().TimeSeparator = u'.';
    struct Case { const char* text; const char* read; };
    const Case cases[] = {
        {"2024-03-05", "2024-03-05 00:00:00.000"},
        {"2024-03-05 13:14", "2024-03-05 13:14:00.000"},
        {"2024-03-05 13:14:15.123", "2024-03-05 13:14:15.123"},
        {"2024-3-5", "2024-03-05 00:00:00.000"},
    };
    for (const Case& c : cases) {
        const auto value = parseStoredDateTime(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(dateTimeText(*value), c.read) << c.text;
    }
    // Empty text, a day that does not exist, a plain word and an hour past 23 must each give no
    // value.
    for (const char* bad : {"", "2024-02-30", "yesterday", "2024-03-05 25:00"})
        EXPECT_FALSE(parseStoredDateTime(bad)) << bad;
    rtl::formatSettings() = saved;
}
