// The file-name forms scripts and the runtime's file classes hand over.
#include "platform/rtl/PathLookup.h"

#include "rtl/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using rtl::findPathIgnoringCase;

namespace {

void touch(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

} // namespace

TEST(PathLookup, ExactNameWinsAndNewFilesKeepTheirNameInTheFolderThatExists)
{
    TempDir dir;
    touch(dir.path("Data/notes.txt"));
    touch(dir.path("Data/Notes.txt"));
    touch(dir.path("Data/Prices.TXT"));
    const std::string base = dir.path("").string();

    const struct {
        const char* relative;
        const char* expected;
    } cases[] = {
        {"Data\\Notes.txt", "Data/Notes.txt"},
        {"Data\\notes.txt", "Data/notes.txt"},
        {"DATA\\PRICES.txt", "Data/Prices.TXT"},
        {"data\\New.txt", "Data/New.txt"},
        {"Missing\\Sub\\x.txt", "Missing/Sub/x.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findPathIgnoringCase(base, c.relative), base + c.expected) << c.relative;

    // A script's relative name means the current folder and stays relative.
    std::filesystem::current_path(dir.path(""));
    EXPECT_EQ(findPathIgnoringCase(u"data\\PRICES.txt"), "Data/Prices.TXT");
}
