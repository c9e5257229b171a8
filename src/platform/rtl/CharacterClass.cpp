/*
 * Classifies single UTF-16 code units. Case is taken from CaseMapping: a unit is upper when
 * lowering changes it and lower when raising changes it. Letters are those cased units plus fixed
 * caseless ranges. Digits, blanks, controls, punctuation and symbols are each tested against their
 * own table or arithmetic range, so a unit may belong to several classes or to none.
 */
#include "platform/rtl/CharacterClass.h"

#include "platform/rtl/CaseMapping.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace rtl {

namespace {

struct Range { char16_t first, last; };

// Linear scan over a short table; the order of the entries does not matter.
bool inRanges(char16_t c, const Range* begin, const Range* end)
{
    return std::any_of(begin, end, [c](const Range& r) { return c >= r.first && c <= r.last; });
}

} // namespace

bool IsUpper(char16_t c) { return lowerChar(c) != c; }
// 0x00DF is added by hand because upperChar leaves it unchanged, since it has no single upper-case
// partner.
bool IsLower(char16_t c) { return upperChar(c) != c || c == u'\u00DF'; }

bool IsLetter(char16_t c)
{
    // Built on the first call. Entries with first == last stand for a single unit.
    static const Range caseless[] = {
        {u'\u00AA', u'\u00AA'}, {u'\u00BA', u'\u00BA'}, {u'\u05D0', u'\u05EA'}, {u'\u0620', u'\u064A'},
        {u'\u0671', u'\u06D3'}, {u'\u0904', u'\u0939'}, {u'\u3041', u'\u3096'}, {u'\u30A1', u'\u30FA'},
        {u'\u3400', u'\u4DBF'}, {u'\u4E00', u'\u9FFF'}, {u'\uAC00', u'\uD7A3'}};
    // Cased letters are found through the case tables, so every code unit those tables map counts
    // as a letter.
    return IsUpper(c) || IsLower(c) || inRanges(c, std::begin(caseless), std::end(caseless));
}

bool IsDigit(char16_t c)
{
    static const Range digits[] = {{u'0', u'9'}, {u'\u0660', u'\u0669'}, {u'\u06F0', u'\u06F9'},
                                   {u'\u0966', u'\u096F'}, {u'\uFF10', u'\uFF19'}};
    return inRanges(c, std::begin(digits), std::end(digits));
}

bool IsWhiteSpace(char16_t c)
{
    // The first entry covers tab, line feed, vertical tab, form feed and carriage return
    // (0x09..0x0D).
    static const Range spaces[] = {{u'\t', u'\r'}, {u' ', u' '}, {u'\u0085', u'\u0085'}, {u'\u00A0', u'\u00A0'},
                                   {u'\u1680', u'\u1680'}, {u'\u2000', u'\u200A'}, {u'\u2028', u'\u2029'},
                                   {u'\u202F', u'\u202F'}, {u'\u205F', u'\u205F'}, {u'\u3000', u'\u3000'}};
    return inRanges(c, std::begin(spaces), std::end(spaces));
}

// The C0 controls below 0x20, plus 0x7F and the C1 block 0x80..0x9F.
bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool IsPunctuation(char16_t c)
{
    // Together with IsSymbol's ASCII set, this splits the 32 printable ASCII characters that are
    // not letters, digits or space: 23 are here, 9 are there, and none is in both.
    static constexpr std::u16string_view ascii = u"!\"#%&'()*,-./:;?@[\\]_{}";
    static const Range more[] = {{u'\u00A1', u'\u00A1'}, {u'\u00A7', u'\u00A7'}, {u'\u00AB', u'\u00AB'},
                                 {u'\u00B6', u'\u00B7'}, {u'\u00BB', u'\u00BB'}, {u'\u00BF', u'\u00BF'},
                                 {u'\u2010', u'\u2027'}, {u'\u2030', u'\u205E'}, {u'\u3001', u'\u3003'}};
    return ascii.find(c) != std::u16string_view::npos || inRanges(c, std::begin(more), std::end(more));
}

bool IsSymbol(char16_t c)
{
    static constexpr std::u16string_view ascii = u"$+<=>^`|~";
    static const Range more[] = {{u'\u00A2', u'\u00A6'}, {u'\u00A8', u'\u00A9'}, {u'\u00AC', u'\u00AC'},
                                 {u'\u00AE', u'\u00B1'}, {u'\u00B4', u'\u00B4'}, {u'\u00B8', u'\u00B8'},
                                 {u'\u00D7', u'\u00D7'}, {u'\u00F7', u'\u00F7'}, {u'\u20A0', u'\u20C0'},
                                 {u'\u2100', u'\u214F'}, {u'\u2190', u'\u23FF'}};
    return ascii.find(c) != std::u16string_view::npos || inRanges(c, std::begin(more), std::end(more));
}

} // namespace rtl
