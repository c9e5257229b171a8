// Expected bytes come from tests/util/rc5_vectors.py, an independent
// computation that also checks itself against the published RC5 vectors.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextEncoding.h"
#include "rtl/TempDir.h"
#include "util/RC5.h"

namespace {

std::string bytesOf(const rtl::TMemoryStream& stream) { return std::string(stream.Bytes()); }

std::unique_ptr<rtl::TMemoryStream> streamOf(std::string_view bytes)
{
    auto stream = std::make_unique<rtl::TMemoryStream>();
    stream->WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream->SetPosition(0);
    return stream;
}

const std::string Counting20("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13", 20);
const std::string Counting16 = Counting20.substr(0, 16);
const std::string SecretCounting20(
    "\x27\xd9\xbc\x07\x07\x28\xc2\x39\xe1\x8d\xe0\x22\xee\xc1\x28\x59\x10\x11\x12\x13", 20);

struct StreamVector {
    const char* name;
    std::u16string phrase;
    std::string plain;
    std::string cipher;
};

class RC5Vectors : public testing::TestWithParam<StreamVector> {};

TEST_P(RC5Vectors, StreamEncryptsToReferenceBytesAndDecryptsBack)
{
    const StreamVector& v = GetParam();
    rtl::AnsiCodePage saved = rtl::ansiCodePage();
    rtl::ansiCodePage() = rtl::AnsiCodePage::Windows1251;

    auto streamOwner = streamOf(v.plain);
    rtl::TMemoryStream& stream = *streamOwner;
    EXPECT_TRUE(util::EncryptStream(stream, v.phrase, stream.Size()));
    // The tail shorter than a block is not even read.
    EXPECT_EQ(stream.Position(), std::int64_t(v.plain.size() / 8 * 8));
    EXPECT_EQ(bytesOf(stream), v.cipher);
    stream.SetPosition(0);
    EXPECT_TRUE(util::DecryptStream(stream, v.phrase, stream.Size()));
    EXPECT_EQ(bytesOf(stream), v.plain);

    rtl::ansiCodePage() = saved;
}

INSTANTIATE_TEST_SUITE_P(
    Reference, RC5Vectors,
    testing::Values(
        // The last four bytes of a 20-byte input are no whole block and stay.
        StreamVector{"tail_kept", u"secret", Counting20, SecretCounting20},
        // 64 bytes fold in 16 groups, 128 bytes in 32: different keys.
        StreamVector{"phrase64", std::u16string(64, u'A'), Counting16,
                     std::string("\x00\x7d\x47\x65\xbb\x92\x67\xb6\x46\xa2\x3e\x65\x86\x6c\x9c\xfb", 16)},
        StreamVector{"phrase128", std::u16string(128, u'A'), Counting16,
                     std::string("\xa0\x8d\x15\x79\x1b\x2a\xb2\x19\x70\x5f\x32\xb7\x1e\xef\xc0\x8b", 16)},
        // The phrase is taken in the 8-bit code page (here Windows-1251).
        StreamVector{"cyrillic_phrase", u"Привет", "Zentra pack 2026",
                     std::string("\x53\x65\x89\x1d\xd7\x0e\xcb\x7d\xc8\x4b\x56\xb0\x47\x00\x5c\x0b", 16)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RC5, TextEncryptionAddsSixZeroUnitsAndRoundTrips)
{
    const std::u16string expected = {0xb80f, 0x7452, 0x0a40, 0xb0e3, 0x5e2b, 0x1723, 0x4e92, 0x787a};
    std::u16string cipher = util::EncryptRC5(u"Hi", u"key");
    EXPECT_EQ(cipher, expected);
    EXPECT_EQ(util::DecryptRC5(cipher, u"key"), std::u16string(u"Hi") + std::u16string(6, u'\0'));

    // Without a key nothing is encrypted, but the six units are still added.
    EXPECT_EQ(util::EncryptRC5(u"plain", u""), std::u16string(u"plain") + std::u16string(6, u'\0'));
    EXPECT_EQ(util::DecryptRC5(u"plain", u""), u"plain");
}

TEST(RC5, EmptyKeyMovesThePositionAndChangesNothing)
{
    auto streamOwner = streamOf(Counting20);
    rtl::TMemoryStream& stream = *streamOwner;
    EXPECT_TRUE(util::EncryptStream(stream, u"", 12));
    EXPECT_EQ(stream.Position(), 12);
    EXPECT_EQ(bytesOf(stream), Counting20);
}

TEST(RC5, StreamFunctionsStartAtThePositionAndAnswerFalseWhenTheStreamEndsEarly)
{
    // From position 0 the whole stream is done.
    auto wholeOwner = streamOf(Counting20);
    rtl::TMemoryStream& whole = *wholeOwner;
    EXPECT_TRUE(util::EncryptStreamRC5(whole, u"secret"));
    EXPECT_EQ(bytesOf(whole), SecretCounting20);

    // Asking for more bytes than remain: whole blocks read are done, then false.
    auto shortStreamOwner = streamOf(Counting20);
    rtl::TMemoryStream& shortStream = *shortStreamOwner;
    EXPECT_FALSE(util::EncryptStream(shortStream, u"secret", 32));
    EXPECT_EQ(bytesOf(shortStream), SecretCounting20);

    auto fromEightOwner = streamOf(Counting20);
    rtl::TMemoryStream& fromEight = *fromEightOwner;
    fromEight.SetPosition(8);
    EXPECT_FALSE(util::DecryptStreamRC5(fromEight, u"secret"));
    EXPECT_EQ(bytesOf(fromEight).substr(0, 8), Counting20.substr(0, 8));
}

TEST(RC5, FilesAreProcessedInPlace)
{
    TempDir dir;
    {
        std::ofstream out(dir.path("data.bin"), std::ios::binary);
        out << Counting20;
    }
    auto read = [&] {
        std::ifstream in(dir.path("data.bin"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_TRUE(util::EncryptFileRC5(dir.file("data.bin"), u"secret"));
    EXPECT_EQ(read(), SecretCounting20);
    EXPECT_TRUE(util::DecryptFileRC5(dir.file("data.bin"), u"secret"));
    EXPECT_EQ(read(), Counting20);
    EXPECT_TRUE(util::EncryptFileRC5(dir.file("data.bin"), u""));
    EXPECT_EQ(read(), Counting20);

    EXPECT_THROW(util::EncryptFileRC5(dir.file("missing.bin"), u"secret"), rtl::EFOpenError);
}

} // namespace
