/*
 * Writes the new content to a randomly named file in the target's folder, gives it the old file's
 * permissions and renames it over the target. The temporary file is removed when writing or
 * renaming fails. canReplaceFile runs the same read-only test and also requires a folder whose
 * owner may write to it, without touching anything.
 */
#include "platform/rtl/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace rtl {

namespace fs = std::filesystem;

namespace {

// True only when the file exists and its owner-write bit is clear. A missing file, or a failed
// status call, does not count as read-only, so a new file may still be created.
bool readOnly(const fs::path& file)
{
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    return !ec && fs::exists(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// A bare name such as "a.txt" has no parent, so the current folder is the one checked.
fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A name beside `file` that no other writer picks at the same time.
fs::path temporaryBeside(const fs::path& file)
{
    // Seeded once per process. The name gets "." plus 16 hex digits plus "~", which is 18
    // characters and a terminator inside the 24-byte buffer.
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx~", static_cast<unsigned long long>(random()));
    return file.parent_path() / (file.filename().string() + suffix);
}

} // namespace

bool canReplaceFile(const std::string& path)
{
    const fs::path file(path);
    if (readOnly(file))
        return false;
    std::error_code ec;
    const fs::file_status folder = fs::status(folderOf(file), ec);
    return !ec && fs::is_directory(folder) && (folder.permissions() & fs::perms::owner_write) != fs::perms::none;
}

bool writeFileAtomically(const std::string& path, std::string_view data)
{
    const fs::path file(path);
    if (readOnly(file))
        return false;
    // The temporary file is created in the target's own folder so that the final rename stays on
    // one file system.
    const fs::path temporary = temporaryBeside(file);
    std::error_code ec;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.close();
        // close() flushes the stream, so a full disk may only show up here; the partial temporary
        // file is then deleted.
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The new file keeps the permissions the old one had.
    const fs::file_status old = fs::status(file, ec);
    if (!ec && fs::exists(old))
        fs::permissions(temporary, old.permissions(), ec);
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace rtl
