#include "lang/uLang.h"

#include <gtest/gtest.h>

using namespace zentra;

TEST(Lang, LocalesThatReadRussian)
{
    const struct { const char* locale; bool russian; } cases[] = {
        {"ru_RU", true}, {"uk_UA", true}, {"be_BY", true}, {"kk_KZ", true}, {"hy_AM", true},
        {"az-Cyrl-AZ", true}, {"ky_KG", true}, {"tg_TJ", true},
        {"az-Latn-AZ", false}, {"en_US", false}, {"de_DE", false}, {"C", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isRussianLocaleName(QString::fromLatin1(c.locale)), c.russian) << c.locale;
}

TEST(Lang, FillsEnglishOrRussianAndLeavesReportDesignerEmpty)
{
    FillLangTexts(false);
    EXPECT_EQ(Lang().Error, QStringLiteral("Error"));
    EXPECT_EQ(Lang().Info, QStringLiteral("Information"));
    EXPECT_TRUE(Lang().Open_report_designer.isEmpty());
    FillLangTexts(true);
    EXPECT_EQ(Lang().Error, QString::fromUtf8("Ошибка"));
    EXPECT_EQ(Lang().None, QString::fromUtf8("Пусто"));
    EXPECT_TRUE(Lang().Open_report_designer.isEmpty());
}

TEST(Lang, FieldsByNameReachOnlyTheNamedOnes)
{
    FillLangTexts(false);
    EXPECT_EQ(GetFieldByName("error"), QStringLiteral("Error"));
    EXPECT_EQ(GetFieldByName("YES"), QStringLiteral("Yes"));
    EXPECT_TRUE(GetFieldByName("None").isEmpty());
    EXPECT_TRUE(GetFieldByName("Address").isEmpty());
    SetFieldByName("not_a_field", "x");
    SetFieldByName("address", "x");
    EXPECT_EQ(Lang().Address, QStringLiteral("Address"));
    SetFieldByName("clear", "Wipe");
    EXPECT_EQ(Lang().Clear, QStringLiteral("Wipe"));
}
