#pragma once
// Delphi's text functions (SysUtils and StrUtils) on UTF-16 text. Positions
// and indexes are 1-based as in Pascal; 0 means "not found". UpperCase,
// LowerCase, CompareText and SameText touch ASCII letters only; the Ansi*
// functions and the *Text functions of StrUtils use full case mapping.
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// Characters up to and including the space (control characters) are trimmed.
std::u16string Trim(std::u16string_view s);
std::u16string TrimLeft(std::u16string_view s);
std::u16string TrimRight(std::u16string_view s);

std::u16string UpperCase(std::u16string_view s);
std::u16string LowerCase(std::u16string_view s);
std::u16string AnsiUpperCase(std::u16string_view s);
std::u16string AnsiLowerCase(std::u16string_view s);

// Ordinal comparisons: negative, zero or positive.
int CompareStr(std::u16string_view a, std::u16string_view b);
int CompareText(std::u16string_view a, std::u16string_view b);
bool SameStr(std::u16string_view a, std::u16string_view b);
bool SameText(std::u16string_view a, std::u16string_view b);
// Comparisons for sorting: letters compare without regard to case first, then
// (AnsiCompareStr only) a lower-case letter comes before its upper-case form.
int AnsiCompareText(std::u16string_view a, std::u16string_view b);
int AnsiCompareStr(std::u16string_view a, std::u16string_view b);
bool AnsiSameText(std::u16string_view a, std::u16string_view b);

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
using TReplaceFlags = unsigned;
std::u16string StringReplace(std::u16string_view s, std::u16string_view oldPattern, std::u16string_view newPattern,
                             TReplaceFlags flags);
// Every occurrence replaced, with (ReplaceStr) or without (ReplaceText) regard to case.
std::u16string ReplaceStr(std::u16string_view text, std::u16string_view from, std::u16string_view to);
std::u16string ReplaceText(std::u16string_view text, std::u16string_view from, std::u16string_view to);

std::u16string QuotedStr(std::u16string_view s);
std::u16string AnsiQuotedStr(std::u16string_view s, char16_t quote);
// The text between the quotes with doubled quotes made single; `s` itself when
// it does not start with the quote.
std::u16string AnsiDequotedStr(std::u16string_view s, char16_t quote);

int Pos(std::u16string_view subStr, std::u16string_view s);
int PosEx(std::u16string_view subStr, std::u16string_view s, int offset = 1);
// Pascal's Copy, Delete and Insert: index from 1, arguments clamped to the text.
std::u16string Copy(std::u16string_view s, int index, int count);
void Delete(std::u16string& s, int index, int count);
// Inserts source before the index-th character (appends past the end).
void Insert(std::u16string_view source, std::u16string& s, int index);
// Position of the last character of s that occurs in delimiters, 0 when none.
int LastDelimiter(std::u16string_view delimiters, std::u16string_view s);
std::u16string LeftStr(std::u16string_view s, int count);
std::u16string RightStr(std::u16string_view s, int count);
std::u16string MidStr(std::u16string_view s, int start, int count);

std::u16string IntToHex(int value, int digits);
std::u16string IntToHex(long long value, int digits);
std::u16string StringOfChar(char16_t c, int count);
std::u16string DupeString(std::u16string_view s, int count);
std::u16string ReverseString(std::u16string_view s);

bool ContainsStr(std::u16string_view text, std::u16string_view subText);
bool ContainsText(std::u16string_view text, std::u16string_view subText);
bool StartsStr(std::u16string_view subText, std::u16string_view text);
bool StartsText(std::u16string_view subText, std::u16string_view text);
bool EndsStr(std::u16string_view subText, std::u16string_view text);
bool EndsText(std::u16string_view subText, std::u16string_view text);

// `s` split at every character that occurs in `delimiters`; empty pieces are
// kept, an empty `s` has none.
std::vector<std::u16string> SplitString(std::u16string_view s, std::u16string_view delimiters);

} // namespace rtl
