// A tree among the actions: refreshed with its table, and the delete action
// removing the selected record with its whole subtree.
#include "GridEditSupport.h"
#include "actions/ActionHost.h"
#include "controls/TdbButton.h"
#include "forms/TAForm.h"
#include "controls/TdbEdit.h"
#include "sql/ResultSet.h"

#include <QEvent>
#include <QTimer>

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
        host = std::make_unique<actions::ActionHost>([this] { return QList<forms::TAForm*>{form} + editForms; });
        actions::setActionHost(host.get());
    }
    void TearDown() override
    {
        actions::setActionHost(nullptr);
        forms::TAForm::SetRecordFiller({});
        host.reset();
        qDeleteAll(editForms);
        delete form;
        SqliteGridFixture::TearDown();
    }
    int stored() { return sql::db().active().query(QStringLiteral("SELECT COUNT(*) FROM categories"))->asInteger(0); }

    forms::TAForm* form = nullptr;
    QList<forms::TAForm*> editForms;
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

namespace {

// Runs a body once a form is shown, inside its modal loop, as the user's hands would.
class WhenShown : public QObject {
public:
    WhenShown(forms::TAForm* form, std::function<void()> body) : m_body(std::move(body))
    {
        form->Widget()->installEventFilter(this);
    }
    bool ran = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_body)
            QTimer::singleShot(0, this, [this] {
                auto body = std::move(m_body);
                m_body = nullptr;
                ran = true;
                body();
            });
        return false;
    }

private:
    std::function<void()> m_body;
};

} // namespace

TEST_F(TreeActions, TheFormATreeNamesAddsAChildAndEditsARecordAndTheTreeShowsIt)
{
    // The project form that edits a category: a name and a save button that closes it.
    auto* edit = new forms::TAForm(nullptr);
    edit->SetName(QStringLiteral("frmCategory"));
    editForms << edit;
    auto* name = new TdbEdit(edit);
    name->SetName(QStringLiteral("edtName"));
    name->SetParent(edit);
    name->SetdbTable(QStringLiteral("categories"));
    name->SetdbField(QStringLiteral("name"));
    auto* save = new TdbButton(edit);
    save->SetName(QStringLiteral("btnSave"));
    save->SetParent(edit);
    save->SetdbActionType(adbSaveRecord);
    save->SetdbGeneralTable(QStringLiteral("categories"));
    save->SetdbListControls(QStringLiteral("edtName"));
    save->SetdbCheckNotNull(false);
    forms::TAForm::SetRecordFiller([this](int id, TdbButton* button, const QString& table, sql::Connection* other) {
        host->FillForm(id, button, table, other);
    });
    tree->SetForm(QStringLiteral("frmCategory"));
    tree->SetAllowCreate(true);
    tree->SetAllowEdit(true);
    tree->dbExecute();

    tree->SetdbItemID(2);
    WhenShown adding(edit, [&] {
        name->SetText(QStringLiteral("Typed child"));
        host->OnButtonClick(save);
    });
    tree->AddRecord(true);
    ASSERT_TRUE(adding.ran) << "the form was not shown";
    EXPECT_FALSE(edit->Visible()) << "saving closes the form";
    const auto added = sql::db().active().query(
        QStringLiteral("SELECT id, parent FROM categories WHERE name = 'Typed child'"));
    ASSERT_FALSE(added->eof()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(added->asInteger(1), 2) << "the new record hangs under the selected one";
    const int addedId = int(added->asInteger(0));
    ASSERT_EQ(tree->Grid()->rowCount(), 5) << "the tree shows the new record";
    int shownAt = -1;
    for (int row = 0; row < tree->Grid()->rowCount(); ++row)
        if (tree->dbIndexToID(row) == addedId)
            shownAt = row;
    ASSERT_GE(shownAt, 0);
    EXPECT_EQ(tree->dbIndexToID(tree->Grid()->gridModel().parentRow(shownAt)), 2);

    tree->SetdbItemID(4);
    QString shownName;
    WhenShown editing(edit, [&] {
        shownName = name->Text();
        name->SetText(QStringLiteral("Renamed"));
        host->OnButtonClick(save);
    });
    tree->EditRecord();
    ASSERT_TRUE(editing.ran);
    EXPECT_EQ(shownName, QStringLiteral("Other")) << "the form shows the selected record";
    EXPECT_EQ(sql::db().active().query(QStringLiteral("SELECT name FROM categories WHERE id = 4"))->asString(0),
              QStringLiteral("Renamed"));
    EXPECT_EQ(tree->dbItemID(), 4) << "the edited record stays selected";
    EXPECT_EQ(tree->Grid()->gridModel().cellText(0, tree->Grid()->selectedRow()), QStringLiteral("Renamed"));
    EXPECT_EQ(stored(), 5);
}
