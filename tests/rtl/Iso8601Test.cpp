#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Iso8601.h"
#include "rtl/RtlTestText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace rtl;

namespace {

std::string iso(TDateTime value) { return u8(DateTimeToIso(value)); }

// Runs the test in a time zone given as a POSIX rule (no zone database needed).
class LocalZone {
public:
    explicit LocalZone(const char* rule)
    {
        if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~LocalZone()
    {
        if (had_) setenv("TZ", saved_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool had_ = false;
};

} // namespace

TEST(Iso8601, ReadsTheExtendedAndBasicFormsWithZones)
{
    LocalZone utc("UTC0");
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"2024-07-04T09:05:03.120Z", "2024-07-04 09:05:03.120"},
        {"2024-07-04T09:05:03Z", "2024-07-04 09:05:03.000"},
        {"2024-07-04T09:05:03", "2024-07-04 09:05:03.000"},
        {"2024-07-04T11:05:03+02:00", "2024-07-04 09:05:03.000"},
        {"2024-07-04T02:35:03-06:30", "2024-07-04 09:05:03.000"},
        {"2024-07-04T01:05+0800", "2024-07-03 17:05:00.000"},
        {"20240704T090503Z", "2024-07-04 09:05:03.000"},
        {"20240704T0905", "2024-07-04 09:05:00.000"},
        {"2024-07-04T09", "2024-07-04 09:00:00.000"},
        {"2024-07-04", "2024-07-04 00:00:00.000"},
        {"2024-07-04 09:05:03.1234567", "2024-07-04 09:05:03.123"},
        {"2024-12-31T24:00:00", "2025-01-01 00:00:00.000"},
    };
    for (const Case& c : cases) {
        TDateTime value = 0;
        ASSERT_TRUE(TryISO8601ToDate(u16(c.text), value)) << c.text;
        EXPECT_EQ(iso(value), c.expected) << c.text;
    }
    for (const char* bad : {"", "garbage", "2024-13-01", "2024-02-30", "2024-07-04T25:00", "2024-0704",
                            "2024-07-04T09:0503", "2024-07-04T09:05:03.", "2024-07-04T09:05:03+2", "2024-07-04Z1"}) {
        TDateTime value = 7;
        EXPECT_FALSE(TryISO8601ToDate(u16(bad), value)) << bad;
        EXPECT_EQ(value, 7) << bad;
    }
    EXPECT_THROW(ISO8601ToDate(u"2024-07-04T"), EConvertError);
}

TEST(Iso8601, LocalTimesCarryTheZoneOffset)
{
    LocalZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    const TDateTime summer = EncodeDateTime(2024, 7, 4, 9, 5, 3, 120);
    const TDateTime winter = EncodeDateTime(2024, 1, 15, 23, 30, 0, 0);
    EXPECT_EQ(u8(DateToISO8601(summer)), "2024-07-04T09:05:03.120Z");
    EXPECT_EQ(u8(DateToISO8601(summer, false)), "2024-07-04T09:05:03.120+02:00");
    EXPECT_EQ(u8(DateToISO8601(winter, false)), "2024-01-15T23:30:00.000+01:00");
    // read back as UTC, or as local time again
    EXPECT_EQ(iso(ISO8601ToDate(DateToISO8601(summer, false))), "2024-07-04 07:05:03.120");
    EXPECT_EQ(iso(ISO8601ToDate(DateToISO8601(summer, false), false)), "2024-07-04 09:05:03.120");
    EXPECT_EQ(iso(ISO8601ToDate(u"2024-01-15T22:30:00Z", false)), "2024-01-15 23:30:00.000");
}

TEST(Iso8601, ZeroOffsetIsWrittenAsZ)
{
    LocalZone utc("UTC0");
    EXPECT_EQ(u8(DateToISO8601(EncodeDate(1999, 12, 31), false)), "1999-12-31T00:00:00.000Z");
    LocalZone west("EST5");
    EXPECT_EQ(u8(DateToISO8601(EncodeDateTime(1999, 12, 31, 19, 0, 0, 0), false)), "1999-12-31T19:00:00.000-05:00");
}
