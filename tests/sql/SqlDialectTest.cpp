#include "SqlTestSupport.h"
#include "sql/Database.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/StoredDateTime.h"

using namespace sql;

class Dialect : public sqltest::ProjectFixture {};

TEST_F(Dialect, QuotingFollowsTheEngine)
{
    EXPECT_EQ(QuoteName(QStringLiteral("t")), QStringLiteral("\"t\""));
    EXPECT_EQ(QuoteName(QStringLiteral("t.f")), QStringLiteral("\"t\".\"f\""));
    zentra::appState().setEngine(true);
    EXPECT_EQ(QuoteName(QStringLiteral("t.f.g")), QStringLiteral("`t`.`f.g`"));
    EXPECT_EQ(FieldPart(QStringLiteral("t.f.g")), QStringLiteral("f.g"));
    EXPECT_EQ(FieldPart(QStringLiteral("f")), QStringLiteral("f"));
}

TEST_F(Dialect, EscapingPerEngine)
{
    const QString value = QStringLiteral("O'Brien \\ \"x\"");
    EXPECT_EQ(EscapeSQL(value), QStringLiteral("O''Brien \\ \"x\""));
    zentra::appState().setEngine(true);
    EXPECT_EQ(EscapeSQL(value), QStringLiteral("O''Brien \\\\ \\\"x\\\""));
}

TEST(DialectNames, ReferencedTableOfForeignKeyColumns)
{
    const struct { const char* column; const char* table; } cases[] = {
        {"customers.id_orders2", "orders"}, {"t.id_items12", "items"}, {"t.id_items10", "items10"},
        {"t.id_items", "items"},            {"t.id_x123", "x1"},        {"id_items2", "id_items2"},
        {"t.id_", ""},                      {"t.id", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReferencedTableOf(QString::fromUtf8(c.column)), QString::fromUtf8(c.table)) << c.column;
}

TEST_F(Dialect, CalculatedFieldsAreDecodedAndExpanded)
{
    loadTables("[t]\n_name=TEXT\n%total=a\\r\\nb ^equally^ 1\n%blank=\n");
    EXPECT_EQ(CalcExpression(QStringLiteral("t"), QStringLiteral("total")), QStringLiteral("(a b = 1)"));
    EXPECT_EQ(CalcExpression(QStringLiteral("T"), QStringLiteral("total")), QString());
    EXPECT_EQ(CalcExpression(QStringLiteral("t"), QStringLiteral("name")), QString());

    const QString list = QStringLiteral("\"t\".\"name\",\"T\".\"TOTAL\",\"t\".\"blank\" AS \"t.blank\",");
    EXPECT_EQ(ExpandCalcColumns(list, true),
              QStringLiteral("\"t\".\"name\",a b = 1 AS 't.total',' ' AS 't.blank'"));
    EXPECT_EQ(ExpandCalcColumns(QStringLiteral("[t].[total]"), false, QStringLiteral("[")),
              QStringLiteral("[t].[total]"));
    EXPECT_EQ(ExpandCalcColumns(QStringLiteral("`t`.`total`"), false, QStringLiteral("`")),
              QStringLiteral("a b = 1 AS 'total'"));
    EXPECT_EQ(ExpandCalcColumns(QString(), true), QString());
}

TEST(StoredDateTimeText, ParsesTheStoredFormsOnly)
{
    const QDate epoch(1899, 12, 30);
    const struct { const char* text; QDateTime expected; } cases[] = {
        {"2024-02-29 13:45:10.250", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10, 250), Qt::UTC)},
        {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC)},
        {"2024-02-29T08:05", QDateTime(QDate(2024, 2, 29), QTime(8, 5), Qt::UTC)},
        {"2024-03-01 10:00:00.123456", QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0, 123), Qt::UTC)},
        {"00:00:00", QDateTime(epoch, QTime(0, 0), Qt::UTC)},
        {"23:59:59", QDateTime(epoch, QTime(23, 59, 59), Qt::UTC)},
        {"2023-02-29", QDateTime()},
        {"0000-00-00 00:00:00", QDateTime()},
        {"25:00:00", QDateTime()},
        {"yesterday", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseStoredDateTime(QString::fromUtf8(c.text)), c.expected) << c.text;
    const QDateTime value(QDate(2024, 2, 29), QTime(13, 45, 10, 250), Qt::UTC);
    EXPECT_EQ(FormatStoredDateTime(value), QStringLiteral("2024-02-29 13:45:10.250"));
    EXPECT_EQ(ParseStoredDateTime(FormatStoredDateTime(value)), value);
}

class CounterOnSqlite : public sqltest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        db().sqlite().open(folder.filePath(QStringLiteral("sqlite.db")));
        db().sqlite().execute(QStringLiteral("CREATE TABLE \"t\" (id INTEGER PRIMARY KEY, record_count INTEGER)"));
    }
    void TearDown() override
    {
        db().sqlite().close();
        ProjectFixture::TearDown();
    }
};

TEST_F(CounterOnSqlite, NextCounterValueNeverBelowStart)
{
    EXPECT_EQ(NextCounterValue(QStringLiteral("t"), 100), 100);
    EXPECT_EQ(NextCounterValue(QStringLiteral("t"), 0), 1);
    db().sqlite().execute(QStringLiteral("INSERT INTO t (record_count) VALUES (7)"));
    EXPECT_EQ(NextCounterValue(QStringLiteral("t"), 5), 8);
    EXPECT_EQ(NextCounterValue(QStringLiteral("t"), 50), 50);
    db().sqlite().execute(QStringLiteral("UPDATE t SET record_count = 'many'"));
    EXPECT_EQ(NextCounterValue(QStringLiteral("t"), 5), 5);
    db().sqlite().execute(QStringLiteral("UPDATE t SET record_count = -2"));
    EXPECT_EQ(NextCounterValue(QStringLiteral("t"), 5), -1);
    EXPECT_THROW(NextCounterValue(QStringLiteral("missing"), 1), SqlError);
}

TEST_F(CounterOnSqlite, LastInsertIdOfTheConnection)
{
    db().sqlite().execute(QStringLiteral("INSERT INTO t (id, record_count) VALUES (41, 1)"));
    EXPECT_EQ(LastInsertId(), 41);
    db().sqlite().execute(QStringLiteral("INSERT INTO t (record_count) VALUES (2)"));
    EXPECT_EQ(LastInsertId(), 42);
}
