// A tree among the actions: refreshed with its table, and the delete action
// removing the selected record with its whole subtree.
#include "GridEditSupport.h"
#include "actions/ActionHost.h"
#include "controls/TdbButton.h"
#include "forms/TAForm.h"
#include "sql/ResultSet.h"

using namespace zentra;
using namespace zentra::controls;

namespace {

class TreeActions : public gridtest::SqliteGridFixture {
protected:
    void SetUp() override
    {
        SqliteGridFixture::SetUp();
        loadTables(gridtest::kTables + "[categories]\n_name=TEXT\n_parent=INTEGER\n");
        sql::db().active().execute(
            QStringLiteral("CREATE TABLE categories (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, parent INTEGER)"));
        sql::db().active().execute(QStringLiteral(
            "INSERT INTO categories (id, name, parent) VALUES (1, 'Root', NULL), (2, 'Child', 1), (3, 'Grand', 2), "
            "(4, 'Other', NULL)"));
        form = new forms::TAForm(nullptr);
        form->SetName(QStringLiteral("frmTree"));
        tree = new TdbTreeView(form);
        tree->SetName(QStringLiteral("treeCategories"));
        tree->SetParent(form);
        tree->SetdbForeignKey(QStringLiteral("categories"));
        tree->SetdbFieldParentID(QStringLiteral("parent"));
        tree->SetdbListFields(QStringLiteral("categories.name"));
        tree->SetdbCustomOrderBy(QStringLiteral("categories.id"));
        host = std::make_unique<actions::ActionHost>([this] { return QList<forms::TAForm*>{form}; });
        actions::setActionHost(host.get());
    }
    void TearDown() override
    {
        actions::setActionHost(nullptr);
        host.reset();
        delete form;
        SqliteGridFixture::TearDown();
    }
    int stored() { return sql::db().active().query(QStringLiteral("SELECT COUNT(*) FROM categories"))->asInteger(0); }

    forms::TAForm* form = nullptr;
    TdbTreeView* tree = nullptr;
    std::unique_ptr<actions::ActionHost> host;
};

} // namespace

TEST_F(TreeActions, ATreeIsRefreshedWithItsTableAndDeletedWithItsSubtree)
{
    tree->dbExecute();
    ASSERT_EQ(tree->Grid()->rowCount(), 4);
    sql::db().active().execute(QStringLiteral("INSERT INTO categories (name, parent) VALUES ('New', 4)"));
    host->FillDictionaries(QStringLiteral("categories"));
    EXPECT_EQ(tree->Grid()->rowCount(), 5);

    auto* remove = new TdbButton(form);
    remove->SetName(QStringLiteral("btnDelete"));
    remove->SetdbActionType(adbDelete);
    remove->SetdbResultControl(QStringLiteral("treeCategories"));
    tree->SetdbItemID(2);
    host->OnButtonClick(remove);
    EXPECT_EQ(stored(), 3) << "Child and Grand are gone" << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tree->Grid()->rowCount(), 3);
}
