#include "SqlTestSupport.h"
#include "sql/SchemaBuilder.h"

using namespace sql;

namespace {

QString statementFor(const char* section, bool mysql)
{
    rtl::IniFile ini;
    ini.parse(section);
    EXPECT_EQ(ini.sections().size(), 1u);
    return CreateTableStatement(ini.sections().front(), mysql);
}

const char* const orders = "[orders]\n-name=TEXT\n@name=new\n_photo=IMAGE\n~id_customers=customers\n*record_count=1\n";

} // namespace

TEST(SchemaBuilder, OrdersExampleInBothForms)
{
    EXPECT_EQ(statementFor(orders, false),
              QStringLiteral("CREATE TABLE IF NOT EXISTS \"orders\" (id INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                             "\"name\" TEXT NOT NULL DEFAULT 'new', \"photo\" BLOB, \"photo_filename\" TEXT, "
                             "\"id_customers\" INTEGER NOT NULL, \"record_count\" INTEGER, "
                             "FOREIGN KEY(id_customers) REFERENCES \"customers\"(id) ON DELETE CASCADE);"));
    EXPECT_EQ(statementFor(orders, true),
              QStringLiteral("CREATE TABLE IF NOT EXISTS `orders` (id INTEGER NOT NULL PRIMARY KEY AUTO_INCREMENT, "
                             "`name` TEXT NOT NULL, `photo` MEDIUMBLOB NULL, `photo_filename` TEXT NULL, "
                             "`id_customers` INTEGER NOT NULL, `record_count` INTEGER, "
                             "CONSTRAINT `orders_id_customers` FOREIGN KEY(id_customers) REFERENCES "
                             "`customers`(id) ON DELETE CASCADE) ENGINE=INNODB DEFAULT CHARACTER SET=utf8mb4;"));
}

TEST(SchemaBuilder, ColumnAndConstraintForms)
{
    const struct {
        const char* section;
        bool mysql;
        const char* expected; // the statement between the id column and the closing part
    } cases[] = {
        {"[t]\nisdictionary=1\n", false, ""},
        {"[t]\nisdictionary=1\n", true, ""},
        {"[t]\n%total=a+b\n@1total=x\n", false, ""},
        {"[t]\n_pic=IMAGE\n@pic=none\n", false, ", \"pic\" BLOB DEFAULT 'none', \"pic_filename\" TEXT DEFAULT 'none'"},
        {"[t]\n-pic=FILE\n@pic=none\n", true, ", `pic` MEDIUMBLOB NOT NULL, `pic_filename` TEXT NOT NULL"},
        {"[t]\n_d=DATE\n@d=2020-01-01\n", false, ", \"d\" TEXT DEFAULT 2020-01-01"},
        {"[t]\n_d=DATETIME\n_m=CURRENCY\n_b=BOOLEAN\n_n=\n", true,
         ", `d` DATETIME NULL, `m` REAL NULL, `b` INTEGER NULL, `n` INTEGER NULL"},
        {"[t]\n_s=TEXT\n@s=x\n_k=INTEGER\n@k=5\n", true, ", `s` TEXT NULL, `k` INTEGER NULL DEFAULT 5"},
        {"[t]\n_s=TEXT\n@s=O'Brien\n", false, ", \"s\" TEXT DEFAULT 'O''Brien'"},
        {"[t]\n>id_a=a\n@id_a=3\n", false, ", \"id_a\" INTEGER DEFAULT '3', FOREIGN KEY(id_a) REFERENCES \"a\"(id)"},
        {"[t]\n+id_a=a\n", true,
         ", `id_a` INTEGER NOT NULL, CONSTRAINT `t_id_a` FOREIGN KEY(`id_a`) REFERENCES `a`(id)"},
        {"[t]\n^id_a=a\n", true,
         ", `id_a` INTEGER NULL, CONSTRAINT `t_id_a` FOREIGN KEY(id_a) REFERENCES `a`(id) ON DELETE CASCADE"},
        {"[t]\n>id_a=\n", false, ", \"id_a\" INTEGER, FOREIGN KEY(id_a) REFERENCES \"ERROR\"(id)"},
    };
    for (const auto& c : cases) {
        const QString head = c.mysql ? QStringLiteral("CREATE TABLE IF NOT EXISTS `t` (id INTEGER NOT NULL PRIMARY KEY AUTO_INCREMENT")
                                     : QStringLiteral("CREATE TABLE IF NOT EXISTS \"t\" (id INTEGER PRIMARY KEY ASC AUTOINCREMENT");
        const QString tail = c.mysql ? QStringLiteral(") ENGINE=INNODB DEFAULT CHARACTER SET=utf8mb4;") : QStringLiteral(");");
        EXPECT_EQ(statementFor(c.section, c.mysql), head + QString::fromUtf8(c.expected) + tail) << c.section;
    }
}

class SchemaFile : public sqltest::ProjectFixture {};

TEST_F(SchemaFile, OneStatementPerSectionInFileOrderOrOnlyTheNamedOne)
{
    const QString path = writeFile(QStringLiteral("tables.ini"), "[b]\n_x=TEXT\n[a]\n_y=REAL\n");
    const QStringList all = CreateTableStatements(path);
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all[0].startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS \"b\"")));
    EXPECT_TRUE(all[1].startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS \"a\"")));

    const QStringList onlyA = CreateTableStatements(path, QStringLiteral("A"));
    ASSERT_EQ(onlyA.size(), 1);
    EXPECT_EQ(onlyA[0], all[1]);

    zentra::appState().setEngine(true);
    EXPECT_TRUE(CreateTableStatements(path)[0].startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS `b`")));
    EXPECT_TRUE(CreateTableStatements(folder.filePath(QStringLiteral("missing.ini"))).isEmpty());
}

TEST_F(SchemaFile, CreateMySQLTablesNeedsAConnection)
{
    writeFile(QStringLiteral("tables.ini"), orders);
    zentra::appState().setEngine(true);
    EXPECT_FALSE(CreateMySQLTables());
}
