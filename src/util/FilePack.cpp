/*
 * Reads and writes a file pack. It holds a 32-bit little-endian entry count, then for each entry a
 * name length, the name in rtl::toAnsi form, and a size. When the size is not -1, a zlib stream
 * follows that inflates to exactly that many bytes. FilePackReader steps through the entries with
 * nextEntry: readData decodes an entry's data, and calling nextEntry again skips it. readFilePack
 * drives the reader and hands each entry to a callback. Damaged input throws EFilePackError naming
 * the entry.
 */
#include "util/FilePack.h"

#include <limits>
#include <vector>

#include <zlib.h>

#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextEncoding.h"

namespace util {

namespace {

// The buffer size for input and output in both directions.
constexpr size_t ChunkBytes = 64 * 1024;
// The most a deflate stream can expand: 258 bytes from every two bits.
constexpr std::int64_t MaxInflateRatio = 1032;
// Name length and size: the least one entry occupies.
constexpr std::int64_t MinEntryBytes = 8;

// The bytes left in the stream bound the counts and sizes a pack may claim.
std::int64_t remainingBytes(rtl::TStream& stream) { return stream.Size() - stream.Position(); }

void writeInt32(rtl::TStream& stream, std::int32_t value)
{
    std::uint32_t bits = std::uint32_t(value);
    // The bytes are written low byte first, whatever the host's byte order.
    std::uint8_t bytes[4] = {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
                             std::uint8_t(bits >> 24)};
    stream.WriteBuffer(bytes, 4);
}

[[noreturn]] void damaged(const std::u16string& what)
{
    throw EFilePackError(u"The file pack is damaged: " + what);
}

// Entries are numbered from 1 in messages.
std::u16string entryLabel(int index) { return u"entry " + rtl::IntToStr(index + 1); }

// Inflate state that is released whatever happens.
struct Inflater {
    z_stream z{};
    Inflater()
    {
        if (inflateInit(&z) != Z_OK)
            throw EFilePackError(u"The decompressor could not be started");
    }
    // The destructor releases the zlib state when damaged() throws in the middle of decoding.
    ~Inflater() { inflateEnd(&z); }
};

struct Deflater {
    z_stream z{};
    Deflater()
    {
        if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
            throw EFilePackError(u"The compressor could not be started");
    }
    ~Deflater() { deflateEnd(&z); }
};

} // namespace

FilePackReader::FilePackReader(rtl::TStream& pack) : pack_(pack)
{
    std::int32_t count = readInt32();
    // Each entry takes at least 8 bytes, so 100 remaining bytes allow at most 12 entries. A zero
    // or negative count reads as no entries.
    if (count > 0 && count > remainingBytes(pack_) / MinEntryBytes)
        damaged(u"it claims " + rtl::IntToStr(count) + u" entries, more than its size can hold");
    count_ = count > 0 ? count : 0;
}

std::int32_t FilePackReader::readInt32()
{
    std::uint8_t bytes[4];
    if (pack_.Read(bytes, 4) != 4)
        damaged(u"it ends too early");
    return std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                        std::uint32_t(bytes[3]) << 24);
}

bool FilePackReader::nextEntry(FilePackEntryHeader& header)
{
    // Data the caller did not read is decoded into a sink that discards it, leaving the stream at
    // the next header.
    if (pendingSize_ != -1)
        decodeData([](const char*, size_t) {});
    if (entriesRead_ >= count_)
        return false;
    const int index = entriesRead_++;
    std::int32_t nameLength = readInt32();
    if (nameLength < 0 || nameLength > remainingBytes(pack_))
        damaged(entryLabel(index) + u" has a name length of " + rtl::IntToStr(nameLength));
    std::string name(size_t(nameLength), '\0');
    pack_.ReadBuffer(name.data(), nameLength);
    std::int32_t size = readInt32();
    // 10 remaining bytes allow a claimed size of at most 11351 (11351 / 1032 = 10). A size of -1
    // passes as "no data".
    if (size < -1 || size / MaxInflateRatio > remainingBytes(pack_))
        damaged(entryLabel(index) + u" claims " + rtl::IntToStr(size) + u" bytes, more than its data can hold");
    header.name = rtl::fromAnsi(name);
    header.size = size;
    // pendingSize_ marks data waiting to be decoded; -1 means none.
    pendingSize_ = size;
    return true;
}

void FilePackReader::readData(rtl::TStream& target)
{
    decodeData([&target](const char* bytes, size_t length) { target.WriteBuffer(bytes, std::int64_t(length)); });
}

// Decodes one zlib stream of exactly pendingSize_ bytes; its compressed
// length is not stored, so input left over past its end is given back.
void FilePackReader::decodeData(const std::function<void(const char*, size_t)>& sink)
{
    // Nothing is pending, either because the entry has no data or because its data was already
    // read.
    if (pendingSize_ == -1)
        return;
    const std::int64_t expected = pendingSize_;
    const std::u16string label = entryLabel(entriesRead_ - 1);
    // Clearing this before decoding means that after a throw, the next nextEntry does not decode
    // the same data again.
    pendingSize_ = -1;

    Inflater inflater;
    z_stream& z = inflater.z;
    std::vector<unsigned char> input(ChunkBytes), output(ChunkBytes);
    std::int64_t decoded = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (z.avail_in == 0) {
            std::int64_t got = pack_.Read(input.data(), std::int64_t(input.size()));
            // The input ran out before zlib reported the end of the stream.
            if (got <= 0)
                damaged(label + u" ends too early");
            z.next_in = input.data();
            z.avail_in = uInt(got);
        }
        z.next_out = output.data();
        z.avail_out = uInt(output.size());
        status = inflate(&z, Z_NO_FLUSH);
        // Z_BUF_ERROR only means no progress was possible in this call; the loop supplies more
        // input and tries again.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            damaged(label + u" does not decode");
        size_t produced = output.size() - z.avail_out;
        decoded += std::int64_t(produced);
        // This is checked before the sink, so no excess bytes reach the target.
        if (decoded > expected)
            damaged(label + u" holds more data than its size says");
        sink(reinterpret_cast<const char*>(output.data()), produced);
    }
    if (decoded != expected)
        damaged(label + u" holds less data than its size says");
    // The stream is moved back by the input zlib did not consume, leaving it just past this
    // entry's compressed data.
    pack_.Seek(-std::int64_t(z.avail_in), rtl::soCurrent);
}

void readFilePack(rtl::TStream& pack, const std::function<void(const FilePackEntry&)>& onEntry)
{
    FilePackReader reader(pack);
    FilePackEntryHeader header;
    while (reader.nextEntry(header)) {
        // Entries without data get empty data.
        FilePackEntry entry{header.name, header.hasData(), {}};
        if (entry.hasData) {
            rtl::TMemoryStream data;
            reader.readData(data);
            entry.data = data.Bytes();
        }
        onEntry(entry);
    }
}

// The count is written at once; the reader then expects exactly that many entries to follow.
FilePackWriter::FilePackWriter(rtl::TStream& pack, int entryCount) : pack_(pack)
{
    writeInt32(pack_, entryCount);
}

void FilePackWriter::addEntry(std::u16string_view name, rtl::TStream& source, std::int64_t size)
{
    // The size must fit the 32-bit field it is stored in.
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max())
        throw EFilePackError(u"\"" + std::u16string(name) + u"\" is too large for a file pack");
    const std::string storedName = rtl::toAnsi(name);
    writeInt32(pack_, std::int32_t(storedName.size()));
    pack_.WriteBuffer(storedName.data(), std::int64_t(storedName.size()));
    // A size of 0 is stored as -1 and has no data stream, so the reader sees an entry without
    // data.
    writeInt32(pack_, size == 0 ? -1 : std::int32_t(size));
    if (size == 0)
        return;

    Deflater deflater;
    z_stream& z = deflater.z;
    std::vector<unsigned char> input(ChunkBytes), output(ChunkBytes);
    std::int64_t left = size;
    int flush = Z_NO_FLUSH;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // New input is read only when the previous chunk is used up and finishing has not begun.
        // After Z_FINISH, deflate is called without new input until it reports Z_STREAM_END.
        if (z.avail_in == 0 && flush == Z_NO_FLUSH) {
            std::int64_t wanted = std::min<std::int64_t>(left, std::int64_t(input.size()));
            source.ReadBuffer(input.data(), wanted);
            left -= wanted;
            z.next_in = input.data();
            z.avail_in = uInt(wanted);
            if (left == 0)
                flush = Z_FINISH;
        }
        z.next_out = output.data();
        z.avail_out = uInt(output.size());
        status = deflate(&z, flush);
        if (status == Z_STREAM_ERROR)
            throw EFilePackError(u"\"" + std::u16string(name) + u"\" could not be compressed");
        // Each call's output is written as produced, which may be no bytes.
        pack_.WriteBuffer(output.data(), std::int64_t(output.size() - z.avail_out));
    }
}

} // namespace util
