/*
 * Tests the rtl character-class predicates on ASCII characters and on letters, digits, spaces and
 * marks from other scripts. Each character's set of classes is written as a code string and
 * compared with the expected one.
 */
#include "platform/rtl/CharacterClass.h"

#include <gtest/gtest.h>

#include <string>

using namespace rtl;

TEST(CharacterClass, EachCharacterHasTheClassesOfItsScript)
{
    // letter, digit, upper, lower, white space, control, punctuation, symbol
    struct Case { char16_t c; const char* classes; };
    const Case cases[] = {
        {u'A', "LU"}, {u'z', "Ll"}, {u'5', "D"}, {u' ', "W"}, {u'\t', "WC"}, {u'_', "P"}, {u'!', "P"},
        {u'$', "S"}, {u'+', "S"}, {u'\u00C9', "LU"}, {u'\u00DF', "Ll"}, {u'\u0416', "LU"}, {u'\u03C9', "Ll"},
        {u'\u05D0', "L"}, {u'\u4E2D', "L"}, {u'\u0663', "D"}, {u'\uFF17', "D"}, {u'\u00A0', "W"},
        {u'\u3000', "W"}, {u'\u20AC', "S"}, {u'\u00BF', "P"}, {u'\u2014', "P"}, {u'\u0085', "WC"}, {u'\u00D7', "S"},
    };
    for (const Case& c : cases) {
        std::string got;
        // Codes are appended in a fixed order, so each expected string must list its classes in
        // that order; a tab must be WC, not CW.
        if (IsLetter(c.c)) got += 'L';
        if (IsDigit(c.c)) got += 'D';
        if (IsUpper(c.c)) got += 'U';
        if (IsLower(c.c)) got += 'l';
        if (IsWhiteSpace(c.c)) got += 'W';
        if (IsControl(c.c)) got += 'C';
        if (IsPunctuation(c.c)) got += 'P';
        if (IsSymbol(c.c)) got += 'S';
        EXPECT_EQ(got, c.classes) << "U+" << std::hex << static_cast<int>(c.c);
    }
}
