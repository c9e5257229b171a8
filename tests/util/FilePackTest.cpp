#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <zlib.h>

#include "platform/rtl/Streams.h"
#include "platform/rtl/TextEncoding.h"
#include "rtl/TempDir.h"
#include "util/FilePack.h"
#include "util/FilePackFiles.h"

namespace {

namespace fs = std::filesystem;

std::string int32(std::int32_t value)
{
    std::uint32_t bits = std::uint32_t(value);
    return {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
}

std::string zlibOf(const std::string& data)
{
    uLongf length = compressBound(uLong(data.size()));
    std::string out(length, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
              uLong(data.size()), 9);
    out.resize(length);
    return out;
}

std::string entryBytes(const std::string& name, std::int32_t size, const std::string& stream)
{
    return int32(std::int32_t(name.size())) + name + int32(size) + stream;
}

std::unique_ptr<rtl::TMemoryStream> memoryOf(const std::string& bytes)
{
    auto stream = std::make_unique<rtl::TMemoryStream>();
    stream->WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream->SetPosition(0);
    return stream;
}

std::vector<util::FilePackEntry> readAll(const std::string& packBytes)
{
    auto pack = memoryOf(packBytes);
    std::vector<util::FilePackEntry> entries;
    util::readFilePack(*pack, [&](const util::FilePackEntry& e) { entries.push_back(e); });
    return entries;
}

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

TEST(FilePack, ReadsEntriesWhoseCompressedLengthIsFoundByDecoding)
{
    const std::string big(300000, 'z');
    const std::string pack = int32(3) + entryBytes("x.Form1.Image1.png", 5, zlibOf("hello")) +
                             entryBytes("empty.txt", -1, "") + entryBytes("big", std::int32_t(big.size()), zlibOf(big));
    auto entries = readAll(pack);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, u"x.Form1.Image1.png");
    EXPECT_EQ(entries[0].data, "hello");
    EXPECT_FALSE(entries[1].hasData);
    EXPECT_EQ(entries[2].data, big);

    EXPECT_TRUE(readAll(int32(0)).empty());
    EXPECT_TRUE(readAll(int32(-3) + "whatever").empty());
}

TEST(FilePack, WriterProducesTheLayoutAtTheHighestLevelAndReadsBack)
{
    rtl::AnsiCodePage saved = rtl::ansiCodePage();
    rtl::ansiCodePage() = rtl::AnsiCodePage::Windows1251;
    rtl::TMemoryStream pack;
    {
        util::FilePackWriter writer(pack, 2);
        auto first = memoryOf("picture bytes");
        writer.addEntry(u"Фото.png", *first, 13);
        auto empty = memoryOf("");
        writer.addEntry(u"empty", *empty, 0);
    }
    const std::string bytes(pack.Bytes());
    // Name in the 8-bit code page, then the size, then a zlib stream whose
    // header marks the best compression level.
    EXPECT_EQ(bytes.substr(0, 20), int32(2) + int32(8) + "\xD4\xEE\xF2\xEE.png" + int32(13));
    EXPECT_EQ(bytes.substr(20, 2), "\x78\xDA");
    EXPECT_EQ(bytes.substr(bytes.size() - 13), int32(5) + "empty" + int32(-1));

    auto entries = readAll(bytes);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, u"Фото.png");
    EXPECT_EQ(entries[0].data, "picture bytes");
    EXPECT_FALSE(entries[1].hasData);
    rtl::ansiCodePage() = saved;
}

TEST(FilePack, PacksWhoseSizesLieOrWhoseDataIsDamagedAreRefused)
{
    const std::string five = zlibOf("12345");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"huge count", int32(0x7FFFFFFF) + entryBytes("a", 5, five)},
        {"count beyond the file", int32(3) + entryBytes("a", 5, five)},
        {"huge name length", int32(1) + int32(2000000000) + "abc"},
        {"negative name length", int32(1) + int32(-5) + "abc"},
        {"huge size", int32(1) + entryBytes("a", 2000000000, five)},
        {"size below -1", int32(1) + entryBytes("a", -2, five)},
        {"less data than the size", int32(1) + entryBytes("a", 9, five)},
        {"more data than the size", int32(1) + entryBytes("a", 3, five)},
        {"truncated stream", int32(1) + entryBytes("a", 5, five.substr(0, five.size() - 3))},
        {"not a zlib stream", int32(1) + entryBytes("a", 5, "garbage bytes here")},
        {"truncated count", std::string("\x01\x00", 2)},
    };
    for (const Case& c : cases)
        EXPECT_THROW(readAll(c.bytes), util::EFilePackError) << c.what;
}

TEST(FilePack, EntriesBeforeADamagedOneAreHandedOn)
{
    auto pack = memoryOf(int32(2) + entryBytes("good", 5, zlibOf("12345")) + entryBytes("bad", 5, "xx"));
    std::vector<std::u16string> names;
    EXPECT_THROW(util::readFilePack(*pack, [&](const util::FilePackEntry& e) { names.push_back(e.name); }),
                 util::EFilePackError);
    EXPECT_EQ(names, std::vector<std::u16string>{u"good"});
}

TEST(FilePackFiles, DirectoryRoundTripWithRelativeBackslashNames)
{
    TempDir dir;
    const fs::path source = dir.path("source");
    writeFile(source / "a.txt", "alpha");
    writeFile(source / "sub" / "b.bin", std::string("\0\1\2", 3));
    writeFile(source / "sub" / "deeper" / "empty.txt", "");
    fs::create_directories(source / "no files");

    util::CompressDirectory(dir.file("source"), dir.file("pack.dat"));
    std::vector<std::u16string> names;
    for (const auto& e : readAll(fileText(dir.path("pack.dat"))))
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a.txt", u"sub\\b.bin", u"sub\\deeper\\empty.txt"}));

    writeFile(dir.path("out") / "a.txt", "old content to be replaced");
    util::DecompressFiles(dir.file("pack.dat"), dir.file("out"));
    EXPECT_EQ(fileText(dir.path("out") / "a.txt"), "alpha");
    EXPECT_EQ(fileText(dir.path("out") / "sub" / "b.bin"), std::string("\0\1\2", 3));
    EXPECT_TRUE(fs::is_regular_file(dir.path("out") / "sub" / "deeper" / "empty.txt"));
    EXPECT_EQ(fs::file_size(dir.path("out") / "sub" / "deeper" / "empty.txt"), 0u);

    // A folder without files writes no pack.
    util::CompressDirectory(dir.file("source/no files"), dir.file("none.dat"));
    EXPECT_FALSE(fs::exists(dir.path("none.dat")));
}

TEST(FilePackFiles, FailuresLeaveExistingFilesAlone)
{
    TempDir dir;
    writeFile(dir.path("pack.dat"), "previous pack");
    EXPECT_THROW(util::CompressFile(dir.file("missing.txt"), dir.file("pack.dat")), rtl::EFOpenError);
    EXPECT_EQ(fileText(dir.path("pack.dat")), "previous pack");

    // Packing a file into itself reads it whole before replacing it.
    writeFile(dir.path("self.txt"), "my own content");
    util::CompressFile(dir.file("self.txt"), dir.file("self.txt"));
    auto entries = readAll(fileText(dir.path("self.txt")));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, u"self.txt");
    EXPECT_EQ(entries[0].data, "my own content");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path("")), fs::directory_iterator()), 2);

    EXPECT_THROW(util::DecompressFiles(dir.file("missing.dat"), dir.file("out")), rtl::EFOpenError);
    fs::create_directories(dir.path("folder"));
    EXPECT_THROW(util::CompressFile(dir.file("folder"), dir.file("pack.dat")), rtl::EFOpenError);
    EXPECT_THROW(util::DecompressFiles(dir.file("folder"), dir.file("out")), rtl::EFOpenError);
}

TEST(FilePackFiles, EntriesThatLeadOutOfTheDestinationAreRefused)
{
    TempDir dir;
    for (const char* name : {"..\\escaped.txt", "sub/../../escaped.txt", "\\.\\"}) {
        writeFile(dir.path("evil.dat"), int32(1) + entryBytes(name, 1, zlibOf("x")));
        EXPECT_THROW(util::DecompressFiles(dir.file("evil.dat"), dir.file("out")), util::EFilePackError) << name;
    }
    EXPECT_FALSE(fs::exists(dir.path("escaped.txt")));

    // A leading delimiter stays inside the destination.
    writeFile(dir.path("lead.dat"), int32(1) + entryBytes("\\inside.txt", 1, zlibOf("x")));
    util::DecompressFiles(dir.file("lead.dat"), dir.file("out"));
    EXPECT_EQ(fileText(dir.path("out") / "inside.txt"), "x");
}

} // namespace
