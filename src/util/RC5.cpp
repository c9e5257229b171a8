#include "util/RC5.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextEncoding.h"

namespace util {

namespace {

constexpr int Rounds = 12;
constexpr int TableWords = 2 * (Rounds + 1);
constexpr int KeyBytes = 64;
constexpr int KeyWords = KeyBytes / 4;
constexpr std::int64_t BlockBytes = 8;
constexpr std::uint32_t P32 = 0xB7E15163;
constexpr std::uint32_t Q32 = 0x9E3779B9;

using KeyTable = std::array<std::uint32_t, TableWords>;

std::uint32_t loadWord(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

void storeWord(std::uint8_t* bytes, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = std::uint8_t(word >> (8 * i));
}

// The phrase repeated up to a multiple of 64 bytes, folded group by group
// into the 16 key words.
std::array<std::uint32_t, KeyWords> foldPassPhrase(std::u16string_view passPhrase)
{
    std::string phrase = rtl::toAnsi(passPhrase);
    for (size_t next = 0; phrase.size() % KeyBytes != 0; ++next)
        phrase.push_back(phrase[next]);
    std::array<std::uint32_t, KeyWords> key{};
    size_t p = 0;
    for (size_t offset = 0; offset < phrase.size(); offset += 4) {
        std::uint32_t group = loadWord(reinterpret_cast<const std::uint8_t*>(phrase.data() + offset));
        key[p] = std::rotl(key[p], int(group & 31)) ^ group;
        p = (p + 1) % KeyWords;
    }
    return key;
}

KeyTable expandKey(std::array<std::uint32_t, KeyWords> key)
{
    KeyTable s;
    s[0] = P32;
    for (int i = 1; i < TableWords; ++i)
        s[i] = s[i - 1] + Q32;
    std::uint32_t a = 0, b = 0;
    for (int k = 0, i = 0, j = 0; k < 3 * TableWords; ++k) {
        a = s[i] = std::rotl(s[i] + a + b, 3);
        b = key[j] = std::rotl(key[j] + a + b, int((a + b) & 31));
        i = (i + 1) % TableWords;
        j = (j + 1) % KeyWords;
    }
    return s;
}

void encryptBlock(const KeyTable& s, std::uint8_t* block)
{
    std::uint32_t a = loadWord(block) + s[0];
    std::uint32_t b = loadWord(block + 4) + s[1];
    for (int r = 1; r <= Rounds; ++r) {
        a = std::rotl(a ^ b, int(b & 31)) + s[2 * r];
        b = std::rotl(b ^ a, int(a & 31)) + s[2 * r + 1];
    }
    storeWord(block, a);
    storeWord(block + 4, b);
}

void decryptBlock(const KeyTable& s, std::uint8_t* block)
{
    std::uint32_t a = loadWord(block);
    std::uint32_t b = loadWord(block + 4);
    for (int r = Rounds; r >= 1; --r) {
        b = std::rotr(b - s[2 * r + 1], int(a & 31)) ^ a;
        a = std::rotr(a - s[2 * r], int(b & 31)) ^ b;
    }
    storeWord(block, a - s[0]);
    storeWord(block + 4, b - s[1]);
}

enum class Direction { Encrypt, Decrypt };

void processBlocks(const KeyTable& table, Direction direction, std::uint8_t* data, std::int64_t length)
{
    for (std::int64_t offset = 0; offset + BlockBytes <= length; offset += BlockBytes) {
        if (direction == Direction::Encrypt)
            encryptBlock(table, data + offset);
        else
            decryptBlock(table, data + offset);
    }
}

// Reads a run of whole blocks, transforms them, steps back and writes them
// over the originals; a short read still rewrites the whole blocks it got.
bool processStream(rtl::TStream& stream, std::u16string_view passPhrase, std::int64_t byteCount,
                   Direction direction)
{
    try {
        if (passPhrase.empty()) {
            stream.Seek(byteCount, rtl::soCurrent);
            return true;
        }
        const KeyTable table = expandKey(foldPassPhrase(passPhrase));
        constexpr std::int64_t ChunkBytes = 64 * 1024;
        std::vector<std::uint8_t> chunk(ChunkBytes);
        std::int64_t wholeBlocks = byteCount > 0 ? byteCount / BlockBytes * BlockBytes : 0;
        while (wholeBlocks > 0) {
            std::int64_t wanted = std::min(wholeBlocks, ChunkBytes);
            std::int64_t got = stream.Read(chunk.data(), wanted);
            std::int64_t usable = got > 0 ? got / BlockBytes * BlockBytes : 0;
            processBlocks(table, direction, chunk.data(), usable);
            stream.Seek(-got, rtl::soCurrent);
            stream.WriteBuffer(chunk.data(), usable);
            if (got != wanted)
                return false;
            wholeBlocks -= wanted;
        }
        return true;
    } catch (const rtl::Exception&) {
        return false;
    }
}

bool processFile(std::u16string_view fileName, std::u16string_view key, Direction direction)
{
    rtl::TFileStream file(fileName, rtl::fmOpenReadWrite);
    return processStream(file, key, file.Size(), direction);
}

std::u16string processText(std::u16string_view text, std::u16string_view key, Direction direction)
{
    std::vector<std::uint8_t> littleEndian;
    littleEndian.reserve(2 * text.size());
    for (char16_t unit : text) {
        littleEndian.push_back(std::uint8_t(unit));
        littleEndian.push_back(std::uint8_t(unit >> 8));
    }
    rtl::TMemoryStream bytes;
    bytes.WriteBuffer(littleEndian.data(), std::int64_t(littleEndian.size()));
    bytes.SetPosition(0);
    processStream(bytes, key, bytes.Size(), direction);
    std::u16string result(text.size(), u'\0');
    const std::uint8_t* data = bytes.Memory();
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    return result;
}

} // namespace

bool EncryptStream(rtl::TStream& stream, std::u16string_view passPhrase, std::int64_t byteCount)
{
    return processStream(stream, passPhrase, byteCount, Direction::Encrypt);
}

bool DecryptStream(rtl::TStream& stream, std::u16string_view passPhrase, std::int64_t byteCount)
{
    return processStream(stream, passPhrase, byteCount, Direction::Decrypt);
}

bool EncryptFileRC5(std::u16string_view fileName, std::u16string_view key)
{
    return processFile(fileName, key, Direction::Encrypt);
}

bool DecryptFileRC5(std::u16string_view fileName, std::u16string_view key)
{
    return processFile(fileName, key, Direction::Decrypt);
}

bool EncryptStreamRC5(rtl::TStream& stream, std::u16string_view key)
{
    return EncryptStream(stream, key, stream.Size());
}

bool DecryptStreamRC5(rtl::TStream& stream, std::u16string_view key)
{
    return DecryptStream(stream, key, stream.Size());
}

std::u16string EncryptRC5(std::u16string_view text, std::u16string_view key)
{
    std::u16string padded(text);
    padded.append(6, u'\0');
    return processText(padded, key, Direction::Encrypt);
}

std::u16string DecryptRC5(std::u16string_view text, std::u16string_view key)
{
    return processText(text, key, Direction::Decrypt);
}

} // namespace util
