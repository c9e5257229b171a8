#pragma once
// Money amounts written out in English or Russian words: the whole part in
// words with the currency unit in the grammatical form its last digits ask
// for, then the decimals as digits with the fraction unit, as invoices and
// receipts print them.
#include <string>
#include <string_view>

namespace util {

// Known currency names, compared without regard to case, are "usd" and "rub";
// any other name leaves out the unit words. qDec decimals are appended when
// it is 2 to 6; Fraction adds "/100", "/1000" ... after them.
// Negative amounts and whole parts of more than 12 digits raise EConvertError.
std::u16string ToWords(double value, std::u16string_view currencyName = u"usd", int qDec = 2,
                       bool Fraction = false);
std::u16string ToWordsRu(double value, std::u16string_view currencyName = u"rub", int qDec = 2,
                         bool Fraction = false);

} // namespace util
