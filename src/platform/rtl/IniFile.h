#pragma once
// An INI file of the Windows profile kind held in memory: sections in square
// brackets, "key=value" lines, lookups without regard to letter case, file
// order kept for sections and keys. Text is UTF-8 (a leading byte-order mark
// is skipped). Used for settings.ini, tables.ini and the script's INI classes.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rtl {

class IniFile {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    IniFile() = default;
    // Reads the file; a missing or unreadable file gives an empty object and false.
    bool load(const std::string& path);
    void parse(std::string_view text);
    // Replaces the file with every section (atomically: a failed write leaves
    // the old file as it was); false when the file cannot be written.
    bool save(const std::string& path) const;
    std::string text() const;

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    // Decimal integer (optionally signed, surrounding blanks allowed, "0x" hex as
    // the Windows profile functions accept); the fallback when absent or not a number.
    long long readInteger(std::string_view section, std::string_view key, long long fallback) const;
    // An integer, nonzero meaning true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, long long value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void eraseKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

    const std::vector<Section>& sections() const { return sections_; }
    const Section* section(std::string_view name) const;

private:
    Section* findSection(std::string_view name);
    Section& addSection(std::string_view name);
    const Entry* findEntry(const Section& section, std::string_view key) const;
    void addEntry(Section& section, std::string_view key, std::string_view value);
    void reindex();
    std::vector<Section> sections_;
    // Lookups without regard to case in constant time: section name and, per
    // section, key (both in lower case) to their positions.
    std::unordered_map<std::string, size_t> sectionIndex_;
    std::vector<std::unordered_map<std::string, size_t>> keyIndex_;
};

bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::optional<long long> parseInteger(std::string_view text);

} // namespace rtl
