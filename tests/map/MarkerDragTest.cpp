// A user drags a marker on the map page of a loaded project: the mouse events
// reach the page, the page's drag end reaches the project's script procedure
// with the marker's new position, and the save button stores that position
// (SQLite, and the test MariaDB server when there is one).
#include "MapPageInput.h"
#include "controls/TdbButton.h"
#include "controls/TdbEdit.h"
#include "controls/TdbMap.h"
#include "platform/vcl/Dialogs.h"
#include "sql/Database.h"
#include "sql/TableCatalogue.h"
#include "support/ProjectDatabase.h"
#include "support/ScriptedProject.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using zentra::controls::TdbMap;

const char* const kForms = R"(<?xml version="1.0" encoding="UTF-8"?>
<main>
  <frmMain Caption="Stores" Width="520" Height="420">
    <TdbEdit Name="edtName" Left="8" Top="8" Width="200" Height="23" dbTable="stores" dbField="name"/>
    <TdbMap Name="mapStore" Left="8" Top="40" Width="480" Height="320" dbTable="stores" dbFieldLatitude="lat"
            dbFieldLongitude="lng" MarkersDraggable="True" ZoomMap="12" dbOnMarkerDragEnd="StoreMoved"/>
    <TdbButton Name="btnSave" Left="8" Top="370" Width="80" Height="25" dbActionType="adbSaveRecord" dbGeneralTable="stores"
               dbListControls="edtName,mapStore" dbCheckNotNull="False" dbCloseFormAfterSave="False"/>
  </frmMain>
</main>
)";

const char* const kScript = R"(var Log: string;
procedure StoreMoved(Sender: TObject; MarkerTitle: string; IdMarker: Integer; Latitude, Longitude: Double);
begin
  Log := Log + TdbMap(Sender).Name + ' ' + IntToStr(IdMarker) + ' ' + FloatToStr(Latitude) + ' ' + FloatToStr(Longitude);
end;
begin
end.
)";

enum class Engine { SQLite, MySQL };

struct MarkerDrag : testsupport::ScriptedProjectTest<::testing::TestWithParam<Engine>> {
    QTemporaryDir tiles; // empty: the map has no tiles, as without network
    testsupport::ProjectDatabase database;

    void SetUp() override
    {
        zentra::AppState& state = zentra::appState();
        state = zentra::AppState{};
        ASSERT_NO_FATAL_FAILURE(writeProject(kForms, kScript));
        const QString tables = dir.filePath(QStringLiteral("tables.ini"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZENTRA_MAP_FIXTURES "/tables.ini"), tables));
        state.setEngine(mysql());
        // A message box would wait for a user: its text is kept for the failure report.
        vcl::setMessageInterceptor([this](const vcl::MessageRequest& request) {
            boxes << request.text;
            return vcl::MsgResult::Ok;
        });
        sql::LoadTableCatalogue(tables);
        ASSERT_NO_FATAL_FAILURE(
            database.create(mysql(), QStringLiteral("zentra_map_drag"), tables, dir.filePath(QStringLiteral("sqlite.db"))));
        if (IsSkipped())
            return;
        map::setDefaultTileUrl(QUrl::fromLocalFile(tiles.path()).toString() + QStringLiteral("/{z}/{x}/{y}.png"));
        map::installWebMapDisplay();
        ASSERT_NO_FATAL_FAILURE(loadProject());
    }
    void TearDown() override
    {
        ScriptedProjectTest::TearDown();
        vcl::setMessageInterceptor({});
        database.drop();
        sql::FreeTableCatalogue();
    }
    bool mysql() const { return GetParam() == Engine::MySQL; }
    QStringList boxes;
    QString log() { return QString::fromStdU16String(pascal::toStr(script.engine().evaluate(u"Log"))); }
};

TEST_P(MarkerDrag, ADraggedMarkerReachesTheScriptAndIsSaved)
{
    TdbMap* map = control<TdbMap>("mapStore");
    ASSERT_TRUE(map);
    map->AddMarker(47.37, 8.54, -1, QStringLiteral("North"));
    host.Show(); // the map's view is made when it is first shown
    auto* view = dynamic_cast<map::MapView*>(map->View());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->waitLoaded()) << "the map page did not start";

    // Once the page has centred on the marker, its pixel is where the arithmetic says.
    int x = 0;
    int y = 0;
    ASSERT_TRUE(waitFor([&] {
        map->LonLatToXY(8.54, 47.37, x, y);
        const QVariantList page = view->evaluate(QStringLiteral("zentraMap.toPoint(47.37, 8.54)")).toList();
        return view->evaluate(QStringLiteral("zentraMap.markerCount()")).toInt() == 1 && page.size() == 2
            && std::abs(page[0].toInt() - x) <= 1 && std::abs(page[1].toInt() - y) <= 1;
    }));

    // The pin stands on its point: grab it in its middle, 20 pixels up.
    dragOnPage(*view, QPoint(x, y - 20), QPoint(x + 70, y + 20));
    ASSERT_TRUE(waitFor([&] { return !log().isEmpty(); })) << "the drag did not reach the script";

    double longitude = 0;
    double latitude = 0;
    ASSERT_TRUE(map->XYToLonLat(x + 70, y + 40, longitude, latitude));
    const map::Marker& marker = map->Model().marker(0);
    EXPECT_TRUE(marker.posChanged);
    EXPECT_NEAR(marker.latitude, latitude, 0.002);
    EXPECT_NEAR(marker.longitude, longitude, 0.002);
    const QStringList words = log().split(QLatin1Char(' '));
    ASSERT_EQ(words.size(), 4) << log().toStdString();
    EXPECT_EQ(words[0], QStringLiteral("mapStore"));
    EXPECT_EQ(words[1], QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(words[2].toDouble(), marker.latitude);
    EXPECT_DOUBLE_EQ(words[3].toDouble(), marker.longitude);

    control<zentra::controls::TdbEdit>("edtName")->SetText(QStringLiteral("North"));
    actions.OnButtonClick(control<zentra::controls::TdbButton>("btnSave"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    auto rows = sql::db().active().query(QStringLiteral("SELECT name, lat, lng FROM stores"));
    ASSERT_TRUE(rows->first());
    EXPECT_EQ(rows->asString(0), QStringLiteral("North"));
    EXPECT_NEAR(rows->value(1).toDouble(), marker.latitude, 1e-6);
    EXPECT_NEAR(rows->value(2).toDouble(), marker.longitude, 1e-6);
    EXPECT_FALSE(rows->next());
}

INSTANTIATE_TEST_SUITE_P(Engines, MarkerDrag, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const ::testing::TestParamInfo<Engine>& info) { return info.param == Engine::MySQL ? "MySQL" : "SQLite"; });

} // namespace
