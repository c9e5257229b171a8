// The file pack reader must refuse any damaged pack with its own error,
// never crash or allocate what the input cannot hold; a pack it reads must
// read the same after being written again.
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextEncoding.h"
#include "util/FilePack.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<util::FilePackEntry> readEntries(rtl::TStream& pack)
{
    std::vector<util::FilePackEntry> entries;
    util::readFilePack(pack, [&](const util::FilePackEntry& entry) { entries.push_back(entry); });
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rtl::TMemoryStream input;
    input.WriteBuffer(data, std::int64_t(size));
    input.SetPosition(0);
    std::vector<util::FilePackEntry> entries;
    try {
        entries = readEntries(input);
    } catch (const util::EFilePackError&) {
        return 0;
    } catch (const rtl::EReadError&) {
        return 0;
    }

    rtl::TMemoryStream rewritten;
    util::FilePackWriter writer(rewritten, int(entries.size()));
    for (const util::FilePackEntry& entry : entries) {
        rtl::TMemoryStream source;
        source.WriteBuffer(entry.data.data(), std::int64_t(entry.data.size()));
        source.SetPosition(0);
        writer.addEntry(entry.name, source, std::int64_t(entry.data.size()));
    }
    rewritten.SetPosition(0);
    std::vector<util::FilePackEntry> again = readEntries(rewritten);
    if (again.size() != entries.size())
        std::abort();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Names go through the 8-bit code page; an entry of size 0 is written as one without data.
        if (rtl::toAnsi(again[i].name) != rtl::toAnsi(entries[i].name) || again[i].data != entries[i].data ||
            again[i].hasData != !entries[i].data.empty())
            std::abort();
    }
    return 0;
}
