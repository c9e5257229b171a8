#include "MySqlTestSupport.h"
#include "platform/vcl/Dialogs.h"
#include "platform/rtl/FormatSettings.h"
#include "sql/LookupItems.h"
#include "sql/MySqlPrivileges.h"
#include "sql/SchemaBuilder.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/dbSQL.h"

using namespace sql;

using sqltest::errorOf;

namespace {

class MySql : public sqltest::MySqlFixture {
protected:
    QStringList grantsToPublic()
    {
        QStringList grants;
        auto rows = admin.query(QStringLiteral("SHOW GRANTS FOR PUBLIC"));
        for (bool more = rows->first(); more; more = rows->next())
            grants << rows->asString(0);
        return grants;
    }
};

} // namespace

TEST_F(MySql, ValuesDatesAndNullsReadBackByType)
{
    mysql().execute(QStringLiteral(
        "CREATE TABLE t (i INTEGER, big BIGINT UNSIGNED, r DOUBLE, m DECIMAL(10,2), s TEXT, "
        "d DATE, tm TIME, dt DATETIME, b MEDIUMBLOB) CHARACTER SET utf8mb4"));
    mysql().execute(QString::fromUtf8(
        "INSERT INTO t VALUES (-42, 18446744073709551615, 0.1, 12.50, 'Grüße 😀', '2024-02-29', '13:45:10', "
        "'2024-02-29 13:45:10', x'00ff')"));
    mysql().execute(QStringLiteral("INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    auto rows = mysql().query(QStringLiteral("SELECT * FROM t ORDER BY i IS NULL"));
    ASSERT_EQ(rows->rowCount(), 2);
    ASSERT_EQ(rows->columnCount(), 9);
    EXPECT_EQ(rows->columnIndex(QStringLiteral("DT")), 7);
    ASSERT_TRUE(rows->first());
    EXPECT_EQ(rows->asInteger(0), -42);
    EXPECT_EQ(rows->asString(1), QStringLiteral("18446744073709551615"));
    EXPECT_DOUBLE_EQ(rows->asFloat(2), 0.1);
    EXPECT_EQ(rows->asString(3), QStringLiteral("12.50"));
    EXPECT_DOUBLE_EQ(rows->asFloat(3), 12.5);
    EXPECT_EQ(rows->asString(4), QString::fromUtf8("Grüße 😀"));
    EXPECT_DOUBLE_EQ(rows->asDateTime(5), rtl::EncodeDate(2024, 2, 29));
    EXPECT_DOUBLE_EQ(rows->asDateTime(6), rtl::EncodeTime(13, 45, 10, 0));
    EXPECT_DOUBLE_EQ(rows->asDateTime(7), rtl::EncodeDateTime(2024, 2, 29, 13, 45, 10, 0));
    EXPECT_EQ(rows->asBytes(8), QByteArray("\x00\xff", 2));

    ASSERT_TRUE(rows->next());
    EXPECT_TRUE(rows->isNull(0));
    EXPECT_EQ(rows->asInteger(0), 0);
    EXPECT_EQ(rows->asString(4), QString());
    EXPECT_EQ(rows->asDateTime(5), 0);
    EXPECT_EQ(rows->asDateTime(7), 0);
    EXPECT_FALSE(rows->next());
}

TEST_F(MySql, BlobParametersRoundTripThroughPreparedStatements)
{
    mysql().execute(QStringLiteral("CREATE TABLE f (id INTEGER PRIMARY KEY AUTO_INCREMENT, data MEDIUMBLOB, "
                                   "name TEXT, n INTEGER, at DATETIME) CHARACTER SET utf8mb4"));
    QByteArray blob(200000, '\0');
    for (int i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<char>(i % 251); // every byte value, quotes and backslashes included
    const QString name = QString::fromUtf8("it's a \\ \"name\" :x ") + QString(100, QLatin1Char('z'));
    mysql().execute(QStringLiteral("INSERT INTO f (data, name, n, at) VALUES (:data, :name, :n, :at)"),
                    {{QStringLiteral("data"), blob}, {QStringLiteral("NAME"), name}, {QStringLiteral("n"), QVariant()},
                     {QStringLiteral("at"), QStringLiteral("2024-01-02 03:04:05")}});
    EXPECT_EQ(LastInsertId(), 1);

    auto rows = mysql().query(QStringLiteral("SELECT id, data, name, n, at FROM f WHERE name = :name AND ':no' <> ''"),
                              {{QStringLiteral("name"), name}});
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->asInteger(0), 1);
    EXPECT_EQ(rows->asBytes(1), blob);
    EXPECT_EQ(rows->asString(2), name);
    EXPECT_TRUE(rows->isNull(3));
    EXPECT_DOUBLE_EQ(rows->asDateTime(4), rtl::EncodeDateTime(2024, 1, 2, 3, 4, 5, 0));

    EXPECT_EQ(errorOf([&] { mysql().execute(QStringLiteral("UPDATE f SET data = :other"), {{QStringLiteral("data"), blob}}); }),
              QStringLiteral("No value given for parameter :other"));
}

TEST_F(MySql, ErrorsCarryTheServerTextAndTheConnectionStaysUsable)
{
    mysql().execute(QStringLiteral("CREATE TABLE u (id INTEGER PRIMARY KEY)"));
    mysql().execute(QStringLiteral("INSERT INTO u VALUES (1)"));
    EXPECT_EQ(errorOf([&] { mysql().execute(QStringLiteral("INSERT INTO u VALUES (1)")); }),
              QStringLiteral("Duplicate entry '1' for key 'PRIMARY'"));
    EXPECT_TRUE(errorOf([&] { mysql().query(QStringLiteral("SELEC 1")); }).contains(QStringLiteral("SQL syntax")));
    EXPECT_TRUE(errorOf([&] { mysql().query(QStringLiteral("SELECT :p"), {{QStringLiteral("q"), 1}}); })
                    .startsWith(QStringLiteral("No value given")));
    EXPECT_EQ(mysql().query(QStringLiteral("SELECT count(*) FROM u"))->asInteger(0), 1);
    EXPECT_TRUE(mysql().listDatabases().contains(database));

    MySqlSettings wrong = testsupport::testMariaDbSettings();
    wrong.password = QStringLiteral("not-the-password");
    MySqlConnection refused;
    refused.setSettings(wrong);
    EXPECT_TRUE(errorOf([&] { refused.connect(); }).startsWith(QStringLiteral("Access denied for user")));
    EXPECT_FALSE(refused.connected());
    EXPECT_EQ(errorOf([&] { refused.query(QStringLiteral("SELECT 1")); }),
              QStringLiteral("Not connected to the MySQL server"));
    EXPECT_EQ(errorOf([&] { refused.listDatabases(); }), QStringLiteral("Not connected to the MySQL server"));
}

TEST_F(MySql, CreateMySQLTablesBuildsTheDeclaredSchemaOnceAndLeavesItAlone)
{
    writeFile(QStringLiteral("TABLES.INI"),
              "[orders]\n-name=TEXT\n@name=new\n_photo=IMAGE\n~id_customers=customers\n>id_customers2=customers\n"
              "_total=CURRENCY\n@total=0\n_paid=BOOLEAN\n_day=DATE\n%net=total / 1.2\n*record_count=1\n"
              "[customers]\nisdictionary=1\n-title=TEXT\n");
    EXPECT_TRUE(CreateMySQLTables());
    EXPECT_TRUE(CreateMySQLTables());

    auto columns = mysql().query(QStringLiteral(
        "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, IS_NULLABLE, COALESCE(COLUMN_DEFAULT, '-'), EXTRA "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME DESC, ORDINAL_POSITION"));
    QStringList described;
    for (bool more = columns->first(); more; more = columns->next()) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << columns->asString(c);
        described << cells.join(QLatin1Char(' ')).trimmed();
    }
    EXPECT_EQ(described, QStringList({
        QStringLiteral("orders id int NO - auto_increment"),
        QStringLiteral("orders name text NO -"),
        QStringLiteral("orders photo mediumblob YES NULL"),
        QStringLiteral("orders photo_filename text YES NULL"),
        QStringLiteral("orders id_customers int NO -"),
        QStringLiteral("orders id_customers2 int YES NULL"),
        QStringLiteral("orders total double YES 0"),
        QStringLiteral("orders paid int YES NULL"),
        QStringLiteral("orders day date YES NULL"),
        QStringLiteral("orders record_count int YES NULL"),
        QStringLiteral("customers id int NO - auto_increment"),
        QStringLiteral("customers title text NO -"),
    }));

    auto keys = mysql().query(QStringLiteral(
        "SELECT CONSTRAINT_NAME, TABLE_NAME, REFERENCED_TABLE_NAME, DELETE_RULE FROM "
        "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = DATABASE() ORDER BY CONSTRAINT_NAME"));
    QStringList constraints;
    for (bool more = keys->first(); more; more = keys->next())
        constraints << keys->asString(0) + QLatin1Char(' ') + keys->asString(2) + QLatin1Char(' ') + keys->asString(3);
    EXPECT_EQ(constraints, QStringList({QStringLiteral("orders_id_customers customers CASCADE"),
                                        QStringLiteral("orders_id_customers2 customers RESTRICT")}));
    EXPECT_EQ(mysql().query(QStringLiteral("SELECT @@foreign_key_checks"))->asInteger(0), 1);
}

TEST_F(MySql, AFailingCreateStatementIsShownAndTheChecksComeBackOn)
{
    writeFile(QStringLiteral("tables.ini"), "[a]\n_x=TEXT\n[b]\n_y=NOT A TYPE\n[c]\n_z=TEXT\n");
    QStringList shown;
    auto previous = vcl::setMessageInterceptor([&](const vcl::MessageRequest& r) {
        shown << r.text;
        return vcl::MsgResult::Ok;
    });
    EXPECT_FALSE(CreateMySQLTables());
    vcl::setMessageInterceptor(previous);
    ASSERT_EQ(shown.size(), 1);
    const QString prefix = QStringLiteral("Exception raised with message: ");
    EXPECT_TRUE(shown[0].startsWith(prefix) && shown[0].size() > prefix.size()) << shown[0].toStdString();
    QStringList tables;
    auto rows = mysql().query(QStringLiteral("SHOW TABLES"));
    for (bool more = rows->first(); more; more = rows->next())
        tables << rows->asString(0);
    EXPECT_EQ(tables, QStringList{QStringLiteral("a")});
    EXPECT_EQ(mysql().query(QStringLiteral("SELECT @@foreign_key_checks"))->asInteger(0), 1);
}

TEST_F(MySql, PrivilegeCheckReadsTheSecondGrantRow)
{
    const auto withCreateUser = createUser(QStringLiteral("SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER"));
    const auto selectOnlyUser = createUser(QStringLiteral("SELECT"));

    // Grants to every user (MariaDB gives some on the test databases) add rows
    // of their own, and anything but two rows gives no answer.
    const QStringList publicGrants = grantsToPublic();
    if (!publicGrants.isEmpty()) {
        connectAs(withCreateUser);
        EXPECT_FALSE(CheckMySQLPrivileges().has_value());
    }
    for (QString grant : publicGrants)
        admin.execute(grant.replace(QStringLiteral("GRANT "), QStringLiteral("REVOKE "))
                          .replace(QStringLiteral(" TO PUBLIC"), QStringLiteral(" FROM PUBLIC")));

    connectAs(withCreateUser);
    const auto withCreate = CheckMySQLPrivileges();
    connectAs(selectOnlyUser);
    const auto readOnly = CheckMySQLPrivileges();
    // Global grants only: one row.
    connectAs(testsupport::testMariaDbSettings("ZENTRA_TEST_MYSQL_RO_USER"));
    const auto globalOnly = CheckMySQLPrivileges();
    for (const QString& grant : publicGrants)
        admin.execute(grant);

    ASSERT_TRUE(withCreate.has_value());
    EXPECT_TRUE(withCreate->contains(QStringLiteral("CREATE")));
    EXPECT_TRUE(withCreate->contains(QStringLiteral("ALTER")));
    ASSERT_TRUE(readOnly.has_value());
    EXPECT_FALSE(readOnly->contains(QStringLiteral("CREATE")));
    EXPECT_TRUE(readOnly->contains(QStringLiteral("SELECT")));
    EXPECT_FALSE(globalOnly.has_value());
}

TEST_F(MySql, ExecSQLReportsServerErrorsAndBindsTheMySQLParameters)
{
    mysql().execute(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY AUTO_INCREMENT, data MEDIUMBLOB NOT NULL, "
                                   "record_count INTEGER)"));
    QStringList shown;
    auto previous = vcl::setMessageInterceptor([&](const vcl::MessageRequest& r) {
        shown << r.text;
        return vcl::MsgResult::No;
    });
    EXPECT_TRUE(ExecSQL(QStringLiteral("INSERT INTO p (data, record_count) VALUES (:data, 7)"), nullptr, nullptr,
                        {{QStringLiteral("data"), QByteArray("a'b\\c\0", 6)}}, {}));
    EXPECT_FALSE(ExecSQL(QStringLiteral("INSERT INTO p (data) VALUES (NULL)"), nullptr, nullptr));
    vcl::setMessageInterceptor(previous);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Column 'data' cannot be null")));
    EXPECT_EQ(mysql().query(QStringLiteral("SELECT data FROM p"))->asBytes(0), QByteArray("a'b\\c\0", 6));
    EXPECT_EQ(NextCounterValue(QStringLiteral("p"), 5), 8);
    EXPECT_EQ(NextCounterValue(QStringLiteral("p"), 100), 100);
}

TEST_F(MySql, LookupListLeavesOutRowsWithoutADate)
{
    rtl::resetFormatSettings();
    mysql().execute(QStringLiteral("CREATE TABLE d (id INTEGER PRIMARY KEY, day DATE, at TIME)"));
    mysql().execute(QStringLiteral("INSERT INTO d VALUES (1, '2024-02-29', '10:30:00'), (2, NULL, NULL)"));
    QList<LookupItem> items;
    LoadLookupItems(QStringLiteral("d"), QStringLiteral("day"), items, true, QStringLiteral("DATE"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, -1);
    EXPECT_EQ(items[0].text, QString());
    EXPECT_EQ(items[1].id, 1);
    EXPECT_EQ(items[1].text, QStringLiteral("02/29/2024"));
    LoadLookupItems(QStringLiteral("d"), QStringLiteral("at"), items, false, QStringLiteral("TIME"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].text, QStringLiteral("10:30:00"));
}
