// The grid as slides, and the cell looks that apply to both styles.
#include "GridTestApp.h"

#include "platform/grid/DataGrid.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace grid;

namespace {

class SlidesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        grid = std::make_unique<DataGrid>();
        grid->resize(400, 300);
        for (const char* caption : {"Name", "Town", "Phone"})
            grid->addColumn(ColumnKind::Text).setCaption(QString::fromLatin1(caption));
        grid->addColumn(ColumnKind::Text).setVisible(false); // key column
        for (int row = 0; row < 8; ++row) {
            grid->gridModel().addRow();
            for (int col = 0; col < 4; ++col)
                grid->gridModel().setCellText(col, row, QStringLiteral("%1.%2").arg(col).arg(row));
        }
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    QListView* slideView() const { return grid->findChild<QListView*>(); }

    std::unique_ptr<DataGrid> grid;
};

} // namespace

TEST_F(SlidesTest, EachRowIsACardWithALinePerShownColumn)
{
    grid->setSlides(true);
    QApplication::processEvents();
    ASSERT_NE(slideView(), nullptr);
    EXPECT_FALSE(grid->view().isVisible());
    EXPECT_TRUE(slideView()->isVisible());

    const QRect name = grid->cellRect(0, 0), town = grid->cellRect(1, 0), phone = grid->cellRect(2, 0);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(town.left(), name.left());
    EXPECT_EQ(town.top(), name.bottom() + 1);
    EXPECT_EQ(phone.top(), town.bottom() + 1);
    EXPECT_GT(grid->cellRect(0, 1).top(), phone.bottom()) << "the next row's card comes under this one";
    EXPECT_TRUE(grid->cellRect(3, 0).isEmpty()) << "a hidden column has no line";
    EXPECT_EQ(grid->cellAt(grid->cellRect(1, 2).center()), qMakePair(1, 2));
}

TEST_F(SlidesTest, ClicksAndKeysOnTheCardsSelectAsOnTheRows)
{
    grid->setSlides(true);
    QApplication::processEvents();
    QSignalSpy clicks(grid.get(), &DataGrid::cellClicked);
    QSignalSpy doubleClicks(grid.get(), &DataGrid::cellDoubleClicked);
    QWidget* viewport = slideView()->viewport();
    const QPoint phoneOfRow3 = viewport->mapFrom(grid.get(), grid->cellRect(2, 3).center());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, phoneOfRow3);
    EXPECT_EQ(grid->selectedRow(), 3);
    EXPECT_EQ(grid->selectedColumn(), 2);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0], (QVariantList{2, 3}));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, phoneOfRow3);
    ASSERT_FALSE(doubleClicks.isEmpty());
    EXPECT_EQ(doubleClicks.last(), (QVariantList{2, 3}));

    QTest::keyClick(slideView(), Qt::Key_Down);
    EXPECT_EQ(grid->selectedRow(), 4);
    std::vector<int> keys;
    grid->onKeyDown = [&keys](int& key, Qt::KeyboardModifiers) { keys.push_back(key); };
    QTest::keyClick(slideView(), Qt::Key_Return);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_Return}) << "the grid's key events run in slides too";
    EXPECT_EQ(grid->selectedRow(), 5) << "Enter moves down";

    grid->setSlides(false);
    EXPECT_TRUE(grid->view().isVisible());
    EXPECT_EQ(grid->selectedRow(), 5) << "the selection is the same in both styles";
}

TEST_F(SlidesTest, CellColoursFramesAndUnfilledCellsAsTheLookSays)
{
    const QColor red(255, 0, 0), blue(0, 0, 255);
    grid->gridModel().setCellStyle(0, 1, {red, {}, 0, {}, 0});
    grid->setSelectedRow(-1);
    const struct {
        bool slides;
        bool dontFill;
        bool highlight;
    } cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, false},
                 {true, false, true}};
    for (const auto& c : cases) {
        grid->setSlides(c.slides);
        GridLook look;
        look.gridLines = blue;
        look.dontFillCells = c.dontFill;
        look.highlightSlideCells = c.highlight;
        grid->setLook(look);
        QApplication::processEvents();
        const QImage shot = grid->grab().toImage();
        const QRect cell = grid->cellRect(0, 1);
        ASSERT_FALSE(cell.isEmpty());
        const QColor fill = shot.pixelColor(cell.right() - 6, cell.center().y());
        EXPECT_EQ(fill == red, !c.dontFill) << c.slides << c.dontFill;
        if (c.slides) {
            const QColor edge = shot.pixelColor(cell.right() - 6, cell.bottom());
            EXPECT_EQ(edge == blue, c.highlight) << "a framed value box";
        }
    }
}
