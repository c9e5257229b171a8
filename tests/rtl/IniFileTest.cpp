#include "platform/rtl/IniFile.h"
#include "rtl/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// A write that fails half-way (a full disk; here the file size limit of a child
// process) leaves the old file whole, and no temporary file behind.
TEST(IniFile, AFailedSaveLeavesTheOldFileAsItWas)
{
    TempDir dir;
    const std::filesystem::path file = dir.path("settings.ini");
    const std::string old = "[Grids]\nfrmMain.grid.0=120\n";
    std::ofstream(file, std::ios::binary) << old;

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        IniFile ini;
        for (int i = 0; i < 1000; ++i)
            ini.writeInteger("Grids", "frmMain.grid." + std::to_string(i), i);
        _exit(ini.save(file.string()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the save says it failed";
    EXPECT_EQ(contentOf(file), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), {}), 1) << "no temporary file is left";

    IniFile small;
    small.writeString("Options", "DBMS", "mysql");
    ASSERT_TRUE(small.save(file.string()));
    EXPECT_EQ(contentOf(file), "[Options]\nDBMS=mysql\n");
}
