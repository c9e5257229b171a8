// Column objects as scripts hold them: a check box column telling its
// handler that the user checked or cleared one of its cells.
#include "controls/GridControls.h"
#include "controls/GridParts.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Form.h"
#include "sql/SqlTestSupport.h"

#include <QTreeView>
#include <gtest/gtest.h>

using namespace zentra::controls;

TEST(ColumnParts, ACheckBoxColumnRaisesOnChangeForItsOwnCellsOnly)
{
    sqltest::ensureApplication();
    vcl::TForm form(nullptr);
    auto* grid = new TdbStringGridEx(&form);
    grid->SetParent(&form);
    grid::DataGrid& view = *grid->Grid();
    view.addColumn(grid::ColumnKind::Text).setOption(grid::coEditing, true);
    auto* checks = dynamic_cast<TNxCheckBoxColumn*>(grid->Columns()->Insert(QStringLiteral("TNxCheckBoxColumn"), 1));
    ASSERT_NE(checks, nullptr);
    checks->column()->setOption(grid::coEditing, true);
    view.gridModel().addRow();
    view.gridModel().addRow();
    QList<vcl::TComponent*> senders;
    checks->OnChange = [&senders](vcl::TComponent* sender) { senders << sender; };

    // What the view does when the user clicks a check box, and when the user edits another cell.
    QAbstractItemModel& model = *view.view().model();
    EXPECT_TRUE(model.setData(view.gridModel().indexOfRow(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(view.gridModel().indexOfRow(0, 0), QStringLiteral("typed"), Qt::EditRole));
    EXPECT_TRUE(model.setData(view.gridModel().indexOfRow(1, 1), Qt::Unchecked, Qt::CheckStateRole));

    ASSERT_EQ(senders.size(), 2);
    EXPECT_EQ(senders[0], grid);
    EXPECT_EQ(view.gridModel().cellText(1, 1), QStringLiteral("0"));
}
