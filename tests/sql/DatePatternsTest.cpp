#include "platform/rtl/FormatSettings.h"
#include "sql/DatePatterns.h"

#include <gtest/gtest.h>

using namespace sql;

TEST(DatePatterns, NamedFormatsTypesAndSeparators)
{
    rtl::resetFormatSettings();
    rtl::formatSettings().DateSeparator = u'.';
    rtl::formatSettings().TimeSeparator = u'-';
    const struct { const char* name; const char* type; const char* sqlite; const char* mysql; } cases[] = {
        {"DD/MM/YYYY", "DATE", "%d.%m.%Y", "%d.%m.%Y"},
        {"d/m/yy", "TEXT", "%d.%m.%Y", "%e.%c.%y"},
        {"dd/mmmm/yyyy", "DATE", "%d.%m.%Y", "%d.%M.%Y"},
        {"yy/mm/dd", "DATE", "%Y.%m.%d", "%y.%m.%d"},
        {"hh:mm:ss ampm", "TIME", "%H-%M-%S", "%h-%i-%S %p"},
        {"h:mm:ss", "DATE", "%H-%M-%S", "%k-%i-%S"},
        {"unknown", "DATE", "%m.%d.%Y", "%m.%d.%Y"},
        {"unknown", "TIME", "%H-%M-%S", "%H-%i-%s"},
        {"unknown", "DATETIME", "", ""},
        {"dd.mm.yyyy", "TEXT", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SQLiteDatePattern(QString::fromUtf8(c.name), QString::fromUtf8(c.type)).toStdString(), c.sqlite)
            << c.name << " " << c.type;
        EXPECT_EQ(MySQLDatePattern(QString::fromUtf8(c.name), QString::fromUtf8(c.type)).toStdString(), c.mysql)
            << c.name << " " << c.type;
    }
    rtl::resetFormatSettings();
}
