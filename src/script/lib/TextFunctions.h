#pragma once
// The script's text, number and date functions that the runtime library
// does not already offer. The interpreter's built-ins serve ReplaceStr,
// SplitString, PosEx, IntToHex, Power, IntPower, WeekOfTheYear, the *Between
// functions and IncMonth; DecimalSeparator is rtl::formatSettings().DecimalSeparator.
#include <QString>

namespace scriptlib {

// MD5 of the text taken as 7-bit ASCII (other characters become "?"), as 32
// upper-case hexadecimal digits.
QString StrToMD5(const QString& text);
// Base64 of the text in the system's 8-bit code page, CR LF after every 76
// output characters.
QString EncodeString(const QString& input);
// Base64 decoded (line breaks and other non-alphabet characters skipped),
// the bytes read in the system's 8-bit code page.
QString DecodeString(const QString& input);

// `text` as a currency value (four decimals) with the given separators and
// otherwise the user's locale; raises rtl::EConvertError when it does not convert.
double StrToCurrency(const QString& text, QChar decimalSeparator = QLatin1Char('.'),
                     QChar thousandSeparator = QLatin1Char(','));

// The colour value r + g * 256 + b * 65536.
int RGB(int r, int g, int b);

} // namespace scriptlib
