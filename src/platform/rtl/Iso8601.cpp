#include "platform/rtl/Iso8601.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

namespace rtl {

namespace {

// Reads exactly `count` digits at `pos`.
bool digits(std::u16string_view s, size_t& pos, size_t count, int& out)
{
    if (pos + count > s.size())
        return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        char16_t c = s[pos + i];
        if (c < u'0' || c > u'9')
            return false;
        out = out * 10 + (c - u'0');
    }
    pos += count;
    return true;
}

// Skips the separator `sep` when the extended form uses it; a text keeps one form.
bool separator(std::u16string_view s, size_t& pos, char16_t sep, bool& extended, bool first)
{
    bool has = pos < s.size() && s[pos] == sep;
    if (first)
        extended = has;
    else if (has != extended)
        return false;
    pos += has ? 1 : 0;
    return true;
}

} // namespace

std::u16string DateToISO8601(TDateTime value, bool inputIsUtc)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
    int offset = inputIsUtc ? 0 : LocalOffsetAtLocal(value);
    if (offset == 0)
        std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "Z");
    else
        std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "%c%02d:%02d", offset < 0 ? '-' : '+',
                      std::abs(offset) / 60, std::abs(offset) % 60);
    return std::u16string(buf, buf + std::char_traits<char>::length(buf));
}

bool TryISO8601ToDate(std::u16string_view s, TDateTime& value, bool returnUtc)
{
    size_t p = 0;
    bool ext = false;
    int y, mo, d, h = 0, mi = 0, sec = 0, ms = 0;
    if (!digits(s, p, 4, y) || !separator(s, p, u'-', ext, true) || !digits(s, p, 2, mo)
        || !separator(s, p, u'-', ext, false) || !digits(s, p, 2, d))
        return false;
    int offset = 0;  // minutes ahead of UTC written in the text
    if (p < s.size() && (s[p] == u'T' || s[p] == u't' || s[p] == u' ')) {
        ++p;
        if (!digits(s, p, 2, h))
            return false;
        bool textExt = false;
        if (p < s.size() && (s[p] == u':' || (s[p] >= u'0' && s[p] <= u'9'))) {
            if (!separator(s, p, u':', textExt, true) || !digits(s, p, 2, mi))
                return false;
            if (p < s.size() && (s[p] == u':' || (s[p] >= u'0' && s[p] <= u'9'))) {
                if (!separator(s, p, u':', textExt, false) || !digits(s, p, 2, sec))
                    return false;
                if (p < s.size() && (s[p] == u'.' || s[p] == u',')) {
                    ++p;
                    // a fraction of any length, rounded to the millisecond
                    double frac = 0, scale = 0.1;
                    size_t start = p;
                    for (; p < s.size() && s[p] >= u'0' && s[p] <= u'9'; ++p, scale /= 10)
                        frac += (s[p] - u'0') * scale;
                    if (p == start)
                        return false;
                    ms = std::min(999, static_cast<int>(std::lround(frac * 1000)));
                }
            }
        }
        if (p < s.size() && (s[p] == u'Z' || s[p] == u'z')) {
            ++p;
        } else if (p < s.size() && (s[p] == u'+' || s[p] == u'-')) {
            int sign = s[p++] == u'-' ? -1 : 1, oh, om = 0;
            if (!digits(s, p, 2, oh))
                return false;
            if (p < s.size() && s[p] == u':')
                ++p;
            if (p < s.size() && !digits(s, p, 2, om))
                return false;
            if (oh > 14 || om > 59)
                return false;
            offset = sign * (oh * 60 + om);
        }
    }
    if (p != s.size())
        return false;
    TDateTime written;
    bool endOfDay = h == 24 && mi == 0 && sec == 0 && ms == 0;
    if (!TryEncodeDateTime(y, mo, d, endOfDay ? 0 : h, mi, sec, ms, written))
        return false;
    if (endOfDay)
        written += 1;
    TDateTime utc = written - offset / MinsPerDay;
    value = returnUtc ? utc : utc + LocalOffsetAtUtc(utc) / MinsPerDay;
    return true;
}

TDateTime ISO8601ToDate(std::u16string_view text, bool returnUtc)
{
    TDateTime value;
    if (!TryISO8601ToDate(text, value, returnUtc))
        throw EConvertError(u"'" + std::u16string(text) + u"' is not a valid ISO 8601 date and time");
    return value;
}

} // namespace rtl
