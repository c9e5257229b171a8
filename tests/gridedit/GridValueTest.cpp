// What a typed value becomes in the SQL a grid writes, by the column's field type.
#include "controls/GridEditing.h"
#include "platform/grid/GridColumn.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "app/state/AppState.h"

#include <gtest/gtest.h>

using zentra::controls::GridSqlValue;

namespace {

grid::GridColumn columnOf(const char* type)
{
    grid::GridColumn column(grid::ColumnKind::Text);
    column.texts.FieldType = QString::fromLatin1(type);
    column.setItems({{QString(), -1}, {QStringLiteral("Ann"), 7}, {QStringLiteral("Bob"), 9}});
    return column;
}

struct Case {
    const char* type;
    const char* typed;
    const char* sqlite;
    const char* mysql;
};

class GridValue : public ::testing::Test {
protected:
    void TearDown() override
    {
        rtl::resetFormatSettings();
        zentra::appState() = zentra::AppState();
    }
};

} // namespace

TEST_F(GridValue, TypedValuesBecomeTheLiteralsOfTheirFieldType)
{
    rtl::formatSettings().DecimalSeparator = u',';
    rtl::formatSettings().ThousandSeparator = u' ';
    rtl::formatSettings().ShortDateFormat = u"dd.mm.yyyy";
    rtl::formatSettings().DateSeparator = u'.';
    const Case cases[] = {
        {"FK", "2", "9", "9"},
        {"FK", "0", "NULL", "NULL"},
        {"FK", "", "NULL", "NULL"},
        {"FK", "5", "NULL", "NULL"},
        {"BOOLEAN", "0", "NULL", "NULL"},
        {"BOOLEAN", "1", "1", "1"},
        {"BOOLEAN", "2", "0", "0"},
        {"REAL", "1234,5", "1234.5", "1234.5"},
        {"CURRENCY", "", "NULL", "NULL"},
        {"INTEGER", "42", "42", "42"},
        {"DATE", "05.03.2024", "\"2024-03-05 00:00:00.000\"", "'2024-03-05 00:00:00.000'"},
        {"DATETIME", "05.03.2024 10:30:00", "\"2024-03-05 10:30:00.000\"", "'2024-03-05 10:30:00.000'"},
        {"TIME", "10:30:00", "\"1899-12-30 10:30:00.000\"", "'1899-12-30 10:30:00.000'"},
        {"TEXT", "it's", "'it''s'", "'it''s'"},
        {"TEXT", "", "NULL", "NULL"},
    };
    for (bool mysql : {false, true}) {
        zentra::appState().setEngine(mysql);
        for (const Case& c : cases)
            EXPECT_EQ(GridSqlValue(columnOf(c.type), QString::fromUtf8(c.typed)),
                      QString::fromUtf8(mysql ? c.mysql : c.sqlite))
                << c.type << " " << c.typed << (mysql ? " (MySQL)" : " (SQLite)");
    }
}

TEST_F(GridValue, NumbersAndDatesThatDoNotReadRaiseAConversionError)
{
    for (const char* type : {"REAL", "CURRENCY", "DATE", "DATETIME", "TIME", "INTEGER"})
        EXPECT_THROW(GridSqlValue(columnOf(type), QStringLiteral("soon")), rtl::EConvertError) << type;
    EXPECT_THROW(GridSqlValue(columnOf("INTEGER"), QStringLiteral("1; DELETE FROM orders")), rtl::EConvertError);
}
