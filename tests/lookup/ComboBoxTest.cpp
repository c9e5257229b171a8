#include "LookupTestSupport.h"
#include "controls/LookupDisplay.h"
#include "controls/TdbComboBox.h"
#include "forms/FormEventSink.h"
#include "platform/rtl/Strings.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

using namespace zentra::controls;

namespace {

const char* rows = "CREATE TABLE countries (id INTEGER PRIMARY KEY, name TEXT, code TEXT);"
                   "INSERT INTO countries VALUES (1, 'Norway', 'NO'), (2, 'Austria', 'AT'), (3, 'Chile', 'CL');"
                   "CREATE TABLE cities (id INTEGER PRIMARY KEY, name TEXT, id_countries INTEGER);"
                   "INSERT INTO cities VALUES (10, 'Oslo', 1), (11, 'Bergen', 1), (20, 'Vienna', 2), (21, 'Graz', 2);"
                   "CREATE TABLE streets (id INTEGER PRIMARY KEY, name TEXT, id_cities INTEGER);"
                   "INSERT INTO streets VALUES (100, 'Karl Johans gate', 10), (200, 'Ringstrasse', 20);"
                   "CREATE TABLE goods (id INTEGER PRIMARY KEY, name TEXT, price REAL);"
                   "INSERT INTO goods VALUES (5, 'Widget', 1234.5), (6, 'Gadget', NULL);";

// "id=text" for every item of the list.
QStringList items(const TdbComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->GetCount(); ++i)
        out << QStringLiteral("%1=%2").arg(combo->dbIndexToID(i)).arg(combo->Combo()->itemText(i));
    return out;
}

class LookupCombo : public lookuptest::SqliteFixture {
protected:
    void SetUp() override
    {
        SqliteFixture::SetUp();
        openDatabase(QString::fromLatin1(rows));
    }
    TdbComboBox* combo(const QString& name, const QString& foreignKey, const QString& field)
    {
        auto* c = make<TdbComboBox>(name);
        c->SetdbForeignKey(foreignKey);
        c->SetdbField(field);
        return c;
    }
};

} // namespace

TEST(LookupDisplay, TableBehindTheForeignKey)
{
    const QList<QPair<QString, QString>> cases = {
        {"orders.id_customers2", "customers"}, {"orders.id_items10", "items"}, {"orders.id_items", "items"},
        {"cities.ID", "cities"},               {"cities", "cities"},           {"", ""},
        {"a.id_parts123", "parts1"},           {"a.id_b.c", "b.c"},
    };
    for (const auto& [key, table] : cases)
        EXPECT_EQ(LookupTableOf(key), table) << key.toStdString();
}

TEST(LookupDisplay, FieldsOfATemplate)
{
    EXPECT_EQ(DisplayFieldsOf("name"), QStringList({"name"}));
    EXPECT_EQ(DisplayFieldsOf("{last}, {first} ({code})"), QStringList({"last", "first", "code"}));
    EXPECT_EQ(DisplayFieldsOf("{last} {first"), QStringList({"last"}));
    EXPECT_EQ(DisplayFieldsOf("{last} {{x}"), QStringList({"last"}));
    EXPECT_EQ(FillTemplate("{Name} / {name}", "NAME", "Oslo"), QStringLiteral("Oslo / Oslo"));
}

TEST_F(LookupCombo, FillsFromItsTableWithTheEmptyItemFirst)
{
    auto* c = combo("cbCountry", "cities.id_countries", "name");
    c->dbUpdate();
    EXPECT_EQ(items(c), QStringList({"-1=", "1=Norway", "2=Austria", "3=Chile"}));
    EXPECT_EQ(c->dbItemID(), -1);
    EXPECT_EQ(c->sqlValue(), QStringLiteral("NULL"));
    EXPECT_EQ(c->StoredItems()->Count(), 4);

    c->SetFirstEmptyItem(false);
    c->SetdbSort(true);
    c->dbUpdate();
    EXPECT_EQ(items(c), QStringList({"2=Austria", "3=Chile", "1=Norway"}));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LookupCombo, AnEmptyTableGivesOnlyTheEmptyItem)
{
    sql::db().sqlite().execute(QStringLiteral("DELETE FROM countries"));
    auto* c = combo("cbCountry", "cities.id_countries", "name");
    c->dbUpdate();
    ASSERT_EQ(items(c), QStringList({"-1="}));
    c->SetItemIndex(0);
    EXPECT_EQ(c->dbItemID(), -1);
    EXPECT_EQ(c->sqlValue(), QStringLiteral("NULL"));
}

TEST_F(LookupCombo, TemplatesCurrencyAndCalculatedFields)
{
    auto* c = combo("cbGoods", "orders.id_goods2", "{name} ({price})");
    c->dbUpdate();
    EXPECT_EQ(items(c), QStringList({"-1=", "5=Widget ($1234.50 USD)", "6=Gadget ()"}));

    auto* calc = combo("cbShout", "goods.id", "shout");
    calc->SetdbSort(true);
    calc->dbUpdate();
    EXPECT_EQ(items(calc), QStringList({"-1=", "6=GADGET", "5=WIDGET"}));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LookupCombo, FilterDefaultPositionAndTheChoiceKeptOverAReload)
{
    auto* c = combo("cbCity", "streets.id_cities", "name");
    c->SetdbFilter(QStringLiteral("id_countries=2"));
    c->SetdbDefaultID(2);
    c->dbUpdate();
    EXPECT_EQ(items(c), QStringList({"-1=", "20=Vienna", "21=Graz"}));
    EXPECT_EQ(c->dbItemID(), 21);

    c->SetdbItemID(20);
    sql::db().sqlite().execute(QStringLiteral("UPDATE cities SET name='Wien' WHERE id=20"));
    c->dbUpdate();
    EXPECT_EQ(c->dbItemID(), 20);
    EXPECT_EQ(c->Text(), QStringLiteral("Wien"));
}

TEST_F(LookupCombo, ItemIdReadAndWrite)
{
    auto* c = combo("cbCountry", "cities.id_countries", "name");
    c->dbUpdate();
    c->SetdbItemID(3);
    EXPECT_EQ(c->dbItemID(), 3);
    EXPECT_EQ(c->sqlValue(), QStringLiteral("3"));
    c->SetdbItemID(99);
    EXPECT_EQ(c->dbItemID(), -1);
    EXPECT_EQ(c->ItemIndex(), -1);
    c->SetdbItemID(2);
    c->SetdbItemID(-1);
    EXPECT_EQ(c->ItemIndex(), -1);
    EXPECT_EQ(c->dbIndexToID(1), 1);
    EXPECT_EQ(c->dbIndexToID(17), -1);
}

TEST_F(LookupCombo, RecordsAddedEditedAndDeletedByTheScript)
{
    auto* c = combo("cbFree", QString(), QString());
    c->dbAddRecord(7, QStringLiteral("Seven"));
    c->dbAddRecord(8, QStringLiteral("Eight"));
    c->dbAddRecord(7, QStringLiteral("Again"));
    EXPECT_EQ(c->ItemIndex(), -1);
    c->dbEditRecord(7, QStringLiteral("Sieben"));
    c->dbDeleteRecord(8);
    EXPECT_EQ(items(c), QStringList({"7=Sieben", "7=Again"}));
    EXPECT_EQ(c->StoredItems()->Count(), 3);
    c->Clear();
    EXPECT_EQ(c->GetCount(), 0);
    EXPECT_EQ(c->StoredItems()->Count(), 0);
}

TEST_F(LookupCombo, FreeQueries)
{
    auto* c = combo("cbFree", QString(), QString());
    struct Case {
        const char* sql;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"SELECT id, name FROM countries WHERE id<3 ORDER BY id", {"-1=", "1=Norway", "2=Austria"}},
        {"SELECT name, id FROM countries WHERE id=3", {"-1=", "3=Chile"}},
        {"SELECT name FROM countries WHERE id=3", {"-1=", "-1=Chile"}},
        {"SELECT id FROM countries WHERE id=3", {"-1="}},
        {"SELECT id, name FROM countries WHERE id=0", {}},
    };
    for (const Case& test : cases) {
        c->dbSQLExecute(QString::fromLatin1(test.sql));
        EXPECT_EQ(items(c), test.expected) << test.sql;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LookupCombo, QueryErrorsShowTheStandardBox)
{
    auto* c = combo("cbFree", QString(), QString());
    c->dbSQLExecute(QStringLiteral("SELECT id, name FROM countries WHERE id=1"));
    c->dbSQLExecute(QStringLiteral("SELECT nothing FROM nowhere"));
    EXPECT_EQ(items(c), QStringList({"-1=", "1=Norway"}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("\rfrmLookup.cbFree\r\rScript:\rfunction dbSQLExecute\r\r"
                                                      "Display the SQL query for debugging?")))
        << boxes[0].text.toStdString();

    auto* broken = combo("cbBroken", "x.id_countries", "missing");
    broken->dbUpdate();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_NE(boxes[1].owner, nullptr);
    EXPECT_TRUE(boxes[1].text.startsWith(QStringLiteral("Error message: \r")));
    EXPECT_TRUE(boxes[1].text.endsWith(QStringLiteral("Component: \rfrmLookup.cbBroken\r\r"
                                                      "Display the SQL query for debugging?")));
}

TEST_F(LookupCombo, ChildListsFollowTheirParent)
{
    auto* country = combo("cbCountry", "addresses.id_countries", "name");
    auto* city = combo("cbCity", "addresses.id_cities", "name");
    auto* street = combo("cbStreet", "addresses.id_streets", "name");
    city->SetdbParentCombo(QStringLiteral("cbCountry"));
    city->SetdbSort(true);
    street->SetdbParentCombo(QStringLiteral("cbCity"));
    street->dbAddRecord(999, QStringLiteral("stale"));
    country->dbUpdate();
    EXPECT_EQ(country->ChildCombos(), QList<TdbComboBox*>({city}));

    country->SetdbItemID(1);
    country->RefillChildren();
    EXPECT_EQ(items(city), QStringList({"11=Bergen", "10=Oslo"}));
    EXPECT_EQ(city->dbItemID(), -1);
    EXPECT_TRUE(items(street).isEmpty());

    city->SetdbItemID(10);
    city->RefillChildren();
    EXPECT_EQ(items(street), QStringList({"100=Karl Johans gate"}));

    country->SetdbItemID(2);
    country->RefillChildren();
    EXPECT_EQ(items(city), QStringList({"21=Graz", "20=Vienna"}));
    EXPECT_TRUE(items(street).isEmpty());
}

TEST_F(LookupCombo, AChangeOnTheFormRefillsChildrenAfterTheScript)
{
    struct Sink : zentra::forms::FormEventSink {
        void buttonClick(TdbButton*) override {}
        void callScript(vcl::TComponent*, const zentra::forms::EventRoute& route, QVariantList&) override
        {
            calls << route.scriptMember + QLatin1Char(':') + QString::number(child->GetCount());
        }
        TdbComboBox* child = nullptr;
        QStringList calls;
    } sink;
    auto* country = combo("cbCountry", "addresses.id_countries", "name");
    sink.child = combo("cbCity", "addresses.id_cities", "name");
    sink.child->SetdbParentCombo(QStringLiteral("cbCountry"));
    country->dbUpdate();
    country->SetdbItemID(2);
    QVariantList args;
    sink.dispatch(country, {QStringLiteral("OnComboChange"), QStringLiteral("dbOnChange")}, args);
    EXPECT_EQ(sink.calls, QStringList({"dbOnChange:0"}));
    EXPECT_EQ(items(sink.child), QStringList({"20=Vienna", "21=Graz"}));

    // A failing child query is reported, not raised out of the event.
    sink.child->SetdbFilter(QStringLiteral("no_such_column=1"));
    sink.dispatch(country, {QStringLiteral("OnComboChange"), QStringLiteral("dbOnChange")}, args);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("no_such_column"))) << boxes[0].text.toStdString();
}

TEST_F(LookupCombo, SettingAChildSelectsItsParents)
{
    auto* country = combo("cbCountry", "addresses.id_countries", "name");
    auto* city = combo("cbCity", "addresses.id_cities", "name");
    auto* street = combo("cbStreet", "addresses.id_streets", "name");
    city->SetdbParentCombo(QStringLiteral("cbCountry"));
    street->SetdbParentCombo(QStringLiteral("cbCity"));
    country->dbUpdate();

    SetLinkedComboBoxValue(street, 200);
    EXPECT_EQ(street->dbItemID(), 200);
    EXPECT_EQ(city->dbItemID(), 20);
    EXPECT_EQ(items(city), QStringList({"20=Vienna", "21=Graz"}));
    EXPECT_EQ(country->dbItemID(), 2);
}

TEST_F(LookupCombo, CheckListCheckingTheEmptyItemChecksAll)
{
    auto* c = combo("cbCountry", "cities.id_countries", "name");
    c->SetMultiSelect(true);
    c->dbUpdate();
    int changes = 0;
    c->OnChange = [&](vcl::TComponent*) { ++changes; };

    c->SetItemsChecked(0, true);
    EXPECT_EQ(c->Caption(), QStringLiteral("Norway,Austria,Chile"));
    EXPECT_EQ(c->SelectedCount(), 3);
    EXPECT_EQ(c->CheckedIds(), QList<int>({1, 2, 3}));
    EXPECT_EQ(c->Combo()->lineEdit()->text(), c->Caption());
    EXPECT_EQ(changes, 1);

    c->SetItemsChecked(2, false);
    EXPECT_EQ(c->Caption(), QStringLiteral("Norway,Chile"));
    EXPECT_EQ(c->CheckedIds(), QList<int>({1, 3}));

    c->SetCaption(QStringLiteral(" chile , nowhere,AUSTRIA"));
    EXPECT_EQ(c->Caption(), QStringLiteral("Austria,Chile"));
    EXPECT_FALSE(c->ItemsChecked(1));

    changes = 0;
    c->SetAllCheckBoxes(false);
    c->SetAllCheckBoxes(false);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c->Caption(), QString());
    EXPECT_EQ(c->SelectedCount(), 0);
}

TEST_F(LookupCombo, CheckListClicksToggleWithoutChoosing)
{
    auto* c = combo("cbCountry", "cities.id_countries", "name");
    c->SetMultiSelect(true);
    c->dbUpdate();
    form->Show();
    c->SetDroppedDown(true);
    QAbstractItemView* view = c->Combo()->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    EXPECT_TRUE(c->ItemsChecked(2));
    EXPECT_EQ(c->ItemIndex(), -1);
    EXPECT_TRUE(c->DroppedDown());
    view->setCurrentIndex(view->model()->index(3, 0));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(c->Caption(), QStringLiteral("Austria,Chile"));

    c->SetDroppedDown(false);
    QTest::mouseClick(c->Combo()->lineEdit(), Qt::LeftButton);
    EXPECT_TRUE(c->DroppedDown());
}

TEST_F(LookupCombo, SearchableListFiltersWhileTyping)
{
    auto* c = combo("cbFree", QString(), QString());
    c->SetSearchable(true);
    c->SetStyle(vcl::csDropDown);
    c->SetAutoComplete(false);
    for (const auto& [id, text] : QList<QPair<int, QString>>{{1, "Alpha"}, {2, "Beta"}, {3, "Alphabet"}})
        c->dbAddRecord(id, text);
    form->Show();
    QCoreApplication::processEvents();

    QTest::keyClicks(c->Combo()->lineEdit(), QStringLiteral("alp"));
    EXPECT_EQ(items(c), QStringList({"1=Alpha", "3=Alphabet"}));
    EXPECT_EQ(c->Combo()->lineEdit()->text(), QStringLiteral("alp"));
    EXPECT_EQ(c->Combo()->lineEdit()->cursorPosition(), 3);
    EXPECT_TRUE(c->DroppedDown());

    int changes = 0;
    c->OnChange = [&](vcl::TComponent*) { ++changes; };
    c->SetItemIndex(1);
    c->SetDroppedDown(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(items(c), QStringList({"1=Alpha", "2=Beta", "3=Alphabet"}));
    EXPECT_EQ(c->dbItemID(), 3);
    EXPECT_EQ(changes, 1);

    // With the list open, typing still edits the text the list is filtered by.
    c->Combo()->lineEdit()->clear();
    c->SetDroppedDown(true);
    QTest::keyClicks(c->Combo()->view(), QStringLiteral("bex"));
    QTest::keyClick(c->Combo()->view(), Qt::Key_Backspace);
    EXPECT_EQ(c->Combo()->lineEdit()->text(), QStringLiteral("be"));
    EXPECT_EQ(items(c), QStringList({"2=Beta", "3=Alphabet"}));

    // The script changing the stored items filters them the same way.
    c->StoredItems()->AddObject(u"Bert", 4);
    c->StoredItems()->AddObject(u"Gamma", 5);
    EXPECT_EQ(items(c), QStringList({"2=Beta", "3=Alphabet", "4=Bert"}));
}
