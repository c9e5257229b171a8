#include "app/state/AppState.h"
#include "controls/DateControls.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Form.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace zentra::controls;

namespace {

class DateControls : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name};
        static auto* app = new QApplication(argc, argv); // lives to the end of the process
        Q_UNUSED(app);
    }
    void SetUp() override
    {
        saved_ = rtl::formatSettings();
        // A locale that writes times with a full stop must not change any literal.
        rtl::formatSettings().TimeSeparator = u'.';
        rtl::formatSettings().DateSeparator = u'.';
        zentra::appState().setEngine(false);
        form = std::make_unique<vcl::TForm>(nullptr);
        picker = new TdbDateTimePicker(form.get());
        picker->SetParent(form.get());
        calendar = new TdbMonthCalendar(form.get());
        calendar->SetParent(form.get());
    }
    void TearDown() override
    {
        form.reset();
        rtl::formatSettings() = saved_;
        zentra::appState().setEngine(false);
    }

    std::unique_ptr<vcl::TForm> form;
    TdbDateTimePicker* picker = nullptr;
    TdbMonthCalendar* calendar = nullptr;

private:
    rtl::FormatSettings saved_;
};

} // namespace

TEST_F(DateControls, UncheckedPickerHasNoValueButKeepsItsText)
{
    picker->SetDateTime(rtl::EncodeDateTime(2024, 3, 5, 13, 14, 15, 120));
    picker->SetChecked(false);
    EXPECT_EQ(picker->dbGetDateTime(), "NULL");
    EXPECT_EQ(picker->dbGetDate(), "NULL");
    EXPECT_EQ(picker->dbGetTime(), "NULL");
    EXPECT_EQ(picker->dbSQLDateTime(), "'2024-03-05 13:14:15.120'");

    picker->SetChecked(true);
    EXPECT_EQ(picker->dbGetDateTime(), "\"2024-03-05 13:14:15.120\"");
    EXPECT_EQ(picker->dbGetDate(), "\"2024-03-05 00:00:00.000\"");
    EXPECT_EQ(picker->dbGetTime(), "\"1899-12-30 13:14:15.120\"");
    zentra::appState().setEngine(true);
    EXPECT_EQ(picker->dbGetDate(), "'2024-03-05 00:00:00.000'");

    picker->SetShowCheckbox(false);
    picker->SetChecked(false);
    EXPECT_NE(picker->dbGetDateTime(), "NULL") << "without a check box there is always a value";
}

TEST_F(DateControls, PickerReadsStoredText)
{
    picker->SetdbSQLDateTime("2024-03-05");
    EXPECT_TRUE(picker->Checked());
    EXPECT_EQ(picker->dbStringDateTime(), "2024-03-05 00:00:00.000");
    picker->SetdbStringDateTime("2023-12-31 23:59:58.5");
    EXPECT_EQ(picker->dbStringDateTime(), "2023-12-31 23:59:58.500");
    picker->SetdbSQLDateTime("");
    EXPECT_FALSE(picker->Checked());
    EXPECT_EQ(picker->dbStringDateTime(), "2023-12-31 23:59:58.500") << "the old value stays";
    picker->SetChecked(true);
    picker->SetdbSQLDateTime("31.12.2023");
    EXPECT_FALSE(picker->Checked());
}

TEST_F(DateControls, MonthYearPickerStartsAtTheFirstOfTheMonth)
{
    picker->SetdbKind("dtkMonthYear");
    picker->SetChecked(false);
    picker->Now();
    const rtl::TDateTime now = rtl::Now();
    EXPECT_EQ(picker->dbStringDateTime(),
              QString::fromStdU16String(rtl::DateTimeToIso(rtl::EncodeDate(rtl::YearOf(now), rtl::MonthOf(now), 1))));
    EXPECT_FALSE(picker->Checked()) << "Now leaves the check box alone";
}

TEST_F(DateControls, CalendarValues)
{
    calendar->SetdbSQLDateTime("2024-02-29 10:00");
    EXPECT_EQ(calendar->sqlValue(), "'2024-02-29 00:00:00.000'");
    calendar->SetdbStringDateTime("not a date");
    EXPECT_EQ(calendar->dbStringDateTime(), "1899-12-30 00:00:00.000");
}
