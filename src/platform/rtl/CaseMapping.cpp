/*
 * Maps single UTF-16 code units between upper and lower case. ASCII is handled directly. Anything
 * else is looked up in three tables in turn: blocks where lower = upper + a fixed distance, blocks
 * where upper and lower letters alternate, and lone pairs. Both directions use the same tables,
 * and a unit found in none of them comes back unchanged.
 */
#include "platform/rtl/CaseMapping.h"

namespace rtl {

namespace {

// A block of letters where each lower-case letter sits at a fixed distance
// from its upper-case partner.
struct OffsetRange {
    char16_t upperFirst, upperLast;
    int distance;
};

// A block where letters alternate upper, lower, upper, ..., starting with an
// upper-case one.
struct AlternatingRange {
    char16_t first, last;
    // Parity is counted from the block's first unit, not from zero. A block that starts on an odd
    // value, such as 0x0139..0x0148, therefore still begins with an upper-case entry.
    bool isUpper(char16_t c) const { return (c - first) % 2 == 0; }
};

// Each entry gives the upper-case run. The lower-case run is the same span shifted up by
// `distance`, so 0x00C0..0x00D6 pairs with 0x00E0..0x00F6.
constexpr OffsetRange offsetRanges[] = {
    {u'A', u'Z', 32},       {0x00C0, 0x00D6, 32},   {0x00D8, 0x00DE, 32},  {0x0391, 0x03A1, 32},
    {0x03A3, 0x03AB, 32},   {0x0388, 0x038A, 37},   {0x038E, 0x038F, 63},  {0x0410, 0x042F, 32},
    {0x0400, 0x040F, 80},   {0x0531, 0x0556, 48},   {0xFF21, 0xFF3A, 32},
};

constexpr AlternatingRange alternatingRanges[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177},
    {0x0179, 0x017E}, {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE},
    {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Pairs that fit no block.
constexpr char16_t singlePairs[][2] = {
    {0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x04C0, 0x04CF},
};

} // namespace

char16_t upperChar(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    // This mapping is one-way: 0x03A3 already lowers to 0x03C3, so 0x03C2 has no table entry of
    // its own.
    if (c == 0x03C2) // final sigma
        return 0x03A3;
    // Tests the shifted span. For example, 0x00E9 lies in 0x00E0..0x00F6 and becomes 0x00E9 - 32 =
    // 0x00C9. The first matching block wins.
    for (const OffsetRange& r : offsetRanges)
        if (c >= r.upperFirst + r.distance && c <= r.upperLast + r.distance)
            return static_cast<char16_t>(c - r.distance);
    for (const AlternatingRange& r : alternatingRanges)
        if (c >= r.first && c <= r.last && !r.isUpper(c))
            return static_cast<char16_t>(c - 1);
    for (const auto& pair : singlePairs)
        if (c == pair[1])
            return pair[0];
    return c;
}

char16_t lowerChar(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    for (const OffsetRange& r : offsetRanges)
        if (c >= r.upperFirst && c <= r.upperLast)
            return static_cast<char16_t>(c + r.distance);
    for (const AlternatingRange& r : alternatingRanges)
        if (c >= r.first && c <= r.last && r.isUpper(c))
            return static_cast<char16_t>(c + 1);
    for (const auto& pair : singlePairs)
        if (c == pair[0])
            return pair[1];
    return c;
}

} // namespace rtl
