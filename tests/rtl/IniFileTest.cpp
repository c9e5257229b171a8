#include "platform/rtl/IniFile.h"

#include <gtest/gtest.h>

using rtl::IniFile;

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    IniFile ini;
    ini.parse("\xEF\xBB\xBF; comment\r\n[Options]\r\nserver = C:\\data\\app.db \r\nDBMS=mysql\r\n"
              "dbms=ignored\r\n[mysql]\nport=3307\nsavepassword=2\nbad=12x\n");
    EXPECT_EQ(ini.readString("OPTIONS", "Server"), "C:\\data\\app.db");
    EXPECT_EQ(ini.readString("options", "DBMS"), "mysql") << "first occurrence wins";
    EXPECT_EQ(ini.readInteger("MySQL", "port", 3306), 3307);
    EXPECT_TRUE(ini.readBool("mysql", "savepassword", false));
    EXPECT_EQ(ini.readInteger("mysql", "bad", 7), 7);
    EXPECT_EQ(ini.readInteger("mysql", "missing", -1), -1);
    EXPECT_FALSE(ini.hasSection("Grids"));
}

TEST(IniFile, KeepsFileOrderAndRoundTrips)
{
    IniFile ini;
    ini.parse("[b]\nz=1\na=2\n[a]\nk=v\n");
    ini.writeString("B", "A", "3");
    ini.writeInteger("new", "n", -5);
    ini.eraseKey("b", "z");
    EXPECT_EQ(ini.text(), "[b]\na=3\n\n[a]\nk=v\n\n[new]\nn=-5\n");
    IniFile again;
    again.parse(ini.text());
    EXPECT_EQ(again.text(), ini.text());
}

TEST(IniFile, LinesOutsideSectionsAndWithoutEqualsAreIgnored)
{
    IniFile ini;
    ini.parse("orphan=1\n[s]\nno equals sign\n=empty key\n[unterminated\nk=v\n");
    EXPECT_FALSE(ini.hasKey("s", "orphan"));
    EXPECT_EQ(ini.section("s")->entries.size(), 0u);
    EXPECT_EQ(ini.readString("unterminated", "k"), "v");
}
