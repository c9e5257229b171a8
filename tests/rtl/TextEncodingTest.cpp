#include "platform/rtl/StringList.h"
#include "platform/rtl/TextEncoding.h"
#include "rtl/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace rtl;

TEST(Utf, MalformedInputBecomesReplacementCharacters)
{
    EXPECT_EQ(u8(u16("a\xC3\xA9\xF0\x9F\x98\x80z")), "a\xC3\xA9\xF0\x9F\x98\x80z") << "round trip with a surrogate pair";
    EXPECT_EQ(u16("\xF0\x9F\x98\x80").size(), 2u);
    EXPECT_EQ(u16("a\xFFz"), u"a\uFFFDz");
    EXPECT_EQ(u16("\xC0\xAF"), u"\uFFFD\uFFFD") << "overlong form";
    EXPECT_EQ(u16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD") << "encoded surrogate";
    EXPECT_EQ(u16("\xE2\x82"), u"\uFFFD\uFFFD") << "cut short";
    EXPECT_EQ(u8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx") << "lone surrogate";
}

TEST(AnsiCodePages, WindowsPagesBothWays)
{
    EXPECT_EQ(u8(fromAnsi("\xC0\xFF\xA8\xB8\xB9\x88", AnsiCodePage::Windows1251)), "АяЁё№€");
    EXPECT_EQ(toAnsi(u"Привет, Ёё №", AnsiCodePage::Windows1251), "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xB8 \xB9");
    EXPECT_EQ(u8(fromAnsi("caf\xE9 \x80 \x93x\x94", AnsiCodePage::Windows1252)), "café € “x”");
    EXPECT_EQ(toAnsi(u"café € Ж", AnsiCodePage::Windows1252), "caf\xE9 \x80 ?");
    EXPECT_EQ(ansiCodePageOfLocale("ru_RU.UTF-8"), AnsiCodePage::Windows1251);
    EXPECT_EQ(ansiCodePageOfLocale("uk"), AnsiCodePage::Windows1251);
    EXPECT_EQ(ansiCodePageOfLocale("en_US.UTF-8"), AnsiCodePage::Windows1252);
    EXPECT_EQ(ansiCodePageOfLocale("C"), AnsiCodePage::Windows1252);
}

TEST(AnsiCodePages, StringListAnsiFilesSeeAByteOrderMarkAsText)
{
    TempDir dir;
    ansiCodePage() = AnsiCodePage::Windows1251;
    TStringList list;
    list.SetText(u"Привет");
    list.SaveToFile(dir.file("utf8.txt"));
    TStringList ansi;
    ansi.LoadFromFileAnsi(dir.file("utf8.txt"));
    EXPECT_EQ(u8(ansi.Get(0)).substr(0, 6), "п»ї") << "the UTF-8 mark read as three 8-bit characters";

    list.SaveToFileAnsi(dir.file("ansi.txt"));
    std::ifstream in(dir.path("ansi.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
    ansi.LoadFromFileAnsi(dir.file("ansi.txt"));
    EXPECT_EQ(u8(ansi.Get(0)), "Привет");
    ansiCodePage() = AnsiCodePage::Windows1252;
}
