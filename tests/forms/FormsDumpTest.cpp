/*
 * Loads the sample project from disk and checks the JSON dump of its forms. The dump lists the
 * forms in file order, each with its class, its published properties as text, and its controls.
 * Each control carries its class and its parent's name. byName finds an entry by name and records
 * a test failure, rather than stopping, when it is absent.
 */
#include "LoaderFixture.h"

#include "forms/FormsDump.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace zentra::forms;
using namespace zentra::forms::testing;

namespace {

QJsonObject byName(const QJsonArray& array, const QString& name)
{
    for (const QJsonValue& value : array)
        if (value.toObject().value("name").toString() == name)
            return value.toObject();
    // Returning an empty object lets the checks that follow fail on their own values.
    ADD_FAILURE() << "no entry " << name.toStdString();
    return {};
}

} // namespace

TEST_F(Loader, DumpShowsTheSampleProjectThroughReflection)
{
    const QString path = QStringLiteral(ZENTRA_TEST_PROJECTS "/forms_sample/forms.xml");
    LoadOptions options;
    // The forms are owned by the fixture's owner, so TearDown frees them.
    options.projectFormOwner = owner.get();
    const LoadResult result = LoadForms(host, path, options);
    ASSERT_TRUE(result.ok) << result.errorText.toStdString();

    const QJsonDocument document = QJsonDocument::fromJson(dumpFormsJson(result.forms));
    ASSERT_TRUE(document.isArray());
    const QJsonArray array = document.array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array[0].toObject().value("name").toString(), "frmMain");
    EXPECT_EQ(array[1].toObject().value("name").toString(), "frmCustomer");

    const QJsonObject main = array[0].toObject();
    EXPECT_EQ(main.value("class").toString(), "TAForm");
    const QJsonObject mainProps = main.value("props").toObject();
    EXPECT_EQ(mainProps.value("Caption").toString(), "Customers");
    EXPECT_EQ(mainProps.value("BorderIcons").toString(), "[biSystemMenu]");
    EXPECT_EQ(mainProps.value("Scaled").toString(), "True");

    const QJsonArray controls = main.value("controls").toArray();
    QStringList order;
    for (const QJsonValue& value : controls)
        order << value.toObject().value("name").toString();
    // Controls come as one flat list. Nesting shows only through the parent field, as btnSearch
    // names gbSearch.
    EXPECT_EQ(order, QStringList({"gbSearch", "lblName", "edSearchName", "btnSearch", "btnNew"}));

    const QJsonObject search = byName(controls, "btnSearch");
    EXPECT_EQ(search.value("class").toString(), "TdbButton");
    EXPECT_EQ(search.value("parent").toString(), "gbSearch");
    const QJsonObject searchProps = search.value("props").toObject();
    EXPECT_EQ(searchProps.value("dbActionType").toString(), "adbSearch");
    EXPECT_EQ(searchProps.value("dbSortAsc").toString(), "False");
    EXPECT_EQ(searchProps.value("dbResultControl").toString(), "grid");
    // Font sub-properties appear as dotted keys, and an empty style set reads as [].
    EXPECT_TRUE(searchProps.contains("Font.Height"));
    EXPECT_EQ(searchProps.value("Font.Style").toString(), "[]");

    const QJsonObject balance = byName(array[1].toObject().value("controls").toArray(), "edBalance");
    EXPECT_EQ(balance.value("props").toObject().value("dbCurrency").toString(), "True");
    EXPECT_EQ(balance.value("props").toObject().value("sqlValue").toString(), "NULL");
    // A control placed directly on a form names the form as its parent.
    EXPECT_EQ(balance.value("parent").toString(), "frmCustomer");
}
