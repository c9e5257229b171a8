#pragma once
// Upper and lower case of single UTF-16 code units for the alphabets scripts
// meet in practice: Latin (ASCII, Latin-1, Extended-A, Extended Additional),
// Greek, Cyrillic, Armenian and the full-width Latin letters. Characters
// outside those ranges, and those without a one-to-one partner (ß), stay.
namespace rtl {

char16_t upperChar(char16_t c);
char16_t lowerChar(char16_t c);

} // namespace rtl
