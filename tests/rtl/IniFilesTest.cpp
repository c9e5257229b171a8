#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "rtl/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace rtl;

namespace {

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> lines(const TStrings& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(u8(list.Get(i)));
    return out;
}

using Lines = std::vector<std::string>;

class IniFilesTest : public ::testing::Test {
protected:
    void SetUp() override { resetFormatSettings(); }
    void TearDown() override { resetFormatSettings(); }
    TempDir dir;
};

} // namespace

TEST_F(IniFilesTest, TypedValuesWithFallbacks)
{
    std::ofstream(dir.path("app.ini"), std::ios::binary)
        << "\xEF\xBB\xBF[Main]\r\nname=Заказы\r\ncount=42\r\nhex=0x1F\r\ndollar=$10\r\nbad=12x\r\n"
           "on=1\r\noff=0\r\nratio=2.5\r\nday=03/05/2024\r\nmoment=03/05/2024 14:07:00\r\nat=14:07:00\r\n";
    TMemIniFile ini(dir.file("app.ini"));
    EXPECT_EQ(u8(ini.ReadString(u"MAIN", u"Name", u"-")), "Заказы");
    EXPECT_EQ(u8(ini.ReadString(u"main", u"missing", u"-")), "-");
    EXPECT_EQ(ini.ReadInteger(u"main", u"count", 0), 42);
    EXPECT_EQ(ini.ReadInteger(u"main", u"hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger(u"main", u"dollar", 0), 16);
    EXPECT_EQ(ini.ReadInteger(u"main", u"bad", -1), -1);
    EXPECT_TRUE(ini.ReadBool(u"main", u"on", false));
    EXPECT_FALSE(ini.ReadBool(u"main", u"off", true));
    EXPECT_TRUE(ini.ReadBool(u"main", u"missing", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat(u"main", u"ratio", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(u"main", u"name", -1), -1);
    EXPECT_EQ(ini.ReadDate(u"main", u"day", 0), EncodeDate(2024, 3, 5));
    EXPECT_EQ(u8(DateTimeToIso(ini.ReadDateTime(u"main", u"moment", 0))), "2024-03-05 14:07:00.000");
    EXPECT_EQ(u8(DateTimeToIso(ini.ReadTime(u"main", u"at", 0))), "1899-12-30 14:07:00.000");
    EXPECT_EQ(ini.ReadDate(u"main", u"name", -7), -7);
}

TEST_F(IniFilesTest, SectionsAndKeys)
{
    TMemIniFile ini(dir.file("none.ini"));
    ini.WriteString(u"B", u"z", u"1");
    ini.WriteInteger(u"B", u"a", -5);
    ini.WriteBool(u"A", u"flag", true);
    ini.WriteFloat(u"A", u"pi", 3.25);
    TStringList list;
    list.Add(u"stale");
    ini.ReadSections(list);
    EXPECT_EQ(lines(list), (Lines{"B", "A"}));
    ini.ReadSection(u"b", list);
    EXPECT_EQ(lines(list), (Lines{"z", "a"}));
    ini.ReadSectionValues(u"A", list);
    EXPECT_EQ(lines(list), (Lines{"flag=1", "pi=3.25"}));
    ini.ReadSection(u"missing", list);
    EXPECT_EQ(list.Count(), 0);

    EXPECT_TRUE(ini.SectionExists(u"a"));
    EXPECT_TRUE(ini.ValueExists(u"a", u"FLAG"));
    EXPECT_FALSE(ini.ValueExists(u"a", u"nope"));
    ini.DeleteKey(u"A", u"flag");
    EXPECT_FALSE(ini.ValueExists(u"A", u"flag"));
    ini.EraseSection(u"b");
    EXPECT_FALSE(ini.SectionExists(u"B"));
    EXPECT_FALSE(std::filesystem::exists(dir.path("none.ini"))) << "nothing written before UpdateFile";
    ini.UpdateFile();
    EXPECT_EQ(fileText(dir.path("none.ini")), "[A]\npi=3.25\n");

    ini.GetStrings(list);
    EXPECT_EQ(lines(list), (Lines{"[A]", "pi=3.25"}));
    list.Add(u"[C]");
    list.Add(u"k=v");
    ini.SetStrings(list);
    EXPECT_EQ(u8(ini.ReadString(u"c", u"K", u"")), "v");
    ini.Clear();
    EXPECT_FALSE(ini.SectionExists(u"A"));
}

TEST_F(IniFilesTest, FloatsAndDatesFollowTheProcessSettings)
{
    formatSettings().DecimalSeparator = u',';
    formatSettings().ShortDateFormat = u"dd/mm/yyyy";
    formatSettings().DateSeparator = u'.';
    TMemIniFile ini(dir.file("x.ini"));
    ini.WriteFloat(u"s", u"f", 1.5);
    ini.WriteDate(u"s", u"d", EncodeDate(2024, 3, 5));
    EXPECT_EQ(u8(ini.ReadString(u"s", u"f", u"")), "1,5");
    EXPECT_EQ(u8(ini.ReadString(u"s", u"d", u"")), "05.03.2024");
    EXPECT_DOUBLE_EQ(ini.ReadFloat(u"s", u"f", 0), 1.5);
}

TEST_F(IniFilesTest, TIniFileWritesThroughAndSeesOtherWriters)
{
    const std::u16string name = dir.file("live.ini");
    TIniFile first(name);
    TIniFile second(name);
    first.WriteString(u"s", u"k", u"one");
    EXPECT_EQ(fileText(dir.path("live.ini")), "[s]\nk=one\n");
    EXPECT_EQ(u8(second.ReadString(u"s", u"k", u"")), "one");
    second.WriteInteger(u"s", u"n", 7);
    EXPECT_EQ(first.ReadInteger(u"s", u"n", 0), 7);
    EXPECT_EQ(u8(first.ReadString(u"s", u"k", u"")), "one") << "the other writer's change did not lose ours";
    std::filesystem::remove(dir.path("live.ini"));
    EXPECT_FALSE(first.SectionExists(u"s"));

    TIniFile nowhere(dir.file("no/such/dir/x.ini"));
    EXPECT_EQ(u8(nowhere.ReadString(u"s", u"k", u"fallback")), "fallback");
    EXPECT_THROW(nowhere.WriteString(u"s", u"k", u"v"), EIniFileException);
    TMemIniFile memory(dir.file("no/such/dir/x.ini"));
    EXPECT_THROW(memory.UpdateFile(), EFCreateError);
}
