// Saving records: INSERT and UPDATE from the controls, value conversion by
// column type, counters, parent links, and bad input that must leave the
// database and the form as they were.
#include "ActionsFixture.h"
#include "controls/DateControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "lang/uLang.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NumberFormat.h"
#include "sql/Database.h"

namespace zentra::actions::testing {
namespace {

class SaveRecord : public ActionsTest {};
ZENTRA_ON_BOTH_ENGINES(SaveRecord);

struct TypedRow {
    const char* name;
    const char* balance;
    const char* visits;
    QChar decimalSeparator;
    const char* stored; // name|balance|visits|vip|birthday
};

TEST_P(SaveRecord, InsertConvertsEachControlByColumnType)
{
    const TypedRow cases[] = {
        {"O'Brien \\ \"Ltd\"", "1234.5", "12.7", QLatin1Char('.'), "O'Brien \\ \"Ltd\"|1234.5|12|NULL|NULL"},
        {"Comma locale", "1234,5", "-3", QLatin1Char(','), "Comma locale|1234.5|-3|NULL|NULL"},
        {"Empty numbers", "", "", QLatin1Char('.'), "Empty numbers|NULL|NULL|NULL|NULL"},
    };
    const char16_t separator = rtl::formatSettings().DecimalSeparator;
    auto* save = control<controls::TdbButton>("frmCustomer", "btnSave");
    for (const TypedRow& c : cases) {
        rtl::formatSettings().DecimalSeparator = c.decimalSeparator.unicode();
        control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QString::fromUtf8(c.name));
        control<controls::TdbEdit>("frmCustomer", "edtBalance")->SetText(QString::fromUtf8(c.balance));
        control<controls::TdbEdit>("frmCustomer", "edtVisits")->SetText(QString::fromUtf8(c.visits));
        control<controls::TdbCheckBox>("frmCustomer", "chkVip")->SetState(vcl::cbGrayed);
        control<controls::TdbDateTimePicker>("frmCustomer", "dtpBirthday")->SetChecked(false);
        click("frmCustomer", "btnSave");
        const QString name = QString::fromUtf8(c.name);
        const QStringList stored = rows(
            QStringLiteral("SELECT name, balance, visits, vip, birthday FROM customers WHERE id = %1").arg(host->LastSavedRecordId));
        EXPECT_EQ(stored, QStringList{QString::fromUtf8(c.stored)}) << c.name;
        EXPECT_EQ(host->LastSavedTable, QStringLiteral("customers"));
        EXPECT_EQ(save->dbGeneralTableId(), -1) << "the frame resets the id after a save";
        EXPECT_TRUE(save->dbGetSqlStatement().startsWith(QLatin1String("INSERT INTO "))) << c.name;
    }
    rtl::formatSettings().DecimalSeparator = separator;
    EXPECT_EQ(form("frmCustomer")->Hint(), QStringLiteral("customers"));
    EXPECT_TRUE(boxes.empty()) << boxTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_P(SaveRecord, DateColumnStoresTheDayAtMidnight)
{
    auto* picker = control<controls::TdbDateTimePicker>("frmCustomer", "dtpBirthday");
    control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QStringLiteral("Bea"));
    picker->SetChecked(true);
    picker->SetDateTime(rtl::EncodeDateTime(2024, 3, 5, 14, 30, 0, 0));
    click("frmCustomer", "btnSave");
    // MySQL keeps a DATE column as the day alone, SQLite as the stored text.
    const QString stored = rows(QStringLiteral("SELECT birthday FROM customers")).value(0);
    EXPECT_TRUE(stored == QLatin1String("2024-03-05") || stored.startsWith(QLatin1String("2024-03-05 00:00:00")))
        << stored.toStdString();
    EXPECT_DOUBLE_EQ(picker->DateTime(), rtl::EncodeDate(2024, 3, 5));
}

TEST_P(SaveRecord, UpdateWritesTheShownRecordAndKeepsTheIdOnlyWhenAsked)
{
    const qint64 id = insert(QStringLiteral("INSERT INTO customers (name, phone) VALUES ('Old', '1')"));
    auto* save = control<controls::TdbButton>("frmCustomer", "btnSave");
    save->SetdbGeneralTableId(int(id));
    save->SetdbDontResetID(true);
    save->SetdbOnAfterClick(QStringLiteral("AfterSave"));
    control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QStringLiteral("New"));
    control<controls::TdbEdit>("frmCustomer", "edtPhone")->SetText(QString());
    click("frmCustomer", "btnSave");
    EXPECT_EQ(rows(QStringLiteral("SELECT name, phone FROM customers")), QStringList{QStringLiteral("New|NULL")});
    EXPECT_EQ(save->dbGeneralTableId(), int(id));
    EXPECT_FALSE(save->dbDontResetID());
    EXPECT_EQ(script.calls, QStringList{QStringLiteral("AfterSave")});

    control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QStringLiteral("Newer"));
    click("frmCustomer", "btnSave");
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM customers")), QStringList{QStringLiteral("Newer")});
    EXPECT_EQ(save->dbGeneralTableId(), -1);
}

TEST_P(SaveRecord, UpdateOfARecordDeletedElsewhereIsReported)
{
    const qint64 id = insert(QStringLiteral("INSERT INTO customers (name) VALUES ('Gone')"));
    db().execute(QStringLiteral("DELETE FROM customers"));
    auto* save = control<controls::TdbButton>("frmCustomer", "btnSave");
    save->SetdbGeneralTableId(int(id));
    control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QStringLiteral("Typed"));
    click("frmCustomer", "btnSave");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QLatin1String("no longer exists")));
    EXPECT_EQ(count(QStringLiteral("customers")), 0);
    EXPECT_EQ(control<controls::TdbEdit>("frmCustomer", "edtName")->Text(), QStringLiteral("Typed"));
}

TEST_P(SaveRecord, BadInputWritesNothingAndKeepsTheForm)
{
    struct Case {
        const char* what;
        const char* button;
        const char* name;
        const char* balance;
        const char* expectedBox; // start of the box text; empty: no box (the balloon hint)
    };
    const Case cases[] = {
        {"required field refused", "btnSaveChecked", "", "1", ""},
        {"not a number", "btnSave", "Ann", "12abc", "\"12abc\" Not a number."},
        {"NOT NULL violated in the engine", "btnSave", "", "1", "Error message: "},
    };
    for (const Case& c : cases) {
        boxes.clear();
        script.calls.clear();
        auto* button = control<controls::TdbButton>("frmCustomer", c.button);
        button->SetdbOnAfterClick(QStringLiteral("After"));
        control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QString::fromUtf8(c.name));
        control<controls::TdbEdit>("frmCustomer", "edtPhone")->SetText(QStringLiteral("555"));
        control<controls::TdbEdit>("frmCustomer", "edtBalance")->SetText(QString::fromUtf8(c.balance));
        click("frmCustomer", c.button);
        EXPECT_EQ(count(QStringLiteral("customers")), 0) << c.what;
        EXPECT_EQ(host->LastSavedRecordId, -1) << c.what;
        EXPECT_FALSE(script.calls.contains(QStringLiteral("After"))) << c.what;
        EXPECT_EQ(control<controls::TdbEdit>("frmCustomer", "edtPhone")->Text(), QStringLiteral("555")) << c.what;
        if (QByteArray(c.expectedBox).isEmpty()) {
            EXPECT_TRUE(boxes.empty()) << c.what;
        } else {
            ASSERT_FALSE(boxes.empty()) << c.what;
            EXPECT_TRUE(boxes.front().text.startsWith(QString::fromUtf8(c.expectedBox))) << boxes.front().text.toStdString();
        }
    }
}

TEST_P(SaveRecord, EmptyControlListHasNoDataToAdd)
{
    click("frmOrder", "btnSaveEmpty");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Lang().No_data_to_add);
    EXPECT_EQ(count(QStringLiteral("orders")), 0);
}

TEST_P(SaveRecord, NewChildSavesTheParentFirstAndNumbersTheChild)
{
    const qint64 other = insert(QStringLiteral("INSERT INTO customers (name) VALUES ('Other')"));
    db().execute(QStringLiteral("INSERT INTO orders (id_customers, record_count) VALUES (%1, 105)").arg(other));
    control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QStringLiteral("Parent"));
    QString shownCounter;
    whenShown(QStringLiteral("frmOrder"), [&] {
        shownCounter = control<controls::TdbEditCount>("frmOrder", "cntNumber")->Text();
        control<controls::TdbEdit>("frmOrder", "edtNote")->SetText(QStringLiteral("first"));
        control<controls::TdbEdit>("frmOrder", "edtTotal")->SetText(QStringLiteral("9.99"));
        click("frmOrder", "btnSaveOrder");
    });
    click("frmCustomer", "btnNewOrder");
    EXPECT_FALSE(form("frmOrder")->Visible()) << "the save closes its form";

    const QStringList parent = rows(QStringLiteral("SELECT id FROM customers WHERE name = 'Parent'"));
    ASSERT_EQ(parent.size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT id_customers, record_count, note, total FROM orders WHERE note IS NOT NULL")),
              QStringList{parent[0] + QStringLiteral("|106|first|9.99")});
    EXPECT_EQ(shownCounter, QStringLiteral("106"));
    EXPECT_TRUE(form("frmCustomer")->Widget()->isHidden() || !form("frmCustomer")->Visible());
    EXPECT_EQ(control<controls::TdbButton>("frmCustomer", "btnSave")->dbGeneralTableId(), parent[0].toInt())
        << "the parent's form now holds its stored record";
    EXPECT_EQ(form("frmOrder")->dbAction(), QStringLiteral("SaveRecord"));
    EXPECT_EQ(form("frmOrder")->CalledForm(), form("frmCustomer"));
}

// An edit holds a text of any length; a text beyond a limit set on it is
// refused at the save, never cut.
TEST_P(SaveRecord, LongTextsAreSavedWholeAndTextsBeyondMaxLengthAreRefused)
{
    auto* name = control<controls::TdbEdit>("frmCustomer", "edtName");
    const QString longText(40000, QLatin1Char('x'));
    name->SetText(longText);
    click("frmCustomer", "btnSave");
    EXPECT_EQ(rows(QStringLiteral("SELECT length(name) FROM customers")), QStringList{QStringLiteral("40000")})
        << boxTexts().join(QLatin1Char('\n')).toStdString();

    name->SetMaxLength(5);
    name->SetText(QStringLiteral("abcdefgh"));
    EXPECT_EQ(name->Text(), QStringLiteral("abcdefgh")) << "the text is not cut";
    click("frmCustomer", "btnSave");
    EXPECT_EQ(count(QStringLiteral("customers")), 1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().text.contains(QStringLiteral("at most 5"))) << boxes.back().text.toStdString();
}

TEST_P(SaveRecord, LockedDatabaseFailsCleanly)
{
    if (mysql())
        GTEST_SKIP() << "an SQLite file lock";
    db().execute(QStringLiteral("PRAGMA busy_timeout=50;"));
    sql::SqliteConnection other;
    other.open(appState().databaseFile);
    other.execute(QStringLiteral("BEGIN IMMEDIATE"));
    control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QStringLiteral("Locked"));
    click("frmCustomer", "btnSave");
    other.execute(QStringLiteral("ROLLBACK"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.front().text.startsWith(QLatin1String("Error message: "))) << boxes.front().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("customers")), 0);
    EXPECT_EQ(host->LastSavedRecordId, -1);
    EXPECT_EQ(control<controls::TdbEdit>("frmCustomer", "edtName")->Text(), QStringLiteral("Locked"));
}

} // namespace
} // namespace zentra::actions::testing
