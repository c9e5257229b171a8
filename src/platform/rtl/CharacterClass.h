#pragma once
// The classes of single UTF-16 code units that the Character unit's IsDigit,
// IsLetter, IsWhiteSpace... report, for the scripts scripts meet in practice:
// letters are those with a case partner (rtl/CaseMapping) plus the caseless
// alphabets (Hebrew, Arabic, the CJK ideographs, kana, Hangul).
namespace rtl {

bool IsLetter(char16_t c);
bool IsDigit(char16_t c);  // a decimal digit of any script: '0'..'9', Arabic-Indic, full-width
bool IsUpper(char16_t c);
bool IsLower(char16_t c);
bool IsWhiteSpace(char16_t c);
bool IsControl(char16_t c);
bool IsPunctuation(char16_t c);
bool IsSymbol(char16_t c);  // currency, mathematical and other signs: $ + < = > ^ ` | ~ ...

} // namespace rtl
