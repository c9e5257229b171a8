#include "platform/rtl/IniFiles.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/PathLookup.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Utf.h"

namespace rtl {

namespace {

std::string utf8(std::u16string_view text) { return toUtf8(text); }

} // namespace

TCustomIniFile::TCustomIniFile(std::u16string fileName) : fileName_(std::move(fileName)) {}

std::u16string TCustomIniFile::ReadString(std::u16string_view section, std::u16string_view ident,
                                          std::u16string_view fallback)
{
    refresh();
    auto value = ini_.value(utf8(section), utf8(ident));
    return value ? toUtf16(*value) : std::u16string(fallback);
}

void TCustomIniFile::WriteString(std::u16string_view section, std::u16string_view ident, std::u16string_view value)
{
    refresh();
    ini_.writeString(utf8(section), utf8(ident), utf8(value));
    changed();
}

int TCustomIniFile::ReadInteger(std::u16string_view section, std::u16string_view ident, int fallback)
{
    return StrToIntDef(ReadString(section, ident, u""), fallback);
}

void TCustomIniFile::WriteInteger(std::u16string_view section, std::u16string_view ident, int value)
{
    WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(std::u16string_view section, std::u16string_view ident, bool fallback)
{
    return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::u16string_view section, std::u16string_view ident, bool value)
{
    WriteString(section, ident, value ? u"1" : u"0");
}

double TCustomIniFile::ReadFloat(std::u16string_view section, std::u16string_view ident, double fallback)
{
    return StrToFloatDef(ReadString(section, ident, u""), fallback);
}

void TCustomIniFile::WriteFloat(std::u16string_view section, std::u16string_view ident, double value)
{
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDate(std::u16string_view section, std::u16string_view ident, TDateTime fallback)
{
    return StrToDateDef(ReadString(section, ident, u""), fallback);
}

void TCustomIniFile::WriteDate(std::u16string_view section, std::u16string_view ident, TDateTime value)
{
    WriteString(section, ident, DateToStr(value));
}

TDateTime TCustomIniFile::ReadDateTime(std::u16string_view section, std::u16string_view ident, TDateTime fallback)
{
    return StrToDateTimeDef(ReadString(section, ident, u""), fallback);
}

void TCustomIniFile::WriteDateTime(std::u16string_view section, std::u16string_view ident, TDateTime value)
{
    WriteString(section, ident, DateTimeToStr(value));
}

TDateTime TCustomIniFile::ReadTime(std::u16string_view section, std::u16string_view ident, TDateTime fallback)
{
    return StrToTimeDef(ReadString(section, ident, u""), fallback);
}

void TCustomIniFile::WriteTime(std::u16string_view section, std::u16string_view ident, TDateTime value)
{
    WriteString(section, ident, TimeToStr(value));
}

void TCustomIniFile::ReadSection(std::u16string_view section, TStrings& strings)
{
    refresh();
    strings.BeginUpdate();
    strings.Clear();
    if (const IniFile::Section* s = ini_.section(utf8(section)))
        for (const IniFile::Entry& e : s->entries)
            strings.Add(toUtf16(e.key));
    strings.EndUpdate();
}

void TCustomIniFile::ReadSections(TStrings& strings)
{
    refresh();
    strings.BeginUpdate();
    strings.Clear();
    for (const IniFile::Section& s : ini_.sections())
        strings.Add(toUtf16(s.name));
    strings.EndUpdate();
}

void TCustomIniFile::ReadSectionValues(std::u16string_view section, TStrings& strings)
{
    refresh();
    strings.BeginUpdate();
    strings.Clear();
    if (const IniFile::Section* s = ini_.section(utf8(section)))
        for (const IniFile::Entry& e : s->entries)
            strings.Add(toUtf16(e.key + "=" + e.value));
    strings.EndUpdate();
}

bool TCustomIniFile::SectionExists(std::u16string_view section)
{
    refresh();
    return ini_.hasSection(utf8(section));
}

bool TCustomIniFile::ValueExists(std::u16string_view section, std::u16string_view ident)
{
    refresh();
    return ini_.hasKey(utf8(section), utf8(ident));
}

void TCustomIniFile::EraseSection(std::u16string_view section)
{
    refresh();
    ini_.eraseSection(utf8(section));
    changed();
}

void TCustomIniFile::DeleteKey(std::u16string_view section, std::u16string_view ident)
{
    refresh();
    ini_.eraseKey(utf8(section), utf8(ident));
    changed();
}

void TCustomIniFile::UpdateFile()
{
    if (!ini_.save(findPathIgnoringCase(fileName_)))
        throw EFCreateError(u"Cannot create file \"" + fileName_ + u"\"");
}

TMemIniFile::TMemIniFile(std::u16string fileName) : TCustomIniFile(std::move(fileName))
{
    ini_.load(findPathIgnoringCase(FileName()));
}

void TMemIniFile::Clear() { ini_ = IniFile(); }

void TMemIniFile::GetStrings(TStrings& strings) const { strings.SetText(toUtf16(ini_.text())); }

void TMemIniFile::SetStrings(const TStrings& strings) { ini_.parse(utf8(strings.Text())); }

TIniFile::TIniFile(std::u16string fileName) : TCustomIniFile(std::move(fileName)) { refresh(); }

void TIniFile::refresh()
{
    std::error_code error;
    std::filesystem::path path = filesystemPath(FileName());
    auto time = std::filesystem::last_write_time(path, error);
    if (error) {
        // No file (yet, or any more): no content.
        ini_ = IniFile();
        loaded_ = false;
        return;
    }
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (loaded_ && time == loadedTime_ && size == loadedSize_)
        return;
    ini_.load(findPathIgnoringCase(FileName()));
    loadedTime_ = time;
    loadedSize_ = size;
    loaded_ = true;
}

void TIniFile::changed()
{
    if (!ini_.save(findPathIgnoringCase(FileName())))
        throw EIniFileException(u"Unable to write to " + FileName());
    std::error_code error;
    std::filesystem::path path = filesystemPath(FileName());
    loadedTime_ = std::filesystem::last_write_time(path, error);
    loadedSize_ = std::filesystem::file_size(path, error);
    loaded_ = !error;
}

void TIniFile::UpdateFile() { changed(); }

} // namespace rtl
