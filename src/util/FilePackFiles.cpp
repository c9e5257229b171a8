#include "util/FilePackFiles.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/rtl/Streams.h"
#include "platform/rtl/Utf.h"
#include "util/FilePack.h"

namespace util {

namespace fs = std::filesystem;

namespace {

fs::path pathOf(std::u16string_view name) { return fs::path(rtl::toUtf8(name)); }
std::u16string textOf(const fs::path& path) { return rtl::toUtf16(path.string()); }

// The file opened for reading; a folder is refused as the system refuses
// to open one as a file elsewhere.
std::unique_ptr<rtl::TFileStream> openForReading(const std::u16string& fileName)
{
    if (fs::is_directory(pathOf(fileName)))
        throw rtl::EFOpenError(u"Cannot open file \"" + fileName + u"\". " +
                               rtl::toUtf16(std::make_error_code(std::errc::is_a_directory).message()));
    return std::make_unique<rtl::TFileStream>(fileName, rtl::fmOpenRead);
}

// A name beside the pack that no file has yet, so writing the new pack
// never touches an existing one (or a source) until it is complete.
fs::path temporaryBeside(const fs::path& pack)
{
    std::random_device random;
    for (;;) {
        fs::path candidate = pack;
        candidate += ".tmp" + std::to_string(random());
        if (!fs::exists(candidate))
            return candidate;
    }
}

// The entry name as a path below the destination; "." and empty parts are
// dropped, ".." is refused.
fs::path relativePathOf(const std::u16string& entryName)
{
    fs::path relative;
    size_t start = 0;
    while (start <= entryName.size()) {
        size_t end = entryName.find_first_of(u"\\/", start);
        if (end == std::u16string::npos)
            end = entryName.size();
        std::u16string_view part = std::u16string_view(entryName).substr(start, end - start);
        if (part == u"..")
            throw EFilePackError(u"The entry \"" + entryName + u"\" leads out of the destination folder");
        if (!part.empty() && part != u".")
            relative /= pathOf(part);
        start = end + 1;
    }
    if (relative.empty())
        throw EFilePackError(u"The entry \"" + entryName + u"\" has no file name");
    return relative;
}

} // namespace

void PackFiles(const std::vector<std::u16string>& sourceFiles, const std::vector<std::u16string>& entryNames,
               std::u16string_view packFile)
{
    if (sourceFiles.size() != entryNames.size())
        throw EFilePackError(u"Each packed file needs one entry name");
    if (sourceFiles.empty())
        return;
    std::vector<std::int64_t> sizes;
    for (const std::u16string& source : sourceFiles)
        sizes.push_back(openForReading(source)->Size());

    const fs::path target = pathOf(packFile);
    const fs::path temporary = temporaryBeside(target);
    try {
        {
            rtl::TFileStream pack(textOf(temporary), rtl::fmCreate);
            FilePackWriter writer(pack, int(sourceFiles.size()));
            for (size_t i = 0; i < sourceFiles.size(); ++i) {
                writer.addEntry(entryNames[i], *openForReading(sourceFiles[i]), sizes[i]);
            }
        }
        fs::rename(temporary, target);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

void CompressDirectory(std::u16string_view directoryName, std::u16string_view zlibFilename)
{
    const fs::path root = pathOf(directoryName);
    std::error_code error;
    std::vector<fs::path> relativePaths;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file())
            relativePaths.push_back(it->path().lexically_relative(root));
    }
    std::sort(relativePaths.begin(), relativePaths.end());

    std::vector<std::u16string> sources, names;
    for (const fs::path& relative : relativePaths) {
        sources.push_back(textOf(root / relative));
        std::u16string name;
        for (const fs::path& part : relative)
            name += (name.empty() ? u"" : u"\\") + textOf(part);
        names.push_back(name);
    }
    PackFiles(sources, names, zlibFilename);
}

void CompressFile(std::u16string_view fileName, std::u16string_view zlibFilename)
{
    PackFiles({std::u16string(fileName)}, {textOf(pathOf(fileName).filename())}, zlibFilename);
}

void DecompressFiles(std::u16string_view zlibFilename, std::u16string_view destDirectory)
{
    const fs::path destination = pathOf(destDirectory);
    auto pack = openForReading(std::u16string(zlibFilename));
    FilePackReader reader(*pack);
    FilePackEntryHeader header;
    while (reader.nextEntry(header)) {
        const fs::path target = destination / relativePathOf(header.name);
        std::error_code error;
        if (!target.parent_path().empty())
            fs::create_directories(target.parent_path(), error);
        if (error)
            throw rtl::EFCreateError(u"Cannot create the folder \"" + textOf(target.parent_path()) + u"\". " +
                                     rtl::toUtf16(error.message()));
        rtl::TFileStream file(textOf(target), rtl::fmCreate);
        reader.readData(file);
    }
}

} // namespace util
