#pragma once
// Photos placed on the map where they were taken: the position read from
// the GPS block of the EXIF data that cameras and phones write into a JPEG
// file's APP1 segment, and the picture a marker shows.
#include "platform/map/MapModel.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace map {

// The position in degrees (south and west negative); nothing, with the
// reason in error, for a file that is no JPEG picture or holds no position.
std::optional<LatLng> photoPosition(const QByteArray& jpeg, QString* error = nullptr);

struct GeoImage {
    LatLng position;
    MarkerPicture picture;
    QString error; // why the file cannot be placed; empty when it can
};

// A photo file with its position and its marker picture. Sizes of -1 are
// chosen: 64 pixels on the map and 400 zoomed, on the longer side, and a
// side given alone keeps the photo's shape.
GeoImage readGeoImage(const QString& fileName, int width, int height, int zoomWidth, int zoomHeight);

} // namespace map
