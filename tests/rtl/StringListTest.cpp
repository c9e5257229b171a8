#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringFunctions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "rtl/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace rtl;

namespace {

std::vector<std::string> lines(const TStrings& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(u8(list.Get(i)));
    return out;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(TStringList, TextSplitsAtAnyLineBreakAndJoinsWithCrLf)
{
    struct Case { const char* text; Lines expected; };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
    };
    TStringList list;
    for (const Case& c : cases) {
        list.SetText(u16(c.text));
        EXPECT_EQ(lines(list), c.expected) << c.text;
    }
    list.SetText(u"x\ny");
    EXPECT_EQ(u8(list.Text()), "x\r\ny\r\n");
}

TEST(TStringList, CommaAndDelimitedText)
{
    struct Case { const char* text; Lines expected; };
    const Case commaCases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a b, c", {"a", "b", "c"}},
        {"\"a b\",\"say \"\"hi\"\"\"", {"a b", "say \"hi\""}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"  ", {}},
        {"\"unterminated", {"unterminated"}},
        {"\"a\"b", {"a", "b"}},
    };
    TStringList list;
    for (const Case& c : commaCases) {
        list.SetCommaText(u16(c.text));
        EXPECT_EQ(lines(list), c.expected) << c.text;
    }

    list.SetText(u"plain\nwith space\nquote\"d\n\ncomma,");
    EXPECT_EQ(u8(list.CommaText()), "plain,\"with space\",\"quote\"\"d\",,\"comma,\"");
    list.SetText(u"\n");
    EXPECT_EQ(u8(list.CommaText()), "\"\"") << "a single empty line is quoted";

    list.Delimiter = u';';
    list.QuoteChar = u'\'';
    list.StrictDelimiter = true;
    list.SetDelimitedText(u"a b; c;'d;e'");
    EXPECT_EQ(lines(list), (Lines{"a b", " c", "d;e"}));
    EXPECT_EQ(u8(list.DelimitedText()), "a b; c;'d;e'");
    EXPECT_EQ(u8(list.CommaText()), "\"a b\",\" c\",d;e") << "CommaText keeps its own rules";
    EXPECT_EQ(list.Delimiter, u';');
}

TEST(TStringList, NamesAndValues)
{
    TStringList list;
    list.SetText(u"Server=localhost\nport=3306\nflag\nempty=\npath=a=b");
    EXPECT_EQ(u8(list.Names(0)), "Server");
    EXPECT_EQ(u8(list.Names(2)), "");
    EXPECT_EQ(u8(list.Values(u"PORT")), "3306");
    EXPECT_EQ(u8(list.Values(u"path")), "a=b");
    EXPECT_EQ(u8(list.Values(u"flag")), "") << "a line without separator has no value";
    EXPECT_EQ(u8(list.ValueFromIndex(2)), "");
    EXPECT_EQ(u8(list.ValueFromIndex(4)), "a=b");
    EXPECT_EQ(list.IndexOfName(u"EMPTY"), 3);
    EXPECT_EQ(list.IndexOfName(u"flag"), -1);

    list.SetValues(u"port", u"3307");
    list.SetValues(u"user", u"root");
    list.SetValues(u"server", u"");
    EXPECT_EQ(lines(list), (Lines{"port=3307", "flag", "empty=", "path=a=b", "user=root"}));
    list.SetValueFromIndex(1, u"on");
    EXPECT_EQ(u8(list.Get(1)), "=on");

    list.NameValueSeparator = u':';
    list.SetText(u"a:1\nb=2");
    EXPECT_EQ(u8(list.Values(u"a")), "1");
    EXPECT_EQ(u8(list.Values(u"b=2")), "");
}

TEST(TStringList, SortedListsFindAndHandleDuplicates)
{
    TStringList list;
    list.SetText(u"pear\nApple\nбанан\nБанан\nbanana");
    list.SetSorted(true);
    EXPECT_EQ(lines(list), (Lines{"Apple", "banana", "pear", "банан", "Банан"}));
    int index = -1;
    EXPECT_TRUE(list.Find(u"PEAR", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find(u"cherry", index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.IndexOf(u"БАНАН"), 3);

    EXPECT_EQ(list.Add(u"apple"), 0) << "dupIgnore gives the existing line";
    EXPECT_EQ(list.Count(), 5);
    list.Duplicates = dupError;
    try {
        list.Add(u"APPLE");
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_EQ(u8(e.message()), "String list does not allow duplicates");
    }
    list.Duplicates = dupAccept;
    EXPECT_EQ(list.Add(u"cherry"), 2);
    EXPECT_EQ(list.Add(u"Cherry"), 2);
    EXPECT_EQ(list.Count(), 7);

    EXPECT_THROW(list.Insert(0, u"x"), EStringListError);
    EXPECT_THROW(list.Put(0, u"x"), EStringListError);

    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(u"APPLE"), -1);
    EXPECT_EQ(list.IndexOf(u"Apple"), 0);
    EXPECT_EQ(lines(list)[2], "cherry") << "lower case first among equals";
}

TEST(TStringList, SortAndCustomSortKeepObjectsWithTheirLines)
{
    TStringList list;
    list.AddObject(u"b", 2);
    list.AddObject(u"c", 3);
    list.AddObject(u"a", 1);
    list.Sort();
    EXPECT_EQ(lines(list), (Lines{"a", "b", "c"}));
    EXPECT_EQ(list.GetObject(0), 1);
    EXPECT_EQ(list.IndexOfObject(3), 2);
    list.CustomSort([](TStringList& l, int i, int j) { return static_cast<int>(l.GetObject(j) - l.GetObject(i)); });
    EXPECT_EQ(lines(list), (Lines{"c", "b", "a"}));
    EXPECT_FALSE(list.Sorted());

    TStringList big;
    for (int i = 0; i < 2000; ++i)
        big.Add(IntToHex(i * 7919 % 2000, 4));
    big.SetSorted(true);
    for (int i = 1; i < big.Count(); ++i)
        ASSERT_LT(CompareText(big.Get(i - 1), big.Get(i)), 0);
}

TEST(TStringList, EditingAndIndexErrors)
{
    TStringList list;
    list.Add(u"a");
    list.Add(u"b");
    list.Insert(1, u"x");
    list.Insert(3, u"end");
    list.Move(0, 2);
    EXPECT_EQ(lines(list), (Lines{"x", "b", "a", "end"}));
    list.Exchange(0, 3);
    list.Delete(1);
    EXPECT_EQ(lines(list), (Lines{"end", "a", "x"}));
    EXPECT_EQ(list.IndexOf(u"A"), 1);
    EXPECT_EQ(list.IndexOf(u"zz"), -1);
    for (int bad : {-1, 3}) {
        try {
            list.Get(bad);
            FAIL();
        } catch (const EStringListError& e) {
            EXPECT_EQ(u8(e.message()), "List index out of bounds (" + std::to_string(bad) + ")");
        }
    }
    EXPECT_THROW(list.Insert(5, u"x"), EStringListError);
    EXPECT_THROW(list.PutObject(3, 1), EStringListError);

    TStringList copy;
    copy.Assign(list);
    EXPECT_TRUE(copy.Equals(list));
    copy.AddStrings(list);
    EXPECT_EQ(copy.Count(), 6);
}

TEST(TStringList, ChangeNotificationsRespectUpdates)
{
    TStringList list;
    int changing = 0, changed = 0;
    list.OnChanging = [&](TStringList&) { ++changing; };
    list.OnChange = [&](TStringList&) { ++changed; };
    list.Add(u"a");
    list.Add(u"b");
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(changing, 2);
    list.BeginUpdate();
    list.BeginUpdate();
    list.SetText(u"1\n2\n3");
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(changed, 2) << "nothing while an update is open";
    list.EndUpdate();
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(changing, 3);
    list.SetText(u"x\ny");
    EXPECT_EQ(changed, 4) << "one notification for a whole new text";
}

TEST(TStringList, FilesAreUtf8WithOrWithoutByteOrderMark)
{
    TempDir dir;
    TStringList list;
    list.SetText(u"Привет\nworld");
    list.SaveToFile(dir.file("out.txt"));
    std::ifstream in(dir.path("out.txt"), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(bytes, "\xEF\xBB\xBFПривет\r\nworld\r\n");

    for (std::string content : {std::string("\xEF\xBB\xBF") + "a\nб", std::string("a\r\nб"),
                                std::string("\xFF\xFE" "a\0\n\0\x31\x04", 8)}) {
        std::ofstream(dir.path("in.txt"), std::ios::binary) << content;
        TStringList loaded;
        loaded.LoadFromFile(dir.file("in.txt"));
        EXPECT_EQ(lines(loaded), (Lines{"a", "б"}));
    }
    list.WriteBOM = false;
    TMemoryStream stream;
    list.SaveToStream(stream);
    EXPECT_EQ(stream.Bytes(), "Привет\r\nworld\r\n");
    EXPECT_THROW(list.LoadFromFile(dir.file("missing.txt")), EFOpenError);
}
