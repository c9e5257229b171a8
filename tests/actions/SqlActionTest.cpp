// Placeholders of an author's SQL text: typed values never change what the
// statement does; and the SQL action end to end on the test database.
#include "ActionsFixture.h"
#include "actions/SqlPlaceholders.h"
#include "controls/TdbButton.h"
#include "controls/TdbEdit.h"

namespace zentra::actions::testing {
namespace {

struct PlaceholderCase {
    const char* what;
    const char* sql;
    const char* typed; // the value of {Edit1}
    bool mysql;
    const char* expected; // empty: refused
};

class Placeholders : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(Placeholders, FillOrRefuse)
{
    const PlaceholderCase& c = GetParam();
    const PlaceholderLookup lookup = [&c](const QString& name) -> std::optional<PlaceholderValue> {
        if (name.compare(QLatin1String("edit1"), Qt::CaseInsensitive) == 0)
            return PlaceholderValue{QString::fromUtf8(c.typed), true};
        if (name == QLatin1String("Combo1"))
            return PlaceholderValue{QStringLiteral("-1"), false};
        return std::nullopt;
    };
    const FilledSql filled = FillPlaceholders(QString::fromUtf8(c.sql), lookup, 42, c.mysql);
    if (QByteArray(c.expected).isEmpty()) {
        EXPECT_FALSE(filled.ok()) << c.what << ": " << filled.sql.toStdString();
        EXPECT_TRUE(filled.refusal.contains(QLatin1String("not a number"))) << filled.refusal.toStdString();
    } else {
        EXPECT_TRUE(filled.ok()) << c.what << ": " << filled.refusal.toStdString();
        EXPECT_EQ(filled.sql.toStdString(), c.expected) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, Placeholders,
    ::testing::Values(
        PlaceholderCase{"quote inside a literal is doubled", "SELECT * FROM t WHERE a = '{Edit1}'", "x' OR '1'='1", false,
                        "SELECT * FROM t WHERE a = 'x'' OR ''1''=''1'"},
        PlaceholderCase{"MySQL also doubles backslashes", "SELECT '{Edit1}'", "a\\' --", true, "SELECT 'a\\\\'' --'"},
        PlaceholderCase{"only the surrounding quote is doubled", "SELECT \"{Edit1}\"", "O'Neil \"x\"", false,
                        "SELECT \"O'Neil \"\"x\"\"\""},
        PlaceholderCase{"a number outside quotes", "DELETE FROM t WHERE id = {Edit1}", " 12.5 ", false,
                        "DELETE FROM t WHERE id = 12.5"},
        PlaceholderCase{"NULL outside quotes", "UPDATE t SET a = {Edit1}", "null", false, "UPDATE t SET a = null"},
        PlaceholderCase{"text outside quotes is refused", "DELETE FROM t WHERE id = {Edit1}", "1 OR 1=1", false, ""},
        PlaceholderCase{"a signed number cannot form a comment", "SELECT 5 -{Edit1}", "-3", false, "SELECT 5 -(-3)"},
        PlaceholderCase{"names ignore case, every occurrence", "SELECT '{Edit1}', '{EDIT1}'", "v", false,
                        "SELECT 'v', 'v'"},
        PlaceholderCase{"$id and runtime values go in as they are", "SELECT $ID, {Combo1}", "", false,
                        "SELECT 42, -1"},
        PlaceholderCase{"a typed placeholder is not expanded again", "SELECT '{Edit1}'", "{Combo1} $id", false,
                        "SELECT '{Combo1} $id'"},
        PlaceholderCase{"a quote in a comment does not open a literal", "-- it's\nSELECT {Edit1}", "1 OR 1=1",
                        false, ""},
        PlaceholderCase{"after a doubled quote the literal goes on", "SELECT 'it''s {Edit1}'", "x' y", false,
                        "SELECT 'it''s x'' y'"},
        PlaceholderCase{"unknown names stay", "SELECT '{Nothing}'", "", false, "SELECT '{Nothing}'"},
        PlaceholderCase{"double-quoted text on SQLite", "SELECT \"{Edit1}\"", "a\"b", false, "SELECT \"a\"\"b\""}));

// What the engine reads from a filled literal is exactly what was typed,
// whichever quote surrounds it.
class PlaceholderRoundTrip : public ActionsTest {};
ZENTRA_ON_BOTH_ENGINES(PlaceholderRoundTrip);

TEST_P(PlaceholderRoundTrip, TheEngineReadsBackWhatWasTyped)
{
    const QString typed[] = {QStringLiteral("O'Neil"), QStringLiteral("say \"hi\""), QStringLiteral("back\\slash"),
                             QStringLiteral("it''s \"\" mixed '\"")};
    for (const QString& text : typed)
        for (const char* sqlText : {"SELECT '{Edit1}'", "SELECT \"{Edit1}\""}) {
            const FilledSql filled = FillPlaceholders(
                QString::fromUtf8(sqlText), [&](const QString&) { return PlaceholderValue{text, true}; }, std::nullopt,
                mysql());
            ASSERT_TRUE(filled.ok()) << filled.refusal.toStdString();
            EXPECT_EQ(rows(filled.sql), QStringList{text}) << filled.sql.toStdString();
        }
}

TEST(PlaceholderId, StaysWithoutRecord)
{
    const FilledSql filled = FillPlaceholders(QStringLiteral("DELETE FROM t WHERE id=$id"),
                                              [](const QString&) { return std::nullopt; }, std::nullopt, false);
    EXPECT_EQ(filled.sql, QStringLiteral("DELETE FROM t WHERE id=$id"));
}

class SqlAction : public ActionsTest {};
ZENTRA_ON_BOTH_ENGINES(SqlAction);

TEST_P(SqlAction, TypedValuesAreWrittenAsTextOrRefused)
{
    const qint64 id = insert(QStringLiteral("INSERT INTO customers (name, phone, visits) VALUES ('Ann', '1', 1)"));
    auto* button = control<controls::TdbButton>("frmCustomer", "btnMarkVip");
    button->SetdbGeneralTableId(int(id));
    control<controls::TdbEdit>("frmCustomer", "edtPhone")->SetText(QStringLiteral("it's \"quoted\" \\"));
    control<controls::TdbEdit>("frmCustomer", "edtVisits")->SetText(QStringLiteral("7"));
    click("frmCustomer", "btnMarkVip");
    EXPECT_EQ(rows(QStringLiteral("SELECT phone, visits FROM customers")),
              QStringList{QStringLiteral("it's \"quoted\" \\|7")});

    control<controls::TdbEdit>("frmCustomer", "edtVisits")->SetText(QStringLiteral("0 WHERE 1=0; DELETE FROM customers"));
    click("frmCustomer", "btnMarkVip");
    EXPECT_EQ(count(QStringLiteral("customers")), 1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().text.contains(QLatin1String("edtVisits")));
    EXPECT_EQ(rows(QStringLiteral("SELECT visits FROM customers")), QStringList{QStringLiteral("7")});
}

} // namespace
} // namespace zentra::actions::testing
