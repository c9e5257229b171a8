#pragma once
// A walk over the entries of a folder that match a file mask, one entry at a
// time, with the entry's name, size, attribute bits and time of last write
// as a packed DOS date-time in local time. Results are the operating
// system's codes of a Windows file search, which scripts compare with.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace util {

constexpr int faReadOnly = 1;
constexpr int faHidden = 2;
constexpr int faSysFile = 4;
constexpr int faDirectory = 16;
constexpr int faArchive = 32;

constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_PATH_NOT_FOUND = 3;
constexpr int ERROR_NO_MORE_FILES = 18;

// Packs a local time into the DOS form (two-second resolution, years 1980 to 2107).
std::int32_t DosDateTime(int year, int month, int day, int hour, int minute, int second);
rtl::TDateTime FileDateToDateTime(std::int32_t dosTime);

class TSearchObj {
public:
    // Path is a folder and a mask with * and ? (either slash); matching
    // ignores letter case as the projects' Windows paths expect. Hidden,
    // system and folder entries are skipped unless Attr has their bit.
    // Answers 0 with the first entry current, else the error code.
    int FindFirst(std::u16string_view path, int attr);
    int FindNext();
    void FindClose();

    const std::u16string& Name() const { return name_; }
    std::int64_t Size() const { return size_; }
    int Attr() const { return attr_; }
    std::int32_t Time() const { return time_; }
    rtl::TDateTime DateTime() const { return FileDateToDateTime(time_); }

private:
    struct Entry {
        std::u16string name;
        std::int64_t size = 0;
        int attr = 0;
        std::int32_t time = 0;
    };
    void makeCurrent(const Entry& entry);

    std::vector<Entry> entries_;
    size_t next_ = 0;
    bool open_ = false;
    std::u16string name_;
    std::int64_t size_ = 0;
    int attr_ = 0;
    std::int32_t time_ = 0;
};

} // namespace util
