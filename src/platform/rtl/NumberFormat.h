#pragma once
// Conversions between numbers and text as Delphi's SysUtils does them:
// IntToStr, FloatToStr (15 significant digits), FloatToStrF, FormatFloat with
// its section syntax, CurrToStr, and the StrTo* parsers, which raise
// EConvertError on text that is not a number.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/FormatSettings.h"

namespace rtl {

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// A Currency amount: a count of 1/10000. The overloads taking one show its
// exact digits, which a double would round after the 15th.
struct Currency {
    std::int64_t scaled = 0;
};

std::u16string IntToStr(long long value);
std::u16string FloatToStr(double value, const FormatSettings& fs = formatSettings());
// Precision: significant digits (1..15 meaningful). Digits: exponent digits
// for ffGeneral/ffExponent, decimals for ffFixed/ffNumber/ffCurrency.
std::u16string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                           const FormatSettings& fs = formatSettings());
std::u16string FloatToStrF(Currency value, TFloatFormat format, int precision, int digits,
                           const FormatSettings& fs = formatSettings());
// Up to three sections "positive;negative;zero" of 0 # . , E+ E- e+ e- and
// 'quoted' or "quoted" text; every other character is copied.
std::u16string FormatFloat(std::u16string_view format, double value, const FormatSettings& fs = formatSettings());
std::u16string FormatFloat(std::u16string_view format, Currency value, const FormatSettings& fs = formatSettings());
// A currency amount (four decimals kept) in the shortest general form.
std::u16string CurrToStr(double value, const FormatSettings& fs = formatSettings());
std::u16string CurrToStrF(double value, TFloatFormat format, int digits, const FormatSettings& fs = formatSettings());
std::u16string CurrToStr(Currency value, const FormatSettings& fs = formatSettings());
std::u16string CurrToStrF(Currency value, TFloatFormat format, int digits, const FormatSettings& fs = formatSettings());

// Decimal, or hexadecimal with "$", "0x" or "x"; leading blanks allowed.
// StrToInt keeps to the 32-bit Integer range (hexadecimal up to $FFFFFFFF wraps).
int StrToInt(std::u16string_view text);
int StrToIntDef(std::u16string_view text, int fallback);
bool TryStrToInt(std::u16string_view text, int& value);
long long StrToInt64(std::u16string_view text);
long long StrToInt64Def(std::u16string_view text, long long fallback);
bool TryStrToInt64(std::u16string_view text, long long& value);

// Sign, digits with the settings' decimal separator, optional exponent;
// surrounding blanks allowed, thousand separators not.
double StrToFloat(std::u16string_view text, const FormatSettings& fs = formatSettings());
double StrToFloatDef(std::u16string_view text, double fallback, const FormatSettings& fs = formatSettings());
bool TryStrToFloat(std::u16string_view text, double& value, const FormatSettings& fs = formatSettings());
// As StrToFloat, the result rounded to four decimals.
double StrToCurr(std::u16string_view text, const FormatSettings& fs = formatSettings());
bool TryStrToCurr(std::u16string_view text, double& value, const FormatSettings& fs = formatSettings());

// "True"/"False" with useBoolStrs, otherwise "-1"/"0".
std::u16string BoolToStr(bool value, bool useBoolStrs = false);
// "True" or "False" in any letter case, or a number (nonzero is true).
bool StrToBool(std::u16string_view text);
bool StrToBoolDef(std::u16string_view text, bool fallback);
bool TryStrToBool(std::u16string_view text, bool& value);

} // namespace rtl
