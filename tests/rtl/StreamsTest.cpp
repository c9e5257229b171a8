#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "rtl/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace rtl;

namespace {

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(TStream& stream, std::string_view text) { stream.WriteBuffer(text.data(), text.size()); }

} // namespace

TEST(TMemoryStream, ReadWriteSeekAndSize)
{
    TMemoryStream stream;
    writeText(stream, "hello world");
    EXPECT_EQ(stream.Position(), 11);
    EXPECT_EQ(stream.Size(), 11);
    EXPECT_EQ(stream.Seek(-5, soEnd), 6);
    writeText(stream, "there!");
    EXPECT_EQ(stream.Bytes(), "hello there!");
    stream.SetPosition(0);
    char buffer[5];
    EXPECT_EQ(stream.Read(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    stream.Seek(20, soBeginning);
    EXPECT_EQ(stream.Read(buffer, 5), 0) << "past the end";
    writeText(stream, "!");
    EXPECT_EQ(stream.Size(), 21);
    EXPECT_EQ(stream.Bytes().substr(12, 8), std::string(8, '\0')) << "the gap is zero-filled";
    stream.SetSize(5);
    EXPECT_EQ(stream.Position(), 5);
    EXPECT_EQ(stream.Seek(-10, soCurrent), 0);
    EXPECT_THROW(stream.ReadBuffer(buffer, 6), EReadError);
}

TEST(TMemoryStream, CopyFromWholeOrPart)
{
    TMemoryStream source, target;
    writeText(source, "0123456789");
    EXPECT_EQ(target.CopyFrom(source, 0), 10) << "0 copies everything from the start";
    source.SetPosition(2);
    EXPECT_EQ(target.CopyFrom(source, 3), 3);
    EXPECT_EQ(target.Bytes(), "0123456789234");
    EXPECT_THROW(target.CopyFrom(source, 100), EReadError);
}

TEST(TFileStream, ModesAndErrors)
{
    TempDir dir;
    const std::u16string name = dir.file("data.bin");
    {
        TFileStream created(name, fmCreate);
        writeText(created, "abcdef");
    }
    {
        TFileStream readOnly(name, fmOpenRead | fmShareDenyNone);
        EXPECT_EQ(readOnly.Size(), 6);
        EXPECT_EQ(readOnly.Write("x", 1), 0) << "a read-only stream writes nothing";
        EXPECT_EQ(readOnly.ReadRemaining(), "abcdef");
    }
    {
        TFileStream readWrite(name, fmOpenReadWrite);
        char c;
        readWrite.ReadBuffer(&c, 1);
        writeText(readWrite, "XY");
        readWrite.ReadBuffer(&c, 1);
        EXPECT_EQ(c, 'd') << "reading continues after what was written";
        readWrite.SetSize(4);
        EXPECT_EQ(readWrite.Position(), 4);
    }
    EXPECT_EQ(fileBytes(dir.path("data.bin")), "aXYd");
    {
        TFileStream writeOnly(name, fmOpenWrite);
        writeOnly.Seek(0, soEnd);
        writeText(writeOnly, "!");
    }
    EXPECT_EQ(fileBytes(dir.path("data.bin")), "aXYd!") << "fmOpenWrite keeps the content";

    try {
        TFileStream missing(dir.file("missing.bin"), fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(u8(e.message()), "Cannot open file \"" + dir.path("missing.bin").string() +
                                       "\". No such file or directory");
        EXPECT_STREQ(e.className(), "EFOpenError");
    }
    EXPECT_THROW(TFileStream(dir.file("no/such/folder.bin"), fmCreate), EFCreateError);
    EXPECT_THROW(TFileStream(dir.file("missing.bin"), fmOpenReadWrite), EStreamError);
}

TEST(TMemoryStream, FilesRoundTripWithUnicodeNames)
{
    TempDir dir;
    TMemoryStream stream;
    writeText(stream, std::string("\0\x01\xFF", 3));
    stream.SaveToFile(dir.file("файл.bin"));
    TMemoryStream again;
    again.LoadFromFile(dir.file("файл.bin"));
    EXPECT_EQ(again.Bytes(), std::string("\0\x01\xFF", 3));
    EXPECT_EQ(again.Position(), 0);
    EXPECT_THROW(again.LoadFromFile(dir.file("none")), EFOpenError);
}
