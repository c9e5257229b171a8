#include "GridTestSupport.h"
#include "app/GridLayoutTargets.h"
#include "platform/rtl/IniFile.h"

using namespace zentra::controls;

namespace {

class GridLayout : public gridtest::SqliteGridFixture {
protected:
    void SetUp() override
    {
        SqliteGridFixture::SetUp();
        zentra::appState().settingsFolder = folder.path() + QLatin1Char('/');
    }

    std::string setting(const std::string& key)
    {
        rtl::IniFile ini;
        ini.load(zentra::settingsFilePath().toStdString());
        return ini.readString("Grids", key, "absent");
    }
};

} // namespace

TEST_F(GridLayout, WidthsSurviveARestartIntoTheFirstSearch)
{
    grid->SetdbListFields(QStringLiteral("orders.number,orders.qty"));
    grid->dbExecute();
    view().column(0)->setWidth(140);
    view().column(1)->setWidth(60);
    auto* tree = make<TdbTreeView>(QStringLiteral("treeNever"));
    ASSERT_TRUE(zentra::SaveGridLayout(zentra::GridLayoutTargets({form}).targets()));
    EXPECT_EQ(setting("frmOrders.gridOrders.ColCount"), "3");
    EXPECT_EQ(setting("frmOrders.gridOrders.0"), "140");
    EXPECT_EQ(setting("frmOrders.gridOrders.1"), "60");
    EXPECT_EQ(setting("frmOrders.treeNever.ColCount"), "absent"); // never loaded
    delete tree;

    // The next run: a fresh grid of the same name gets the columns back and
    // its first search keeps their widths.
    delete grid;
    grid = make<TdbStringGridEx>(QStringLiteral("gridOrders"));
    grid->SetdbGeneralTable(QStringLiteral("orders"));
    grid->SetdbListFields(QStringLiteral("orders.number,orders.qty"));
    zentra::LoadGridLayout(zentra::GridLayoutTargets({form}).targets());
    ASSERT_EQ(view().columnCount(), 3);
    grid->dbExecute();
    EXPECT_EQ(view().column(0)->width(), 140);
    EXPECT_EQ(view().column(1)->width(), 60);
    EXPECT_EQ(view().rowCount(), 3);
}

TEST_F(GridLayout, SavedCountWithGapsInTheWidths)
{
    writeFile(QStringLiteral("settings.ini"), "[Grids]\nfrmOrders.gridOrders.ColCount=3\nfrmOrders.gridOrders.0=50\n"
                                              "frmOrders.gridOrders.2=70\n");
    auto* other = make<TdbStringGridEx>(QStringLiteral("gridOther"));
    zentra::LoadGridLayout(zentra::GridLayoutTargets({form}).targets());
    ASSERT_EQ(view().columnCount(), 3);
    EXPECT_EQ(view().column(0)->width(), 50);
    EXPECT_EQ(view().column(1)->width(), grid::GridColumn(grid::ColumnKind::Text).width());
    EXPECT_EQ(view().column(2)->width(), 70);
    EXPECT_EQ(other->Grid()->columnCount(), 0);
}
