#pragma once
// The script's text, number and date functions that the runtime library
// does not already offer. ReplaceStr, SplitString, PosEx, IntToHex,
// WeekOfTheYear, the *Between functions and IncMonth are rtl's
// (StringFunctions.h, DateTime.h); DecimalSeparator is
// rtl::formatSettings().DecimalSeparator.
#include <QString>

#include "platform/rtl/DateTime.h"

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

double Power(double base, double exponent);
double IntPower(double base, int exponent);
// The colour value r + g * 256 + b * 65536.
int RGB(int r, int g, int b);

// IncMonth whose month count arrives as a date-time value: it is rounded to
// the nearest integer (halves to even), as the script's conversion does.
rtl::TDateTime IncMonth(rtl::TDateTime dateTime, double numberOfMonths);

} // namespace scriptlib
