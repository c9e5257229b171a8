#include "SqlTestSupport.h"
#include "sql/TableCatalogue.h"

using namespace sql;

namespace {

const char* const tables =
    "[goods]\n"
    "-name=TEXT\n"
    "_price=CURRENCY\n"
    "@1price=\"( $ )\"\n"
    "@2price=\"(USD)\"\n"
    "@3price=3\n"
    "@4price=1\n"
    "_photo=IMAGE\n"
    "+id_units=units\n"
    "~id_groups=groups\n"
    "%total=price * 2\n"
    "*record_count=100\n"
    "_plain=\n"
    "[units]\n"
    "isdictionary=1\n"
    "_title=TEXT\n"
    "[a]\nisdictionary=1\n"
    "[b]\nisdictionary=0\n"
    "[c]\nisdictionary=1\n";

class Catalogue : public sqltest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        loadTables(tables);
    }
};

} // namespace

TEST_F(Catalogue, FieldEntriesAndTypes)
{
    const struct { const char* table; const char* field; const char* type; } cases[] = {
        {"goods", "name", "TEXT"},        {"GOODS", "Price", "CURRENCY"}, {"goods", "photo", "IMAGE"},
        {"goods", "id_units", "INTEGER"}, {"goods", "id_groups", "INTEGER"}, {"goods", "total", "CALC"},
        {"goods", "record_count", "COUNTER"}, {"goods", "missing", ""}, {"units", "title", "TEXT"}, {"goods", "plain", "INTEGER"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldType(QString::fromUtf8(c.table), QString::fromUtf8(c.field)), QString::fromUtf8(c.type))
            << c.table << "." << c.field;
    EXPECT_TRUE(FieldExists(QStringLiteral("Goods"), QStringLiteral("TOTAL")));
    EXPECT_FALSE(FieldExists(QStringLiteral("goods"), QStringLiteral("price_filename")));
    EXPECT_FALSE(FieldExists(QStringLiteral("units"), QStringLiteral("isdictionary")));
    EXPECT_EQ(CounterStart(QStringLiteral("goods")), 100);
    EXPECT_EQ(CounterStart(QStringLiteral("units")), 0);
    ASSERT_EQ(CalcFields().size(), 1);
    EXPECT_EQ(CalcFields()[0].expression, QStringLiteral("price * 2"));
}

TEST_F(Catalogue, ColumnListFollowsCatalogueOrderWithFileCompanions)
{
    EXPECT_EQ(TableColumnList(QStringLiteral("goods"), QStringLiteral("`")),
              QStringLiteral("`goods`.`name`,`goods`.`price`,`goods`.`photo`,`goods`.`photo_filename`,"
                             "`goods`.`id_units`,`goods`.`id_groups`,`goods`.`total`,`goods`.`record_count`,`goods`.`plain`"));
    EXPECT_EQ(TableColumnList(QStringLiteral("units")), QStringLiteral("\"units\".\"title\""));
    EXPECT_EQ(TableColumnList(QStringLiteral("nothing")), QString());
}

TEST_F(Catalogue, CalcFieldsAndQualifiedNames)
{
    EXPECT_TRUE(IsCalcField(QStringLiteral("goods.total")));
    EXPECT_FALSE(IsCalcField(QStringLiteral("Goods.total")));
    EXPECT_FALSE(IsCalcField(QStringLiteral("goods.price")));
    EXPECT_EQ(SplitQualifiedName(QStringLiteral("a.b.c")), qMakePair(QStringLiteral("a"), QStringLiteral("b.c")));
    EXPECT_EQ(SplitQualifiedName(QStringLiteral("abc")), qMakePair(QStringLiteral("abc"), QString()));
}

TEST_F(Catalogue, JoinedTablesMovesDictionariesByExchange)
{
    EXPECT_EQ(JoinedTables(QStringLiteral("m"), QStringLiteral("c.x,b.y,a.z,m.id,A.w")),
              QStringList({QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(JoinedTables(QStringLiteral("goods"), QStringLiteral("goods.name,units.title,b.x")),
              QStringList({QStringLiteral("b"), QStringLiteral("units")}));
    EXPECT_EQ(JoinedTables(QStringLiteral("goods"), QString()), QStringList());
    EXPECT_EQ(JoinedTables(QStringLiteral("goods"), QStringLiteral("b.x,,.y")), QStringList({QStringLiteral("b")}));
}

TEST_F(Catalogue, AttributesAndFormats)
{
    EXPECT_TRUE(IsDictionary(QStringLiteral("Units")));
    EXPECT_FALSE(IsDictionary(QStringLiteral("b")));
    EXPECT_FALSE(IsDictionary(QStringLiteral("goods")));
    EXPECT_TRUE(IsRequiredField(QStringLiteral("goods"), QStringLiteral("name")));
    EXPECT_TRUE(IsRequiredField(QStringLiteral("goods"), QStringLiteral("id_units")));
    EXPECT_TRUE(IsRequiredField(QStringLiteral("goods"), QStringLiteral("id_groups")));
    EXPECT_FALSE(IsRequiredField(QStringLiteral("goods"), QStringLiteral("price")));
    EXPECT_EQ(FieldAttribute(QStringLiteral("goods"), QStringLiteral("price"), 1), QStringLiteral(" $ "));
    EXPECT_EQ(FieldAttribute(QStringLiteral("goods"), QStringLiteral("price"), 2), QStringLiteral("USD"));
    EXPECT_EQ(FieldAttribute(QStringLiteral("goods"), QStringLiteral("name"), 1), QString());
    EXPECT_EQ(NumberFormat(QStringLiteral("goods"), QStringLiteral("price")), QStringLiteral("#,##0.000"));
    EXPECT_EQ(NumberFormat(QStringLiteral("goods"), QStringLiteral("name")), QStringLiteral("0.00"));
}

TEST_F(Catalogue, WrappedAttributeValues)
{
    loadTables("[t]\n@1a=\"(x)\"\n@1b=\"(ab\n@1c=\"()\"\n@1d=\"(a)\"b)\"\n@1e=\"( )\"\n@3f=0\n@1g=\"(abc\n");
    const struct { const char* field; const char* value; } cases[] = {
        {"a", "x"},
        {"b", "\"(ab"}, // four characters: too short to be wrapped
        {"g", "abc"},
        {"c", "\"()\""},
        {"d", "a)\"b)\""}, // the first ")\"" is not at the end
        {"e", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldAttribute(QStringLiteral("t"), QString::fromUtf8(c.field), 1), QString::fromUtf8(c.value))
            << c.field;
    EXPECT_EQ(NumberFormat(QStringLiteral("t"), QStringLiteral("f")), QStringLiteral("0"));
}

TEST_F(Catalogue, MissingFileGivesAnEmptyCatalogue)
{
    LoadTableCatalogue(folder.filePath(QStringLiteral("none.ini")));
    EXPECT_TRUE(CatalogueFields().isEmpty());
    EXPECT_TRUE(CalcFields().isEmpty());
    EXPECT_FALSE(IsDictionary(QStringLiteral("units")));
}
