#include "platform/rtl/FileNames.h"
#include "rtl/RtlTestText.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(FileNames, BothSlashesDelimitPaths)
{
    struct Case { const char* path; const char* name; const char* filePath; const char* dir; const char* ext; };
    const Case cases[] = {
        {"/home/u/app/forms.xml", "forms.xml", "/home/u/app/", "/home/u/app", ".xml"},
        {"Report\\orders.fr3", "orders.fr3", "Report\\", "Report", ".fr3"},
        {"C:\\data\\a.b\\file", "file", "C:\\data\\a.b\\", "C:\\data\\a.b", ""},
        {"C:\\file.txt", "file.txt", "C:\\", "C:\\", ".txt"},
        {"/file", "file", "/", "/", ""},
        {"name.tar.gz", "name.tar.gz", "", "", ".gz"},
        {".hidden", ".hidden", "", "", ".hidden"},
        {"dir/", "", "dir/", "dir", ""},
    };
    for (const Case& c : cases) {
        std::u16string path = u16(c.path);
        EXPECT_EQ(u8(ExtractFileName(path)), c.name) << c.path;
        EXPECT_EQ(u8(ExtractFilePath(path)), c.filePath) << c.path;
        EXPECT_EQ(u8(ExtractFileDir(path)), c.dir) << c.path;
        EXPECT_EQ(u8(ExtractFileExt(path)), c.ext) << c.path;
    }
}

TEST(FileNames, ChangingExtensionsAndDelimiters)
{
    EXPECT_EQ(u8(ChangeFileExt(u"Script\\script.pas", u".dcu")), "Script\\script.dcu");
    // Only the last component's extension is replaced. a.b/file therefore gets .txt appended, and
    // an empty extension strips the old one.
    EXPECT_EQ(u8(ChangeFileExt(u"a.b/file", u".txt")), "a.b/file.txt");
    EXPECT_EQ(u8(ChangeFileExt(u"file.txt", u"")), "file");
    EXPECT_EQ(u8(IncludeTrailingPathDelimiter(u"/tmp")), "/tmp/");
    EXPECT_EQ(u8(IncludeTrailingPathDelimiter(u"C:\\data\\")), "C:\\data\\");
    // An empty path gains a forward slash.
    EXPECT_EQ(u8(IncludeTrailingPathDelimiter(u"")), "/");
    EXPECT_EQ(u8(ExcludeTrailingPathDelimiter(u"C:\\data\\")), "C:\\data");
    EXPECT_EQ(u8(ExcludeTrailingPathDelimiter(u"/tmp")), "/tmp");
    // The index is 1-based, so in a\b position 2 is the backslash. Position 4 lies past the end.
    EXPECT_TRUE(IsPathDelimiter(u"a\\b", 2));
    EXPECT_FALSE(IsPathDelimiter(u"a\\b", 4));
}
