#include "platform/map/Positioning.h"

#include <QEventLoop>
#include <QGeoPositionInfoSource>
#include <QTimer>

#include <memory>

namespace map {

std::optional<LatLng> currentPosition(int timeoutMs)
{
    std::unique_ptr<QGeoPositionInfoSource> source(QGeoPositionInfoSource::createDefaultSource(nullptr));
    if (!source)
        return std::nullopt;
    std::optional<LatLng> answer;
    QEventLoop loop;
    QObject::connect(source.get(), &QGeoPositionInfoSource::positionUpdated, &loop, [&](const QGeoPositionInfo& info) {
        const QGeoCoordinate c = info.coordinate();
        if (c.isValid())
            answer = LatLng{c.latitude(), c.longitude()};
        loop.quit();
    });
    QObject::connect(source.get(), &QGeoPositionInfoSource::errorOccurred, &loop, [&](QGeoPositionInfoSource::Error) {
        loop.quit();
    });
    QTimer::singleShot(timeoutMs + 250, &loop, &QEventLoop::quit);
    source->requestUpdate(timeoutMs);
    if (source->error() == QGeoPositionInfoSource::NoError && !answer)
        loop.exec();
    return answer;
}

} // namespace map
