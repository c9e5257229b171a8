#include "SqlTestSupport.h"
#include "lang/uLang.h"
#include "platform/rtl/FormatSettings.h"
#include "sql/Database.h"
#include "sql/LookupItems.h"
#include "sql/SqlError.h"

using namespace sql;

namespace {

class Lookup : public sqltest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        zentra::FillLangTexts(false);
        rtl::resetFormatSettings();
        loadTables("[goods]\n_price=CURRENCY\n@1price=\"($ )\"\n@2price=\"( USD)\"\n@4price=1\n"
                   "_paid=BOOLEAN\n_day=DATE\n_weight=REAL\n%label=price || '!'\n");
        db().sqlite().open(folder.filePath(QStringLiteral("sqlite.db")));
        db().sqlite().execute(QStringLiteral(
            "CREATE TABLE goods (id INTEGER PRIMARY KEY, price REAL, paid INTEGER, day TEXT, weight REAL);"
            "INSERT INTO goods VALUES (3, 1234.5, 1, '2024-02-29', 2.5);"
            "INSERT INTO goods VALUES (1, NULL, 2, NULL, NULL);"
            "INSERT INTO goods VALUES (2, 'abc', 0, 'soon', '1,25');"
            "INSERT INTO goods VALUES (4, '7,5', 'True', '', '');"));
    }
    void TearDown() override
    {
        db().sqlite().close();
        rtl::resetFormatSettings();
        ProjectFixture::TearDown();
    }

    QStringList texts(const QString& field, const QString& type, bool orderBy = false)
    {
        QList<LookupItem> items{{QStringLiteral("stale"), 99}};
        LoadLookupItems(QStringLiteral("goods"), field, items, orderBy, type);
        QStringList out;
        for (const LookupItem& item : items)
            out << QStringLiteral("%1=%2").arg(item.id).arg(item.text);
        return out;
    }
};

} // namespace

TEST_F(Lookup, EachTypeIsShownItsWayAfterTheEmptyEntry)
{
    EXPECT_EQ(texts(QStringLiteral("price"), QStringLiteral("CURRENCY")),
              QStringList({"-1=", "1=", "2=abc", "3=$ 1,234.50 USD", "4=$ 7.50 USD"}));
    EXPECT_EQ(texts(QStringLiteral("paid"), QStringLiteral("BOOLEAN")),
              QStringList({"-1=", "1=2", "2=No", "3=Yes", "4=Yes"}));
    EXPECT_EQ(texts(QStringLiteral("day"), QStringLiteral("DATE")),
              QStringList({"-1=", "1=", "2=", "3=02/29/2024", "4="}));
    EXPECT_EQ(texts(QStringLiteral("weight"), QStringLiteral("REAL")),
              QStringList({"-1=", "1=0", "2=1.25", "3=2.5", "4=0"}));
    EXPECT_EQ(texts(QStringLiteral("label"), QStringLiteral("CALC")),
              QStringList({"-1=", "1=", "2=abc!", "3=1234.5!", "4=7,5!"}));
    EXPECT_EQ(texts(QStringLiteral("paid"), QStringLiteral("INTEGER"), true),
              QStringList({"-1=", "2=0", "3=1", "1=2", "4=True"}));
}

TEST_F(Lookup, CommaDecimalSettingsReadDotsToo)
{
    rtl::formatSettings().DecimalSeparator = u',';
    rtl::formatSettings().ThousandSeparator = u'.';
    EXPECT_EQ(texts(QStringLiteral("price"), QStringLiteral("CURRENCY")),
              QStringList({"-1=", "1=", "2=abc", "3=$ 1.234,50 USD", "4=$ 7,50 USD"}));
}

TEST_F(Lookup, AnEmptyTableStillGivesTheEmptyEntryAndErrorsPassOn)
{
    db().sqlite().execute(QStringLiteral("DELETE FROM goods"));
    EXPECT_EQ(texts(QStringLiteral("price"), QStringLiteral("CURRENCY")), QStringList({"-1="}));
    QList<LookupItem> items;
    EXPECT_THROW(LoadLookupItems(QStringLiteral("missing"), QStringLiteral("x"), items, false, QString()), SqlError);
}
