#pragma once
// The file pack: an entry count, then per entry its name (8-bit text in the
// system code page), its uncompressed size (-1 for an entry without data)
// and one zlib stream whose decoded length is that size. All integers are
// signed 32-bit little-endian. Pictures of a project and the script's packed
// folders both use it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"

namespace rtl {
class TStream;
}

namespace util {

// A pack that cannot be read or written: truncated, sizes that cannot be
// true, data that does not decode, an entry too large for the format.
class EFilePackError : public rtl::EStreamError {
public:
    explicit EFilePackError(std::u16string message) : rtl::EStreamError(std::move(message), "EFilePackError") {}
};

struct FilePackEntryHeader {
    std::u16string name;
    // Uncompressed bytes; -1 for an entry that carries no data at all.
    std::int32_t size = -1;
    bool hasData() const { return size != -1; }
};

struct FilePackEntry {
    std::u16string name;
    bool hasData = false;
    std::string data;
};

// Reads a pack entry by entry. Every count and size is checked against what
// the rest of the pack can hold before anything is allocated for it, and
// decoded data only grows as it actually arrives.
class FilePackReader {
public:
    // Reads the entry count; a count of 0 or less means no entries.
    explicit FilePackReader(rtl::TStream& pack);

    int entryCount() const { return count_; }
    // The next entry's name and size; false after the last entry. Data of
    // the previous entry that was not read is decoded and dropped.
    bool nextEntry(FilePackEntryHeader& header);
    // Decodes the current entry's data into target; nothing for an entry
    // without data, or when the data was read already.
    void readData(rtl::TStream& target);

private:
    std::int32_t readInt32();
    void decodeData(const std::function<void(const char*, size_t)>& sink);

    rtl::TStream& pack_;
    int count_ = 0;
    int entriesRead_ = 0;
    std::int32_t pendingSize_ = -1;
};

// Every entry in turn with its data in memory. Entries handed on before an
// error stay handed on; the error ends the reading.
void readFilePack(rtl::TStream& pack, const std::function<void(const FilePackEntry&)>& onEntry);

// Writes a pack of a known number of entries; the data is compressed at the
// highest zlib level straight into the pack.
class FilePackWriter {
public:
    FilePackWriter(rtl::TStream& pack, int entryCount);

    // `size` bytes from the source's position; an empty entry is stored
    // with size -1 and no data.
    void addEntry(std::u16string_view name, rtl::TStream& source, std::int64_t size);

private:
    rtl::TStream& pack_;
};

} // namespace util
