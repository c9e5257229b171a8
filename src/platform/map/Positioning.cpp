#include "platform/map/Positioning.h"

#include <QEventLoop>
#include <QGeoPositionInfoSource>
#include <QTimer>

#include <memory>

namespace map {

PositionAnswer currentPosition(int timeoutMs)
{
    std::unique_ptr<QGeoPositionInfoSource> source(QGeoPositionInfoSource::createDefaultSource(nullptr));
    if (!source)
        return {std::nullopt, QStringLiteral("This computer has no positioning device or location service.")};
    PositionAnswer answer;
    QEventLoop loop;
    QObject::connect(source.get(), &QGeoPositionInfoSource::positionUpdated, &loop, [&](const QGeoPositionInfo& info) {
        const QGeoCoordinate c = info.coordinate();
        if (c.isValid())
            answer.position = LatLng{c.latitude(), c.longitude()};
        loop.quit();
    });
    QObject::connect(source.get(), &QGeoPositionInfoSource::errorOccurred, &loop, [&](QGeoPositionInfoSource::Error) {
        loop.quit();
    });
    QTimer::singleShot(timeoutMs + 250, &loop, &QEventLoop::quit);
    source->requestUpdate(timeoutMs);
    if (source->error() == QGeoPositionInfoSource::NoError && !answer.position)
        loop.exec();
    if (!answer.position)
        answer.error = QStringLiteral("The positioning service gave no position (%1).").arg(source->sourceName());
    return answer;
}

} // namespace map
