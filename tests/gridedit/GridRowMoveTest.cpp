// Rows moved by the user's drag: allowed by the grid's options, asked of the
// grid's row-move event (which may refuse), reported after the move.
#include "controls/GridControls.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Form.h"
#include "sql/SqlTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeView>
#include <gtest/gtest.h>

using zentra::controls::TdbStringGridEx;

namespace {

constexpr unsigned goGrid = 1u << 6, goHeader = 1u << 7, goRowMoving = 1u << 13, goSelectFullRow = 1u << 15;

QStringList shownNames(const grid::DataGrid& view)
{
    QStringList names;
    for (int r = 0; r < view.rowCount(); ++r)
        names << view.gridModel().cellText(0, r);
    return names;
}

void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A press on one row, a move past the drag distance and a release on another row.
void dragRow(grid::DataGrid& view, int from, int to)
{
    QWidget* viewport = view.view().viewport();
    const QPoint start = view.view().visualRect(view.gridModel().indexOfRow(from, 0)).center();
    const QPoint end = view.view().visualRect(view.gridModel().indexOfRow(to, 0)).center();
    send(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(viewport, QEvent::MouseMove, (start + end) / 2, Qt::LeftButton);
    send(viewport, QEvent::MouseMove, end, Qt::LeftButton);
    send(viewport, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

} // namespace

TEST(GridRowMove, ADraggedRowMovesOnlyWhenTheGridAndTheEventAllowIt)
{
    sqltest::ensureApplication();
    const QStringList names{"A", "B", "C", "D"};
    struct Case {
        const char* what;
        bool rowMoving;
        bool accept;
        int from;
        int to;
        QStringList expected;
    };
    const Case cases[] = {
        {"down", true, true, 0, 2, {"B", "C", "A", "D"}},
        {"up", true, true, 3, 1, {"A", "D", "B", "C"}},
        {"refused by the event", true, false, 0, 2, names},
        {"moving not allowed", false, true, 0, 2, names},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vcl::TForm form(nullptr);
        form.Widget()->resize(300, 300);
        auto* grid = new TdbStringGridEx(&form);
        grid->SetParent(&form);
        grid->SetBounds(0, 0, 280, 280);
        grid->SetOptions(goGrid | goHeader | goSelectFullRow | (c.rowMoving ? goRowMoving : 0u));
        grid::DataGrid& view = *grid->Grid();
        view.addColumn(grid::ColumnKind::Text).setWidth(100);
        for (const QString& name : names)
            view.gridModel().setCellText(0, view.gridModel().addRow(), name);
        QList<QPair<int, int>> asked, moved;
        grid->OnRowMove = [&](vcl::TComponent* sender, int from, int to, bool& accept) {
            EXPECT_EQ(sender, grid);
            asked << qMakePair(from, to);
            accept = c.accept;
        };
        grid->OnAfterRowMove = [&](vcl::TComponent*, int from, int to) { moved << qMakePair(from, to); };
        form.Show();

        dragRow(view, c.from, c.to);

        EXPECT_EQ(shownNames(view), c.expected);
        EXPECT_EQ(asked.size(), c.rowMoving ? 1 : 0);
        const bool didMove = c.rowMoving && c.accept;
        ASSERT_EQ(moved.size(), didMove ? 1 : 0);
        if (didMove) {
            EXPECT_EQ(moved[0], qMakePair(c.from, c.to));
            // The moved row stays selected at its new place.
            EXPECT_EQ(view.selectedRow(), c.to);
        }
    }
}

TEST(GridRowMove, AMoveBelowItselfIsRefusedAndTheTreeStaysWhole)
{
    sqltest::ensureApplication();
    grid::DataGrid view;
    view.setOption(grid::goRowMoving, true);
    grid::GridModel& rows = view.gridModel();
    view.addColumn(grid::ColumnKind::Text);
    const int root = rows.addRow();
    const int child = rows.addChildRow(root);
    rows.setCellText(0, root, QStringLiteral("root"));
    rows.setCellText(0, child, QStringLiteral("child"));
    int raised = 0;
    QObject::connect(&view, &grid::DataGrid::rowMoved, [&raised] { ++raised; });

    EXPECT_FALSE(view.moveRowByUser(root, child));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(rows.parentRow(1), 0);
    EXPECT_EQ(rows.cellText(0, 0), QStringLiteral("root"));
}
