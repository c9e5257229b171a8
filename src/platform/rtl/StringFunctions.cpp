#include "platform/rtl/StringFunctions.h"

#include <algorithm>

#include "platform/rtl/CaseMapping.h"

namespace rtl {

namespace {

bool isTrimmed(char16_t c) { return c <= u' '; }

char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

template <typename Map>
std::u16string mapped(std::u16string_view s, Map map)
{
    std::u16string out(s);
    for (char16_t& c : out)
        c = map(c);
    return out;
}

template <typename Key>
int compareBy(std::u16string_view a, std::u16string_view b, Key key)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int diff = static_cast<int>(key(a[i])) - static_cast<int>(key(b[i]));
        if (diff != 0)
            return diff;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// Position (0-based) of `sub` in `s` from `from`, letters compared by their upper case.
size_t findIgnoringCase(std::u16string_view s, std::u16string_view sub, size_t from)
{
    if (sub.size() > s.size())
        return std::u16string_view::npos;
    for (size_t i = from; i + sub.size() <= s.size(); ++i) {
        size_t k = 0;
        while (k < sub.size() && upperChar(s[i + k]) == upperChar(sub[k]))
            ++k;
        if (k == sub.size())
            return i;
    }
    return std::u16string_view::npos;
}

size_t find(std::u16string_view s, std::u16string_view sub, size_t from, bool ignoreCase)
{
    return ignoreCase ? findIgnoringCase(s, sub, from) : s.find(sub, from);
}

std::u16string hexDigits(unsigned long long value, int digits)
{
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    std::u16string out;
    do {
        out.insert(out.begin(), hex[value & 0xF]);
        value >>= 4;
    } while (value);
    if (static_cast<int>(out.size()) < digits)
        out.insert(0, digits - out.size(), u'0');
    return out;
}

} // namespace

std::u16string Trim(std::u16string_view s) { return TrimLeft(TrimRight(s)); }

std::u16string TrimLeft(std::u16string_view s)
{
    size_t i = 0;
    while (i < s.size() && isTrimmed(s[i]))
        ++i;
    return std::u16string(s.substr(i));
}

std::u16string TrimRight(std::u16string_view s)
{
    size_t n = s.size();
    while (n > 0 && isTrimmed(s[n - 1]))
        --n;
    return std::u16string(s.substr(0, n));
}

std::u16string UpperCase(std::u16string_view s) { return mapped(s, asciiUpper); }

std::u16string LowerCase(std::u16string_view s)
{
    return mapped(s, [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; });
}

std::u16string AnsiUpperCase(std::u16string_view s) { return mapped(s, upperChar); }
std::u16string AnsiLowerCase(std::u16string_view s) { return mapped(s, lowerChar); }

int CompareStr(std::u16string_view a, std::u16string_view b)
{
    return compareBy(a, b, [](char16_t c) { return c; });
}

int CompareText(std::u16string_view a, std::u16string_view b) { return compareBy(a, b, asciiUpper); }
bool SameStr(std::u16string_view a, std::u16string_view b) { return a == b; }
bool SameText(std::u16string_view a, std::u16string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

int AnsiCompareText(std::u16string_view a, std::u16string_view b) { return compareBy(a, b, lowerChar); }

int AnsiCompareStr(std::u16string_view a, std::u16string_view b)
{
    int primary = AnsiCompareText(a, b);
    if (primary != 0)
        return primary;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return lowerChar(a[i]) == a[i] ? -1 : 1;
    return 0;
}

bool AnsiSameText(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && AnsiCompareText(a, b) == 0;
}

std::u16string StringReplace(std::u16string_view s, std::u16string_view oldPattern, std::u16string_view newPattern,
                             TReplaceFlags flags)
{
    if (oldPattern.empty())
        return std::u16string(s);
    const bool ignoreCase = flags & rfIgnoreCase;
    std::u16string out;
    size_t from = 0;
    for (;;) {
        size_t at = find(s, oldPattern, from, ignoreCase);
        if (at == std::u16string_view::npos)
            break;
        out += s.substr(from, at - from);
        out += newPattern;
        from = at + oldPattern.size();
        if (!(flags & rfReplaceAll))
            break;
    }
    out += s.substr(from);
    return out;
}

std::u16string ReplaceStr(std::u16string_view text, std::u16string_view from, std::u16string_view to)
{
    return StringReplace(text, from, to, rfReplaceAll);
}

std::u16string ReplaceText(std::u16string_view text, std::u16string_view from, std::u16string_view to)
{
    return StringReplace(text, from, to, rfReplaceAll | rfIgnoreCase);
}

std::u16string QuotedStr(std::u16string_view s) { return AnsiQuotedStr(s, u'\''); }

std::u16string AnsiQuotedStr(std::u16string_view s, char16_t quote)
{
    std::u16string out(1, quote);
    for (char16_t c : s) {
        out += c;
        if (c == quote)
            out += c;
    }
    out += quote;
    return out;
}

std::u16string AnsiDequotedStr(std::u16string_view s, char16_t quote)
{
    if (s.empty() || s[0] != quote)
        return std::u16string(s);
    std::u16string out;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                out += quote;
                ++i;
            } else {
                break;
            }
        } else {
            out += s[i];
        }
    }
    return out;
}

int Pos(std::u16string_view subStr, std::u16string_view s) { return PosEx(subStr, s, 1); }

int PosEx(std::u16string_view subStr, std::u16string_view s, int offset)
{
    if (subStr.empty() || offset < 1 || offset > static_cast<int>(s.size()))
        return 0;
    size_t at = s.find(subStr, offset - 1);
    return at == std::u16string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::u16string Copy(std::u16string_view s, int index, int count)
{
    index = std::max(index, 1);
    if (count <= 0 || index > static_cast<int>(s.size()))
        return {};
    return std::u16string(s.substr(index - 1, count));
}

void Delete(std::u16string& s, int index, int count)
{
    if (index < 1 || index > static_cast<int>(s.size()) || count <= 0)
        return;
    s.erase(index - 1, count);
}

void Insert(std::u16string_view source, std::u16string& s, int index)
{
    index = std::clamp(index, 1, static_cast<int>(s.size()) + 1);
    s.insert(index - 1, source);
}

int LastDelimiter(std::u16string_view delimiters, std::u16string_view s)
{
    size_t at = s.find_last_of(delimiters);
    return at == std::u16string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::u16string LeftStr(std::u16string_view s, int count) { return Copy(s, 1, count); }

std::u16string RightStr(std::u16string_view s, int count)
{
    count = std::clamp(count, 0, static_cast<int>(s.size()));
    return std::u16string(s.substr(s.size() - count));
}

std::u16string MidStr(std::u16string_view s, int start, int count) { return Copy(s, start, count); }

std::u16string IntToHex(int value, int digits) { return hexDigits(static_cast<unsigned>(value), digits); }

std::u16string IntToHex(long long value, int digits)
{
    return hexDigits(static_cast<unsigned long long>(value), digits);
}

std::u16string StringOfChar(char16_t c, int count) { return std::u16string(std::max(count, 0), c); }

std::u16string DupeString(std::u16string_view s, int count)
{
    std::u16string out;
    for (int i = 0; i < count; ++i)
        out += s;
    return out;
}

std::u16string ReverseString(std::u16string_view s) { return std::u16string(s.rbegin(), s.rend()); }

// As Pos, an empty text to look for is never contained.
bool ContainsStr(std::u16string_view text, std::u16string_view subText)
{
    return !subText.empty() && text.find(subText) != std::u16string_view::npos;
}

bool ContainsText(std::u16string_view text, std::u16string_view subText)
{
    return !subText.empty() && findIgnoringCase(text, subText, 0) != std::u16string_view::npos;
}

bool StartsStr(std::u16string_view subText, std::u16string_view text) { return text.starts_with(subText); }

bool StartsText(std::u16string_view subText, std::u16string_view text)
{
    return subText.size() <= text.size() && AnsiSameText(subText, text.substr(0, subText.size()));
}

bool EndsStr(std::u16string_view subText, std::u16string_view text) { return text.ends_with(subText); }

bool EndsText(std::u16string_view subText, std::u16string_view text)
{
    return subText.size() <= text.size() && AnsiSameText(subText, text.substr(text.size() - subText.size()));
}

std::vector<std::u16string> SplitString(std::u16string_view s, std::u16string_view delimiters)
{
    std::vector<std::u16string> pieces;
    if (s.empty())
        return pieces;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || delimiters.find(s[i]) != std::u16string_view::npos) {
            pieces.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

} // namespace rtl
