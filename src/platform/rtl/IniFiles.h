#pragma once
// Delphi's INI file classes over rtl::IniFile (UTF-8 files, keys and sections
// without regard to case). TMemIniFile works in memory until UpdateFile;
// TIniFile behaves like the Windows profile functions: the file is the truth,
// re-read when it changed on disk and written at every change.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/TObject.h"

namespace rtl {

class TStrings;

class TCustomIniFile : public TObject {
public:
    explicit TCustomIniFile(std::u16string fileName);
    const char* ClassName() const override { return "TCustomIniFile"; }

    const std::u16string& FileName() const { return fileName_; }

    std::u16string ReadString(std::u16string_view section, std::u16string_view ident, std::u16string_view fallback);
    void WriteString(std::u16string_view section, std::u16string_view ident, std::u16string_view value);
    // Decimal or hexadecimal ("$" or "0x"); the fallback when absent or not a number.
    int ReadInteger(std::u16string_view section, std::u16string_view ident, int fallback);
    void WriteInteger(std::u16string_view section, std::u16string_view ident, int value);
    // An integer, nonzero meaning true; written as 1 or 0.
    bool ReadBool(std::u16string_view section, std::u16string_view ident, bool fallback);
    void WriteBool(std::u16string_view section, std::u16string_view ident, bool value);
    // Numbers, dates and times in the process-wide format settings.
    double ReadFloat(std::u16string_view section, std::u16string_view ident, double fallback);
    void WriteFloat(std::u16string_view section, std::u16string_view ident, double value);
    TDateTime ReadDate(std::u16string_view section, std::u16string_view ident, TDateTime fallback);
    void WriteDate(std::u16string_view section, std::u16string_view ident, TDateTime value);
    TDateTime ReadDateTime(std::u16string_view section, std::u16string_view ident, TDateTime fallback);
    void WriteDateTime(std::u16string_view section, std::u16string_view ident, TDateTime value);
    TDateTime ReadTime(std::u16string_view section, std::u16string_view ident, TDateTime fallback);
    void WriteTime(std::u16string_view section, std::u16string_view ident, TDateTime value);

    // The list is cleared first: key names / section names / "key=value" lines.
    void ReadSection(std::u16string_view section, TStrings& strings);
    void ReadSections(TStrings& strings);
    void ReadSectionValues(std::u16string_view section, TStrings& strings);
    bool SectionExists(std::u16string_view section);
    bool ValueExists(std::u16string_view section, std::u16string_view ident);
    void EraseSection(std::u16string_view section);
    void DeleteKey(std::u16string_view section, std::u16string_view ident);
    // Writes the content to FileName; EFCreateError when it cannot be written.
    virtual void UpdateFile();

protected:
    // Brings the content up to date before it is read or changed.
    virtual void refresh() {}
    // Called after every change.
    virtual void changed() {}

    IniFile ini_;

private:
    std::u16string fileName_;
};

class TMemIniFile : public TCustomIniFile {
public:
    // Reads the file (UTF-8); a missing file gives an empty object.
    explicit TMemIniFile(std::u16string fileName);
    const char* ClassName() const override { return "TMemIniFile"; }

    void Clear();
    // The whole content as INI text lines, and back.
    void GetStrings(TStrings& strings) const;
    void SetStrings(const TStrings& strings);
};

class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(std::u16string fileName);
    const char* ClassName() const override { return "TIniFile"; }

    // Every change is already written; this only writes the file again.
    void UpdateFile() override;

protected:
    void refresh() override;
    void changed() override;

private:
    std::filesystem::file_time_type loadedTime_{};
    std::uintmax_t loadedSize_ = 0;
    bool loaded_ = false;
};

} // namespace rtl
