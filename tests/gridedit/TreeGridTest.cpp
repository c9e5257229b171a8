// The tree grid over a self-referencing table: placing records under their
// parents (missing parents and cycles included), its menu commands and the
// deletion of whole subtrees. Built for SQLite and (GRID_TEST_MYSQL) MariaDB.
#include "GridEditSupport.h"
#include "controls/GridHost.h"
#include "controls/TextPrompt.h"
#include "platform/vcl/Menus.h"
#include "sql/ResultSet.h"

using namespace zentra::controls;

namespace {

#ifdef GRID_TEST_MYSQL
#define TreeGrid TreeGridMySql
#endif

// Records the refreshes a tree asks for and reloads the tree, as the host does.
class RefreshingHost : public GridHost {
public:
    void recordsChanged(const QString& table) override
    {
        tables << table;
        if (tree)
            tree->dbExecute();
    }
    bool openTreeForm(TdbTreeView&, const QString& formName, TreeFormCommand command, int id) override
    {
        opened << QStringLiteral("%1 %2 %3").arg(formName).arg(int(command)).arg(id);
        return true;
    }
    TdbTreeView* tree = nullptr;
    QStringList tables;
    QStringList opened;
};

class TreeGrid : public gridtest::EngineFixture {
protected:
    void SetUp() override
    {
        gridtest::EngineFixture::SetUp();
        if (IsSkipped())
            return;
        loadTables(gridtest::kTables + "[categories]\n_name=TEXT\n_parent=INTEGER\n");
        sql::db().active().execute(zentra::appState().isMySQL
                                       ? QStringLiteral("CREATE TABLE categories (id INTEGER PRIMARY KEY AUTO_INCREMENT, "
                                                        "name TEXT, parent INTEGER)")
                                       : QStringLiteral("CREATE TABLE categories (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                        "name TEXT, parent INTEGER)"));
        // Children before their parents, a missing parent, a cycle.
        sql::db().active().execute(QStringLiteral(
            "INSERT INTO categories (id, name, parent) VALUES (1, 'Early', 8), (2, 'Root', NULL), (3, 'Child', 2), "
            "(4, 'Grand', 3), (5, 'Orphan', 99), (6, 'CycleA', 7), (7, 'CycleB', 6), (8, 'Second', NULL), "
            "(9, 'Late', 2)"));
        tree = make<TdbTreeView>(QStringLiteral("treeCategories"));
        tree->SetdbForeignKey(QStringLiteral("categories"));
        tree->SetdbFieldParentID(QStringLiteral("parent"));
        tree->SetdbListFields(QStringLiteral("categories.name"));
        tree->SetdbCustomOrderBy(QStringLiteral("categories.id"));
        host.tree = tree;
        setGridHost(&host);
        previousPrompt = setTextPromptAnswer([this](const QString& caption, const QString& initial) {
            prompts << caption + QLatin1Char(':') + initial;
            return answer;
        });
    }
    void TearDown() override
    {
        setGridHost(nullptr);
        setTextPromptAnswer(previousPrompt);
        gridtest::EngineFixture::TearDown();
    }

    grid::DataGrid& tv() { return *tree->Grid(); }
    // Each row as name/level.
    QStringList shown()
    {
        QStringList rows;
        for (int row = 0; row < tv().rowCount(); ++row)
            rows << QStringLiteral("%1/%2").arg(tv().gridModel().displayText(0, row)).arg(tv().gridModel().rowLevel(row));
        return rows;
    }
    QStringList remaining()
    {
        QStringList names;
        auto result = sql::db().active().query(QStringLiteral("SELECT name FROM categories ORDER BY id"));
        for (result->first(); !result->eof(); result->next())
            names << result->asString(0);
        return names;
    }
    void select(const QString& name)
    {
        for (int row = 0; row < tv().rowCount(); ++row)
            if (tv().gridModel().displayText(0, row) == name)
                tv().setSelectedRow(row);
    }

    TdbTreeView* tree = nullptr;
    RefreshingHost host;
    TextPromptAnswer previousPrompt;
    std::optional<QString> answer;
    QStringList prompts;
};

} // namespace

TEST_F(TreeGrid, RecordsArePlacedUnderTheirParentsAndUnplaceableOnesLeftOut)
{
    tree->dbExecute();
    EXPECT_EQ(shown(), (QStringList{"Root/0", "Child/1", "Grand/2", "Late/1", "Second/0", "Early/1"}));
    EXPECT_EQ(tree->dbIndexToID(2), 4);
    EXPECT_EQ(tv().columnCount(), 1) << "a tree has no key column";
    EXPECT_TRUE(tree->dbGetSqlStatement().contains(QStringLiteral("ORDER BY categories.id")));

    tree->SetdbItemID(4);
    EXPECT_EQ(tv().selectedRow(), 2);
    EXPECT_EQ(tree->sqlValue(), QStringLiteral("4"));
    tree->SetdbItemID(-1);
    EXPECT_EQ(tree->dbItemID(), -1);
}

TEST_F(TreeGrid, FirstEmptyItemIsAGreyNoneRowWithoutARecord)
{
    tree->SetFirstEmptyItem(true);
    tree->SetAllowCreate(true);
    tree->dbExecute();
    ASSERT_EQ(tv().rowCount(), 7);
    EXPECT_EQ(tv().gridModel().displayText(0, 0), QStringLiteral("None"));
    EXPECT_EQ(tree->dbIndexToID(0), -1);
    tv().setSelectedRow(0);
    answer = QStringLiteral("never");
    tree->AddRecord(true);
    EXPECT_TRUE(prompts.isEmpty()) << "adding a child to None does nothing";
}

TEST_F(TreeGrid, AddChildAndTopRecordsThroughTheInputBox)
{
    tree->SetAllowCreate(true);
    tree->dbExecute();
    select(QStringLiteral("Child"));
    answer = QStringLiteral("New's child");
    // The menu sets its items as it opens.
    tree->dbPopupMenu()->OnPopup(tree->dbPopupMenu());
    static_cast<vcl::TMenuItem*>(tree->dbPopupMenu()->FindComponent(u"mniAddChildRecordTree"))->Click();
    EXPECT_EQ(remaining().last(), QStringLiteral("New's child"));
    EXPECT_EQ(tv().gridModel().displayText(0, tv().selectedRow()), QStringLiteral("New's child"));
    EXPECT_EQ(tv().gridModel().rowLevel(tv().selectedRow()), 2);
    EXPECT_EQ(host.tables, QStringList{"categories"});

    answer = QStringLiteral("Top");
    tree->AddRecord(false);
    EXPECT_EQ(tv().gridModel().rowLevel(tv().selectedRow()), 0);

    // Cancelled or empty answers insert nothing.
    const int before = int(remaining().size());
    answer.reset();
    tree->AddRecord(true);
    answer = QString();
    tree->AddRecord(false);
    EXPECT_EQ(remaining().size(), before);
}

TEST_F(TreeGrid, EditRenamesInPlaceOrOpensTheNamedForm)
{
    tree->SetAllowEdit(true);
    tree->dbExecute();
    tree->EditRecord();
    ASSERT_EQ(boxes.size(), 1) << "nothing selected";
    select(QStringLiteral("Grand"));
    answer = QStringLiteral("Grandchild");
    tree->EditRecord();
    EXPECT_EQ(prompts.last(), QStringLiteral("Edit record:Grand"));
    EXPECT_TRUE(remaining().contains(QStringLiteral("Grandchild")));
    EXPECT_EQ(tree->dbItemID(), 4);

    tree->SetForm(QStringLiteral("frmCategory"));
    const QPoint row = tv().view().visualRect(tv().gridModel().indexOfRow(tv().selectedRow())).center();
    QTest::mouseClick(tv().view().viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(tv().view().viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(host.opened, QStringList{"frmCategory 2 4"});
}

TEST_F(TreeGrid, DeletingARecordDeletesItsWholeSubtreeAndSelectsItsParent)
{
    tree->SetAllowDelete(true);
    tree->dbExecute();
    select(QStringLiteral("Child"));
    vcl::setMessageInterceptor([](const vcl::MessageRequest&) { return vcl::MsgResult::Yes; });
    QTest::keyClick(&tv().view(), Qt::Key_Delete);
    EXPECT_EQ(remaining(), (QStringList{"Early", "Root", "Orphan", "CycleA", "CycleB", "Second", "Late"}));
    EXPECT_EQ(tv().gridModel().displayText(0, tv().selectedRow()), QStringLiteral("Root"));

    // Parent links that form a cycle end the walk instead of looping.
    tree->DeleteRecord(6);
    EXPECT_EQ(remaining(), (QStringList{"Early", "Root", "Orphan", "Second", "Late"}));
}

TEST_F(TreeGrid, AQueryErrorLeavesTheTreeEmptyAndShowsTheStatement)
{
    tree->SetdbFieldParentID(QStringLiteral("no_such_column"));
    tree->dbExecute();
    EXPECT_EQ(tv().rowCount(), 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("treeCategories")));
}
