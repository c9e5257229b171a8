/*
 * Tests the small parsing rules the form loader applies: four-digit anchor strings, filter
 * operator codes, tab order sorting, DPI scaling, and text fix-ups for SQL line breaks, CRLF and
 * dot decimals.
 */
#include "forms/LoadRules.h"

#include <gtest/gtest.h>

using namespace zentra::forms;

TEST(LoadRules, Anchors)
{
    // The digits stand for left, top, right and bottom in that order, and 2 sets a side. Any
    // length other than four gives no value.
    EXPECT_EQ(parseAnchors("2222"), AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
    EXPECT_EQ(parseAnchors("2211"), AnchorLeft | AnchorTop);
    EXPECT_EQ(parseAnchors("1122"), AnchorRight | AnchorBottom);
    EXPECT_EQ(parseAnchors("0000"), 0u);
    EXPECT_EQ(parseAnchors(""), std::nullopt);
    EXPECT_EQ(parseAnchors("22222"), std::nullopt);
}

TEST(LoadRules, FilterOperators)
{
    struct Case { const char* text; bool date; const char* op; };
    for (const Case& c : {Case{"(=", false, "<="}, Case{")=", false, ">="}, Case{"()", false, "<>"},
                          Case{"like", false, "="}, Case{"%s%", false, "%s%"}, Case{"", false, "="},
                          Case{"()", true, "="}, Case{"s%", true, "="}, Case{"(", true, "<"}})
        EXPECT_EQ(filterOperator(c.text, c.date ? dateFilterOperators() : editFilterOperators()), c.op) << c.text;
}

TEST(LoadRules, TabOrderSortsByLeadingNumberMissingLast)
{
    // Entries sort by the number that starts their text, so "1,5" counts as 1. Ties keep input
    // order, and texts with no number, C and E, go last.
    const auto sorted = sortedTabOrder({{"", "C"}, {"3", "A"}, {"1,5", "B"}, {"3", "D"}, {"x", "E"}, {"-1", "F"}});
    QStringList names;
    for (const auto& entry : sorted)
        names << entry.name;
    EXPECT_EQ(names, QStringList({"F", "B", "A", "D", "C", "E"}));
}

TEST(LoadRules, DpiScalingRoundsHalvesToEven)
{
    EXPECT_EQ(scaledToDpi(18, 96), 18);
    EXPECT_EQ(scaledToDpi(18, 144), 27);
    // 18 × 120 / 96 = 22.5 rounds to the even 22, while 17.5 rounds up to 18.
    EXPECT_EQ(scaledToDpi(18, 120), 22);   // 22.5
    EXPECT_EQ(scaledToDpi(14, 120), 18);   // 17.5
    // At 72 DPI the size stays 18 rather than shrinking to 13.5.
    EXPECT_EQ(scaledToDpi(18, 72), 18);
}

TEST(LoadRules, TextFixUps)
{
    // Escaped \r\n pairs become real line breaks, but a lone \n escape is left as written.
    EXPECT_EQ(sqlWithLineBreaks(R"(SELECT 1\r\nFROM t\r\n)"), "SELECT 1\r\nFROM t\r\n");
    EXPECT_EQ(sqlWithLineBreaks(R"(a\nb)"), R"(a\nb)");
    EXPECT_EQ(withCrLf("a\nb"), "a\r\nb");
    EXPECT_EQ(dotDecimal("55.75"), 55.75);
    // Only a full stop counts as the decimal point; a comma or empty text gives no value.
    EXPECT_EQ(dotDecimal("55,75"), std::nullopt);
    EXPECT_EQ(dotDecimal(""), std::nullopt);
}
