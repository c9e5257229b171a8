#include <gtest/gtest.h>

#include <vector>

#include "rtl/RtlTestText.h"
#include "util/regexp.h"

namespace {

using Lines = std::vector<std::string>;

Lines lines(rtl::TStringList& list)
{
    Lines result;
    for (int i = 0; i < list.Count(); ++i)
        result.push_back(u8(list.Get(i)));
    return result;
}

// Every match of the pattern in the text, as whole-match texts.
Lines allMatches(std::u16string_view pattern, std::u16string_view text)
{
    util::TRegExp re(pattern);
    re.SetInputString(text);
    Lines found;
    for (bool more = re.Exec(); more; more = re.ExecNext())
        found.push_back(u8(re.Match().Get(0)));
    return found;
}

TEST(RegExp, MatchesComeOneAtATimeWithTheirGroups)
{
    util::TRegExp re(u"(\\d+)-(\\d+)");
    re.SetInputString(u"pages 1-2 and later 30-40.");
    ASSERT_TRUE(re.Exec());
    EXPECT_EQ(lines(re.Match()), (Lines{"1-2", "1", "2"}));
    ASSERT_TRUE(re.ExecNext());
    EXPECT_EQ(lines(re.Match()), (Lines{"30-40", "30", "40"}));
    EXPECT_FALSE(re.ExecNext());
    EXPECT_EQ(lines(re.Match()), (Lines{"30-40", "30", "40"}));

    // Exec starts over, on the text it is given now.
    re.SetInputString(u"7-8");
    ASSERT_TRUE(re.Exec());
    EXPECT_EQ(lines(re.Match()), (Lines{"7-8", "7", "8"}));
}

TEST(RegExp, AFailedExecKeepsTheMatchesOfTheLastOne)
{
    util::TRegExp re(u"\\d");
    re.SetInputString(u"1 2");
    ASSERT_TRUE(re.Exec());
    re.SetInputString(u"no digits");
    EXPECT_FALSE(re.Exec());
    EXPECT_EQ(lines(re.Match()), (Lines{"1"}));
    ASSERT_TRUE(re.ExecNext());
    EXPECT_EQ(lines(re.Match()), (Lines{"2"}));

    util::TRegExp fresh(u"x");
    fresh.SetInputString(u"abc");
    EXPECT_FALSE(fresh.Exec());
    EXPECT_FALSE(fresh.ExecNext());
    EXPECT_EQ(fresh.Match().Count(), 0);
}

TEST(RegExp, GroupsThatTookNoPartAreEmptyAndNoGroupsMeanTheMatchAlone)
{
    util::TRegExp either(u"(a)|(b)");
    either.SetInputString(u"b");
    ASSERT_TRUE(either.Exec());
    EXPECT_EQ(lines(either.Match()), (Lines{"b", "", "b"}));

    util::TRegExp plain(u"b+");
    plain.SetInputString(u"abbc");
    ASSERT_TRUE(plain.Exec());
    EXPECT_EQ(lines(plain.Match()), (Lines{"bb"}));
}

TEST(RegExp, SearchRules)
{
    struct Case {
        const char16_t* pattern;
        const char16_t* text;
        Lines expected;
    } cases[] = {
        {u"a", u"A", {}},                             // case-sensitive
        {u"a.b", u"a\nb", {}},                        // . stops at line breaks
        {u"^b", u"a\nb", {}},                         // ^ only at the start of the text
        {u"a$", u"a\nb", {}},                         // $ only at its end
        {u"(?i)a", u"A", {"A"}},                      // the engine's own inline options
        {u"x*", u"ab", {"", "", ""}},                 // empty matches advance one character
        {u"a*", u"baa", {"", "aa", ""}},              // ... and never overlap a longer match
        {u".", u"\U0001F600x", {"\U0001F600", "x"}},  // a surrogate pair is one character
        {u"", u"\U0001F600", {"", ""}},
        {u"\\w+", u"über", {"ber"}},                  // \w keeps to ASCII without inline (*UCP)
        {u"b", u"a\xD800" u"b", {"b"}},               // a lone surrogate does not stop the search
    };
    for (const Case& c : cases)
        EXPECT_EQ(allMatches(c.pattern, c.text), c.expected) << u8(c.pattern) << " in " << u8(c.text);
}

TEST(RegExp, BadPatternsAndRunawaySearchesRaiseClearErrors)
{
    for (const char16_t* pattern : {u"(", u"[a-", u"a{2,1}", u"\\", u"(?<n>a)(?<n>b)", u"a\xDC00"}) {
        try {
            util::TRegExp re(pattern);
            ADD_FAILURE() << "compiled: " << u8(pattern);
        } catch (const util::ERegExpError& e) {
            EXPECT_NE(u8(e.message()).find(" at offset "), std::string::npos) << u8(e.message());
        }
    }

    util::TRegExp runaway(u"(a+)+$");
    runaway.SetInputString(std::u16string(40, u'a') + u"b");
    EXPECT_THROW(runaway.Exec(), util::ERegExpError);
}

} // namespace
