#include "platform/rtl/StringFunctions.h"
#include "rtl/RtlTestText.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(StringFunctions, TrimRemovesControlCharactersAndSpaces)
{
    EXPECT_EQ(u8(Trim(u"\t \r\n a b \x01 ")), "a b");
    EXPECT_EQ(u8(TrimLeft(u"  a ")), "a ");
    EXPECT_EQ(u8(TrimRight(u"  a ")), "  a");
    EXPECT_EQ(u8(Trim(u" \u00A0x\u00A0 ")), "\u00A0x\u00A0") << "a no-break space is text";
    EXPECT_EQ(u8(Trim(u"   ")), "");
}

TEST(StringFunctions, CaseMappingAsciiOnlyOrFull)
{
    const std::u16string mixed = u"Hello Привет Ёж Ÿÿ Çà Ωω Łł ß 1";
    EXPECT_EQ(u8(UpperCase(mixed)), "HELLO Привет Ёж Ÿÿ Çà Ωω Łł ß 1");
    EXPECT_EQ(u8(LowerCase(mixed)), "hello Привет Ёж Ÿÿ Çà Ωω Łł ß 1");
    EXPECT_EQ(u8(AnsiUpperCase(mixed)), "HELLO ПРИВЕТ ЁЖ ŸŸ ÇÀ ΩΩ ŁŁ ß 1");
    EXPECT_EQ(u8(AnsiLowerCase(mixed)), "hello привет ёж ÿÿ çà ωω łł ß 1");
    EXPECT_EQ(u8(AnsiUpperCase(u"×÷ ς їі ґ ǆ")), "×÷ Σ ЇІ Ґ ǆ") << "signs and unpaired letters stay";
    EXPECT_EQ(u8(AnsiLowerCase(u"ĹĽŹŽ Ӂ Ẁ")), "ĺľźž ӂ ẁ");
}

TEST(StringFunctions, Comparisons)
{
    EXPECT_LT(CompareStr(u"B", u"a"), 0);
    EXPECT_GT(CompareStr(u"ab", u"a"), 0);
    EXPECT_EQ(CompareText(u"ABC", u"abc"), 0);
    EXPECT_LT(CompareText(u"a", u"B"), 0);
    EXPECT_NE(CompareText(u"Ж", u"ж"), 0) << "CompareText folds ASCII only";
    EXPECT_TRUE(SameText(u"Zentra", u"ZENTRA"));
    EXPECT_FALSE(SameText(u"ab", u"abc"));
    EXPECT_EQ(AnsiCompareText(u"Ж", u"ж"), 0);
    EXPECT_LT(AnsiCompareText(u"apple", u"Banana"), 0);
    EXPECT_LT(AnsiCompareStr(u"a", u"A"), 0);
    EXPECT_LT(AnsiCompareStr(u"A", u"b"), 0);
    EXPECT_TRUE(AnsiSameText(u"ПРИВЕТ", u"привет"));
}

TEST(StringFunctions, StringReplaceFlags)
{
    struct Case { const char* s; const char* from; const char* to; TReplaceFlags flags; const char* expected; };
    const Case cases[] = {
        {"aXbxc", "x", "-", 0, "aXb-c"},
        {"aXbxc", "x", "-", rfIgnoreCase, "a-bxc"},
        {"aXbxc", "x", "-", rfReplaceAll | rfIgnoreCase, "a-b-c"},
        {"aaa", "aa", "b", rfReplaceAll, "ba"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"xx", "x", "xx", rfReplaceAll, "xxxx"},
        {"Дом дом", "ДОМ", "кот", rfReplaceAll | rfIgnoreCase, "кот кот"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(StringReplace(u16(c.s), u16(c.from), u16(c.to), c.flags)), c.expected) << c.s;
    EXPECT_EQ(u8(ReplaceStr(u"aAa", u"a", u"b")), "bAb");
    EXPECT_EQ(u8(ReplaceText(u"aAa", u"a", u"b")), "bbb");
}

TEST(StringFunctions, Quoting)
{
    EXPECT_EQ(u8(QuotedStr(u"it's")), "'it''s'");
    EXPECT_EQ(u8(QuotedStr(u"")), "''");
    EXPECT_EQ(u8(AnsiQuotedStr(u"say \"hi\"", u'"')), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(u8(AnsiDequotedStr(u"'it''s' tail", u'\'')), "it's");
    EXPECT_EQ(u8(AnsiDequotedStr(u"plain", u'\'')), "plain");
    EXPECT_EQ(u8(AnsiDequotedStr(u"'open", u'\'')), "open");
}

TEST(StringFunctions, PositionsAndPieces)
{
    EXPECT_EQ(Pos(u"b", u"abcb"), 2);
    EXPECT_EQ(Pos(u"", u"abc"), 0);
    EXPECT_EQ(Pos(u"x", u"abc"), 0);
    EXPECT_EQ(PosEx(u"b", u"abcb", 3), 4);
    EXPECT_EQ(PosEx(u"b", u"abcb", 5), 0);
    EXPECT_EQ(PosEx(u"b", u"abcb", 0), 0);
    EXPECT_EQ(u8(Copy(u"abcdef", 2, 3)), "bcd");
    EXPECT_EQ(u8(Copy(u"abcdef", 0, 2)), "ab");
    EXPECT_EQ(u8(Copy(u"abcdef", 5, 100)), "ef");
    EXPECT_EQ(u8(Copy(u"abcdef", 7, 1)), "");
    EXPECT_EQ(u8(Copy(u"abcdef", 2, -1)), "");
    EXPECT_EQ(u8(LeftStr(u"abc", 5)), "abc");
    EXPECT_EQ(u8(RightStr(u"abcdef", 2)), "ef");
    EXPECT_EQ(u8(RightStr(u"ab", -1)), "");
    EXPECT_EQ(u8(MidStr(u"abcdef", 3, 2)), "cd");
    EXPECT_EQ(LastDelimiter(u"\\/", u"a/b\\c"), 4);
    EXPECT_EQ(LastDelimiter(u".", u"abc"), 0);
}

TEST(StringFunctions, PascalDeleteAndInsert)
{
    struct Case { int index, count; const char* expected; };
    const Case deletes[] = {{2, 2, "adef"}, {5, 10, "abcd"}, {0, 2, "abcdef"}, {7, 1, "abcdef"}, {2, 0, "abcdef"}};
    for (const Case& c : deletes) {
        std::u16string s = u"abcdef";
        Delete(s, c.index, c.count);
        EXPECT_EQ(u8(s), c.expected) << c.index << "," << c.count;
    }
    const Case inserts[] = {{1, 0, "XYabc"}, {3, 0, "abXYc"}, {4, 0, "abcXY"}, {99, 0, "abcXY"}, {-5, 0, "XYabc"}};
    for (const Case& c : inserts) {
        std::u16string s = u"abc";
        Insert(u"XY", s, c.index);
        EXPECT_EQ(u8(s), c.expected) << c.index;
    }
}

TEST(StringFunctions, BuildingText)
{
    EXPECT_EQ(u8(IntToHex(255, 4)), "00FF");
    EXPECT_EQ(u8(IntToHex(-1, 2)), "FFFFFFFF");
    EXPECT_EQ(u8(IntToHex(-1LL, 2)), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(u8(IntToHex(0, 0)), "0");
    EXPECT_EQ(u8(StringOfChar(u'=', 3)), "===");
    EXPECT_EQ(u8(StringOfChar(u'=', -3)), "");
    EXPECT_EQ(u8(DupeString(u"ab", 3)), "ababab");
    EXPECT_EQ(u8(ReverseString(u"abc")), "cba");
}

TEST(StringFunctions, ContainsStartsEnds)
{
    EXPECT_TRUE(ContainsText(u"Hello World", u"WORLD"));
    EXPECT_TRUE(ContainsText(u"Привет мир", u"МИР"));
    EXPECT_FALSE(ContainsStr(u"Hello World", u"WORLD"));
    EXPECT_FALSE(ContainsText(u"abc", u""));
    EXPECT_TRUE(StartsText(u"HE", u"hello"));
    EXPECT_FALSE(StartsStr(u"HE", u"hello"));
    EXPECT_TRUE(EndsText(u"LO", u"hello"));
    EXPECT_FALSE(EndsText(u"hello!", u"hello"));
    EXPECT_TRUE(EndsStr(u"", u"x"));
}

TEST(StringFunctions, SplitStringKeepsEmptyPieces)
{
    auto pieces = SplitString(u"a,b;;c,", u",;");
    std::vector<std::string> text;
    for (const auto& p : pieces)
        text.push_back(u8(p));
    EXPECT_EQ(text, (std::vector<std::string>{"a", "b", "", "c", ""}));
}
