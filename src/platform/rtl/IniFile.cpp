#include "platform/rtl/IniFile.h"

#include "platform/rtl/AtomicFile.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace rtl {

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<long long> parseInteger(std::string_view text)
{
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    unsigned long long result = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        else
            return std::nullopt;
        if (result > (static_cast<unsigned long long>(INT64_MAX) - digit) / base)
            return std::nullopt;
        result = result * base + digit;
    }
    long long v = static_cast<long long>(result);
    return negative ? -v : v;
}

bool IniFile::load(const std::string& path)
{
    sections_.clear();
    reindex();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    parse(buffer.str());
    return true;
}

void IniFile::parse(std::string_view text)
{
    sections_.clear();
    reindex();
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Section* current = nullptr;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            std::string_view name = trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            current = findSection(name);
            if (!current)
                current = &addSection(name);
            continue;
        }
        size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos)
            continue;
        std::string_view key = trim(line.substr(0, eq));
        if (key.empty())
            continue;
        // The first occurrence of a key wins, as with the Windows profile functions.
        if (!findEntry(*current, key))
            addEntry(*current, key, trim(line.substr(eq + 1)));
    }
}

std::string IniFile::text() const
{
    std::string out;
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (i)
            out += "\n";
        out += "[" + sections_[i].name + "]\n";
        for (const Entry& e : sections_[i].entries)
            out += e.key + "=" + e.value + "\n";
    }
    return out;
}

bool IniFile::save(const std::string& path) const
{
    return writeFileAtomically(path, text());
}

IniFile::Section* IniFile::findSection(std::string_view name)
{
    const auto it = sectionIndex_.find(lowered(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section& IniFile::addSection(std::string_view name)
{
    sectionIndex_.emplace(lowered(name), sections_.size());
    sections_.push_back({std::string(name), {}});
    keyIndex_.emplace_back();
    return sections_.back();
}

const IniFile::Entry* IniFile::findEntry(const Section& section, std::string_view key) const
{
    const auto& keys = keyIndex_[static_cast<size_t>(&section - sections_.data())];
    const auto it = keys.find(lowered(key));
    return it == keys.end() ? nullptr : &section.entries[it->second];
}

void IniFile::addEntry(Section& section, std::string_view key, std::string_view value)
{
    keyIndex_[static_cast<size_t>(&section - sections_.data())].emplace(lowered(key), section.entries.size());
    section.entries.push_back({std::string(key), std::string(value)});
}

void IniFile::reindex()
{
    sectionIndex_.clear();
    keyIndex_.assign(sections_.size(), {});
    for (size_t i = 0; i < sections_.size(); ++i) {
        sectionIndex_.emplace(lowered(sections_[i].name), i);
        for (size_t k = 0; k < sections_[i].entries.size(); ++k)
            keyIndex_[i].emplace(lowered(sections_[i].entries[k].key), k);
    }
}

const IniFile::Section* IniFile::section(std::string_view name) const
{
    return const_cast<IniFile*>(this)->findSection(name);
}

bool IniFile::hasSection(std::string_view name) const { return section(name) != nullptr; }

bool IniFile::hasKey(std::string_view sectionName, std::string_view key) const
{
    return value(sectionName, key).has_value();
}

std::optional<std::string> IniFile::value(std::string_view sectionName, std::string_view key) const
{
    if (const Section* s = section(sectionName))
        if (const Entry* e = findEntry(*s, key))
            return e->value;
    return std::nullopt;
}

std::string IniFile::readString(std::string_view sectionName, std::string_view key, std::string_view fallback) const
{
    auto v = value(sectionName, key);
    return v ? *v : std::string(fallback);
}

long long IniFile::readInteger(std::string_view sectionName, std::string_view key, long long fallback) const
{
    auto v = value(sectionName, key);
    if (!v)
        return fallback;
    auto n = parseInteger(*v);
    return n ? *n : fallback;
}

bool IniFile::readBool(std::string_view sectionName, std::string_view key, bool fallback) const
{
    return readInteger(sectionName, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(std::string_view sectionName, std::string_view key, std::string_view value)
{
    Section* s = findSection(sectionName);
    if (!s)
        s = &addSection(sectionName);
    if (const Entry* e = findEntry(*s, key))
        const_cast<Entry*>(e)->value = value;
    else
        addEntry(*s, key, value);
}

void IniFile::writeInteger(std::string_view sectionName, std::string_view key, long long value)
{
    writeString(sectionName, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view sectionName, std::string_view key, bool value)
{
    writeString(sectionName, key, value ? "1" : "0");
}

void IniFile::eraseKey(std::string_view sectionName, std::string_view key)
{
    if (Section* s = findSection(sectionName)) {
        std::erase_if(s->entries, [&](const Entry& e) { return equalsIgnoreCase(e.key, key); });
        reindex();
    }
}

void IniFile::eraseSection(std::string_view sectionName)
{
    std::erase_if(sections_, [&](const Section& s) { return equalsIgnoreCase(s.name, sectionName); });
    reindex();
}

} // namespace rtl
