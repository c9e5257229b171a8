#include "platform/rtl/FileNames.h"

#include "platform/rtl/PathLookup.h"

#include "platform/rtl/Utf.h"

namespace rtl {

namespace {

bool isDelimiter(char16_t c) { return c == u'/' || c == u'\\'; }

// Index just after the last delimiter, 0 when there is none.
size_t nameStart(std::u16string_view fileName)
{
    size_t at = fileName.find_last_of(u"/\\");
    return at == std::u16string_view::npos ? 0 : at + 1;
}

// Index of the extension's dot within the name part, npos when there is none.
size_t extensionStart(std::u16string_view fileName)
{
    size_t dot = fileName.find_last_of(u'.');
    return dot == std::u16string_view::npos || dot < nameStart(fileName) ? std::u16string_view::npos : dot;
}

} // namespace

bool IsPathDelimiter(std::u16string_view s, int index)
{
    return index >= 1 && index <= static_cast<int>(s.size()) && isDelimiter(s[index - 1]);
}

std::u16string ExtractFileName(std::u16string_view fileName)
{
    return std::u16string(fileName.substr(nameStart(fileName)));
}

std::u16string ExtractFilePath(std::u16string_view fileName)
{
    return std::u16string(fileName.substr(0, nameStart(fileName)));
}

std::u16string ExtractFileDir(std::u16string_view fileName)
{
    size_t start = nameStart(fileName);
    // The delimiter goes unless it is the root's ("/", "C:\\") or one of a pair.
    if (start > 1 && !isDelimiter(fileName[start - 2]) && fileName[start - 2] != u':')
        --start;
    return std::u16string(fileName.substr(0, start));
}

std::u16string ExtractFileExt(std::u16string_view fileName)
{
    size_t dot = extensionStart(fileName);
    return dot == std::u16string_view::npos ? std::u16string() : std::u16string(fileName.substr(dot));
}

std::u16string ChangeFileExt(std::u16string_view fileName, std::u16string_view extension)
{
    size_t dot = extensionStart(fileName);
    return std::u16string(fileName.substr(0, dot)) + std::u16string(extension);
}

std::u16string IncludeTrailingPathDelimiter(std::u16string_view path)
{
    std::u16string out(path);
    if (out.empty() || !isDelimiter(out.back()))
        out += PathDelim;
    return out;
}

std::u16string ExcludeTrailingPathDelimiter(std::u16string_view path)
{
    std::u16string out(path);
    if (!out.empty() && isDelimiter(out.back()))
        out.pop_back();
    return out;
}

std::filesystem::path filesystemPath(std::u16string_view fileName)
{
    const std::string bytes = findPathIgnoringCase(fileName);
    return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

} // namespace rtl
