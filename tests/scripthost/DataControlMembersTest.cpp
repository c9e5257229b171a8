// Grid and tree members scripts reach beyond the reflection tables: cells and
// rows by index, and walking the rows of a tree.
#include "BridgeFixture.h"

#include "controls/GridControls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"

namespace {

QString text(const pascal::Value& v) { return QString::fromStdU16String(pascal::toStr(v)); }

// A suite of its own: the shared fixture lives in every test file's own namespace.
struct DataControls : Bridge {};

TEST_F(DataControls, TreeRowsAreWalkedByIndex)
{
    auto* tree = add<zentra::controls::TdbTreeView>(QStringLiteral("Tree1"));
    grid::GridModel& rows = tree->Grid()->gridModel();
    rows.addColumn(grid::ColumnKind::Text);
    const int a = rows.addRow();
    const int a1 = rows.addChildRow(a);
    const int a11 = rows.addChildRow(a1);
    const int a2 = rows.addChildRow(a);
    const int b = rows.addRow();
    run(u"begin end.");

    const std::pair<QString, int> cases[] = {
        {QStringLiteral("GetLevel(%1)").arg(a11), 2},
        {QStringLiteral("GetParent(%1)").arg(a2), a},
        {QStringLiteral("GetParent(%1)").arg(b), -1},
        {QStringLiteral("GetFirstChild(%1)").arg(a), a1},
        {QStringLiteral("GetLastChild(%1)").arg(a), a2},
        {QStringLiteral("GetFirstChild(%1)").arg(b), -1},
        {QStringLiteral("GetNextSibling(%1)").arg(a1), a2},
        {QStringLiteral("GetNextSibling(%1)").arg(a), b},
        {QStringLiteral("GetPrevSibling(%1)").arg(a2), a1},
        {QStringLiteral("GetPrevSibling(%1)").arg(a1), -1},
        {QStringLiteral("GetNextSibling(%1)").arg(a2), -1},
        {QStringLiteral("GetChildCount(%1)").arg(a), 3},
        {QStringLiteral("GetChildCount(%1, False)").arg(a), 2},
    };
    for (const auto& [call, expected] : cases)
        EXPECT_EQ(pascal::toInt(engine.evaluate(u16(QStringLiteral("Tree1.") + call))), expected) << call.toStdString();
    EXPECT_TRUE(pascal::toBool(engine.evaluate(u16(QStringLiteral("Tree1.HasChildren(%1)").arg(a1)))));
    EXPECT_FALSE(pascal::toBool(engine.evaluate(u16(QStringLiteral("Tree1.HasChildren(%1)").arg(b)))));
    EXPECT_THROW(engine.evaluate(u"Tree1.GetLevel(99)"), pascal::RuntimeError);
}

TEST_F(DataControls, GridCellsAndRowsByIndex)
{
    auto* gridControl = add<zentra::controls::TdbStringGridEx>(QStringLiteral("Grid1"));
    grid::GridModel& rows = gridControl->Grid()->gridModel();
    rows.addColumn(grid::ColumnKind::Text);
    rows.addColumn(grid::ColumnKind::Text);
    rows.addColumn(grid::ColumnKind::Text);
    rows.addRow();
    rows.setCellText(2, 0, u"third");

    run(u"begin\n"
        u"  Grid1.RowCount := 3;\n"
        u"  Grid1.Cells[0, 2] := 'last';\n"
        u"  Grid1.AddRow(2);\n"
        u"  Grid1.SelectedRow := 1;\n"
        u"end.");
    EXPECT_EQ(text(engine.evaluate(u"Grid1.Cells[2, 0]")), QStringLiteral("third"));
    EXPECT_EQ(rows.displayText(0, 2), QStringLiteral("last"));
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"Grid1.RowCount")), 5);
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"Grid1.SelectedRow")), 1);
    EXPECT_TRUE(pascal::toBool(engine.evaluate(u"Grid1.Selected[1]")));
    EXPECT_FALSE(pascal::toBool(engine.evaluate(u"Grid1.Selected[0]")));
    EXPECT_EQ(text(engine.evaluate(u"Grid1.Cells[7, 0]")), QString()) << "a cell outside the grid reads empty";
    EXPECT_THROW(engine.evaluate(u"Grid1.Selected[5]"), pascal::RuntimeError);

    gridControl->SetBounds(0, 0, 300, 200);
    const QPoint middleOfRow2 = gridControl->Grid()->cellRect(1, 2).center();
    EXPECT_EQ(pascal::toInt(engine.evaluate(
                  u16(QStringLiteral("Grid1.GetRowAtPos(%1, %2)").arg(middleOfRow2.x()).arg(middleOfRow2.y())))),
              2);
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"Grid1.GetRowAtPos(-5, -5)")), -1);

    run(u"begin Grid1.SelectAll; end.");
    EXPECT_EQ(gridControl->Grid()->selectedCount(), 5);
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"Grid1.SelectedCount")), 5);

    run(u"begin Grid1.ClearRows; end.");
    EXPECT_EQ(rows.rowTotal(), 0);
}

} // namespace
