#include "util/FileSearch.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/Utf.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace util {

namespace fs = std::filesystem;

namespace {

// The attribute bits a Windows search would give the entry: names starting
// with a dot count as hidden, entries the user cannot write as read-only,
// and plain files carry the archive bit.
int attributesOf(const fs::path& path, const std::string& name, const struct stat& st)
{
    int attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    else
        attr |= faArchive;
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attr |= faHidden;
    if (::access(path.c_str(), W_OK) != 0)
        attr |= faReadOnly;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
        attr |= faSysFile;
    return attr;
}

std::int32_t dosTimeOf(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    return DosDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec);
}

// "*.*" matches every name on Windows, also names without an extension.
std::string maskPattern(std::string mask)
{
    if (mask == "*.*")
        return "*";
    return mask;
}

} // namespace

std::int32_t DosDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const std::uint32_t date = std::uint32_t(std::clamp(year - 1980, 0, 127)) << 9 | std::uint32_t(month) << 5 | std::uint32_t(day);
    const std::uint32_t time = std::uint32_t(hour) << 11 | std::uint32_t(minute) << 5 | std::uint32_t(second / 2);
    return std::int32_t(date << 16 | time);
}

rtl::TDateTime FileDateToDateTime(std::int32_t dosTime)
{
    const std::uint32_t value = std::uint32_t(dosTime);
    const int year = int(value >> 25) + 1980;
    const int month = int(value >> 21 & 15);
    const int day = int(value >> 16 & 31);
    const int hour = int(value >> 11 & 31);
    const int minute = int(value >> 5 & 63);
    const int second = int(value & 31) * 2;
    rtl::TDateTime date = 0;
    rtl::TDateTime time = 0;
    if (!rtl::TryEncodeDate(year, month, day, date) || !rtl::TryEncodeTime(hour, minute, second, 0, time))
        return 0;
    return date + time;
}

int TSearchObj::FindFirst(std::u16string_view path, int attr)
{
    FindClose();
    std::u16string normal(path);
    std::replace(normal.begin(), normal.end(), u'\\', u'/');
    const std::string mask = maskPattern(rtl::toUtf8(rtl::ExtractFileName(normal)));
    std::u16string folderText = rtl::ExtractFilePath(normal);
    const fs::path folder = folderText.empty() ? fs::path(".") : rtl::filesystemPath(folderText);

    std::error_code error;
    if (!fs::is_directory(folder, error))
        return ERROR_PATH_NOT_FOUND;
    const int excluded = (faHidden | faSysFile | faDirectory) & ~attr;
    std::vector<std::string> names{".", ".."};
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    if (error)
        return ERROR_PATH_NOT_FOUND;
    std::sort(names.begin() + 2, names.end());
    for (const std::string& name : names) {
        if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        const fs::path full = folder / name;
        struct stat st{};
        if (::stat(full.c_str(), &st) != 0)
            continue;
        const int bits = attributesOf(full, name, st);
        if (bits & excluded)
            continue;
        entries_.push_back({rtl::toUtf16(name), S_ISDIR(st.st_mode) ? 0 : std::int64_t(st.st_size), bits,
                            dosTimeOf(st.st_mtime)});
    }
    if (entries_.empty())
        return ERROR_FILE_NOT_FOUND;
    open_ = true;
    return FindNext();
}

int TSearchObj::FindNext()
{
    if (!open_ || next_ >= entries_.size())
        return ERROR_NO_MORE_FILES;
    makeCurrent(entries_[next_++]);
    return 0;
}

void TSearchObj::FindClose()
{
    entries_.clear();
    next_ = 0;
    open_ = false;
}

void TSearchObj::makeCurrent(const Entry& entry)
{
    name_ = entry.name;
    size_ = entry.size;
    attr_ = entry.attr;
    time_ = entry.time;
}

} // namespace util
