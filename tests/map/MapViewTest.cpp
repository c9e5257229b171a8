// The map page in Qt WebEngine without network: the shipped map library
// starts, draws the markers it is given, says once that the tiles are
// missing, and a click on a marker reaches the map's event as a user's would.
#include "controls/TdbMap.h"
#include "platform/map/MapView.h"
#include "scriptlib/ScriptLibTestApp.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the event loop until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(25);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

TEST(MapView, ShowsMarkersOnABlankMapAndReportsMarkerClicks)
{
    ensureApplication();
    QTemporaryDir tiles; // an empty folder: every tile fails to load
    map::setDefaultTileUrl(QUrl::fromLocalFile(tiles.path()).toString() + QStringLiteral("/{z}/{x}/{y}.png"));

    zentra::controls::TdbMap control(nullptr);
    QStringList events;
    QVariantList clicked;
    control.OnMapEvent = [&](zentra::controls::TdbMap*, const QString& event, QVariantList& args) {
        events << event;
        if (event == QLatin1String("MarkerClick"))
            clicked = args;
    };
    control.AddMarker(52.52, 13.40, 4, QStringLiteral("Berlin"));
    control.AddMarker(48.14, 11.58, 5, QStringLiteral("München"));
    map::installWebMapDisplay();
    auto* view = dynamic_cast<map::MapView*>(control.CreateView());
    ASSERT_NE(view, nullptr);
    view->resize(500, 400);
    view->show();
    ASSERT_TRUE(view->waitLoaded()) << "the map page did not start";

    EXPECT_TRUE(waitFor([&] { return view->evaluate(QStringLiteral("zentraMap.markerCount()")).toInt() == 2; }));
    EXPECT_EQ(view->evaluate(QStringLiteral("zentraMap.markerTitles().join('|')")).toString(), QStringLiteral("Berlin|München"));
    ASSERT_TRUE(waitFor([&] { return events.contains(QStringLiteral("WebGMapsError")); }));
    EXPECT_TRUE(view->evaluate(QStringLiteral("zentraMap.noticeShown()")).toBool());

    // A marker added later reaches the page too; the missing tiles are told only once.
    control.AddMarker(50.11, 8.68, -1, QStringLiteral("Frankfurt"));
    EXPECT_TRUE(waitFor([&] { return view->evaluate(QStringLiteral("zentraMap.markerCount()")).toInt() == 3; }));
    EXPECT_EQ(events.count(QStringLiteral("WebGMapsError")), 1);

    view->evaluate(QStringLiteral("document.querySelectorAll('.leaflet-marker-icon')[1]"
                                  ".dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true}))"));
    ASSERT_TRUE(waitFor([&] { return !clicked.isEmpty(); }));
    ASSERT_EQ(clicked.size(), 7);
    EXPECT_EQ(clicked[0].toString(), QStringLiteral("München"));
    EXPECT_EQ(clicked[1].toInt(), 1);
    EXPECT_NEAR(clicked[2].toDouble(), 48.14, 1e-9);
    EXPECT_NEAR(clicked[3].toDouble(), 11.58, 1e-9);
    EXPECT_EQ(clicked.mid(4), (QVariantList{true, false, false}));
}

} // namespace
