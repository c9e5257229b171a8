// A styled grid as drawn: the colours, lines and heights its form sets.
#include "controls/GridControls.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Form.h"
#include "sql/SqlTestSupport.h"

#include <QHeaderView>
#include <QImage>
#include <QTreeView>
#include <gtest/gtest.h>

using zentra::controls::TdbStringGridEx;

TEST(GridLook, AStyledGridShowsItsColoursLinesAndHeights)
{
    sqltest::ensureApplication();
    vcl::TForm form(nullptr);
    form.Widget()->resize(400, 300);
    auto* grid = new TdbStringGridEx(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 380, 280);
    grid->SetOptions((1u << 6) | (1u << 7) | (1u << 15)); // goGrid, goHeader, goSelectFullRow
    grid->SetHeaderSize(31);
    grid->SetDefaultRowHeight(24);
    grid->SetSelectionColor(0x0000FF);         // red
    grid->SetInactiveSelectionColor(0x0000FF); // red while the window is not active either
    grid->SetGridLinesColor(0x00FF00);         // lime
    grid->SetGridLinesStyle(4);                // lsHorizontalOnly
    grid::DataGrid& view = *grid->Grid();
    for (int c = 0; c < 2; ++c)
        view.addColumn(grid::ColumnKind::Text).setWidth(150);
    for (int r = 0; r < 3; ++r)
        view.gridModel().setCellText(0, view.gridModel().addRow(), QStringLiteral("row %1").arg(r));
    form.Show();
    view.setSelectedRow(1);

    const QImage shot = view.view().viewport()->grab().toImage();
    const QRect selected = view.view().visualRect(view.gridModel().indexOfRow(1, 1));
    const QRect plain = view.view().visualRect(view.gridModel().indexOfRow(2, 1));
    EXPECT_EQ(view.view().header()->height(), 31);
    EXPECT_EQ(plain.height(), 24);
    const QColor inSelection = shot.pixelColor(selected.center() + QPoint(20, 0));
    EXPECT_GT(inSelection.red(), 200);
    EXPECT_LT(inSelection.green(), 60);
    // Horizontal lines in lime under each row, no vertical line between the columns.
    EXPECT_EQ(shot.pixelColor(QPoint(plain.center().x(), plain.bottom())), QColor(Qt::green));
    EXPECT_NE(shot.pixelColor(QPoint(plain.right(), plain.center().y())), QColor(Qt::green));
}
