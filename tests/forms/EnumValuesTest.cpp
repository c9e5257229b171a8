/*
 * Checks the enum tables that map attribute names to numbers and back. A name matches only with
 * exact case and no extra spaces, and otherwise the table's default comes back. Some tables take
 * that default from the caller. Set attributes are parsed from comma-separated names, and an empty
 * set attribute stands for a default set text.
 */
#include "forms/EnumValues.h"

#include <gtest/gtest.h>

using namespace zentra::forms;

TEST(EnumValues, NamesCompareExactlyAndFallBackToTheDefault)
{
    struct Case { const EnumTable* table; const char* text; int value; };
    const Case cases[] = {
        {&enums::Position, "poScreenCenter", 4},
        {&enums::Position, "poScreencenter", 4},      // wrong case: the default
        {&enums::Position, "poDesigned", 0},
        {&enums::WindowState, "wsMaximized", 2},
        {&enums::WindowState, "wsmaximized", 0},
        {&enums::WindowState, " wsMaximized", 0},     // no trimming
        {&enums::Cursor, "crSize", -22},
        {&enums::Cursor, "crSizeAll", -22},
        {&enums::Cursor, "crHandPoint", -21},
        {&enums::Cursor, "", 0},
        {&enums::DefaultMonitor, "", 3},
        {&enums::ComboBoxStyle, "", 2},              // a combo box is a drop-down list by default
        {&enums::ImageAlignment, "iaCenter", 4},
        {&enums::CheckBoxAlignment, "taCenter", 1},  // not a check box side: the default
        {&enums::SelectionMoveDirection, "mdLeft", 3},
        {&enums::MapLanguage, "lnChinese_Tradtional", 53},
        {&enums::ActionDbType, "adbPrint", 1},
        {&enums::ReportOpenIn, "rpoDesigner", 11},
    };
    // An empty name gives each table's own default, which is not always zero, as DefaultMonitor's
    // 3 shows.
    for (const Case& c : cases)
        EXPECT_EQ(c.table->valueOf(c.text), c.value) << c.text;
}

TEST(EnumValues, ControlDependentDefaults)
{
    // A panel without bevel attributes: none inside, raised outside.
    EXPECT_EQ(enums::Bevel.valueOf("", 0), 0);
    // The second argument is the default used for empty text; a known name such as bvSpace still
    // wins over it.
    EXPECT_EQ(enums::Bevel.valueOf("", 2), 2);
    EXPECT_EQ(enums::Bevel.valueOf("bvSpace", 2), 3);
    EXPECT_EQ(enums::Bevel.nameOf(2), "bvRaised");
    // A value with no name in the table gives empty text rather than a default name.
    EXPECT_EQ(enums::ImageAlignment.nameOf(3), "");
}

TEST(EnumValues, SetParser)
{
    constexpr quint32 system = 1, minimize = 2, maximize = 4;
    struct Case { const char* text; quint32 bits; };
    // Bits follow the shown values, 1, 2 and 4, with biHelp as 8. Set names ignore case, unlike
    // single enum names. Outer brackets and spaces are optional, and empty lists give 0.
    const Case cases[] = {
        {"[biSystemMenu, biMaximize]", system | maximize},
        {"[biSystemMenu]", system},
        {"[biSystemMenu,biClose]", 0},     // one unknown name empties the set
        {"biMinimize", minimize},          // brackets are optional
        {"[BISYSTEMMENU,bimaximize]", system | maximize},
        {"  [[biHelp]]", 8},
        {"", 0},
        {"[]", 0},
        {"[,]", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSet(c.text, enums::BorderIcons), c.bits) << c.text;
}

TEST(EnumValues, EmptySetAttributeMeansTheDefaultText)
{
    // An empty BorderIcons attribute parses the table's default text, which gives 3 here: system
    // menu plus minimize.
    EXPECT_EQ(parseSetAttribute("", enums::BorderIcons), 3u);
    EXPECT_EQ(setText(parseSetAttribute("", enums::GridOptions), enums::GridOptions),
              "[goDisableColumnMoving,goGrid,goHeader,goSecondClickEdit,goSelectFullRow]");
    // A non-empty attribute replaces the default set entirely rather than adding to it.
    EXPECT_EQ(setText(parseSetAttribute("[goGrid]", enums::GridOptions), enums::GridOptions), "[goGrid]");
    EXPECT_EQ(setText(parseSetAttribute("", enums::GridAppearanceOptions), enums::GridAppearanceOptions),
              "[aoAlphaBlendedSelection]");
}
