#include "platform/rtl/PathLookup.h"

#include "platform/rtl/CaseMapping.h"
#include "platform/rtl/Utf.h"

#include <filesystem>

namespace rtl {

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    std::u16string x = toUtf16(a), y = toUtf16(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (upperChar(x[i]) != upperChar(y[i]))
            return false;
    return true;
}

// The entry of `folder` named `part` in any letter case; `part` itself when none is.
std::string matchEntry(const std::string& folder, const std::string& part)
{
    std::error_code ec;
    const std::filesystem::path dir(folder.empty() ? "." : folder);
    if (std::filesystem::exists(dir / part, ec))
        return part;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (sameIgnoringCase(name, part))
            return name;
    }
    return part;
}

} // namespace

std::string findPathIgnoringCase(const std::string& base, std::string_view relative)
{
    const bool absolute = !relative.empty() && (relative.front() == '/' || relative.front() == '\\');
    std::string path(absolute ? std::string(1, '/') : base);
    if (!path.empty() && path.back() != '/')
        path += '/';
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = relative.size();
        std::string part(relative.substr(start, end - start));
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part != "..")
            part = matchEntry(path, part);
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += part;
    }
    return path;
}

std::string findPathIgnoringCase(std::u16string_view fileName)
{
    return findPathIgnoringCase(std::string(), toUtf8(fileName));
}

} // namespace rtl
