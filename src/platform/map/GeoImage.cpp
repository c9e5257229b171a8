#include "platform/map/GeoImage.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cmath>
#include <cstdint>

namespace map {

namespace {

// The TIFF structure inside the EXIF segment: offsets count from its
// header, numbers are in the byte order the header names.
class Tiff {
public:
    explicit Tiff(QByteArray data) : m_data(std::move(data)) { m_bigEndian = m_data.startsWith("MM"); }

    bool valid() const { return (m_data.startsWith("II*\0") || m_data.startsWith("MM\0*")) && m_data.size() >= 8; }
    uint32_t firstDirectory() const { return u32(4); }

    // The value field (or the offset it holds) of a tag in the directory at
    // that offset; nothing when the tag is absent or the directory damaged.
    std::optional<uint32_t> entry(uint32_t directory, uint16_t tag, uint16_t* type = nullptr, uint32_t* count = nullptr) const
    {
        if (!fits(directory, 2))
            return std::nullopt;
        const uint16_t entries = u16(directory);
        for (uint32_t i = 0; i < entries; ++i) {
            const uint32_t at = directory + 2 + 12 * i;
            if (!fits(at, 12))
                return std::nullopt;
            if (u16(at) != tag)
                continue;
            if (type)
                *type = u16(at + 2);
            if (count)
                *count = u32(at + 4);
            return at + 8;
        }
        return std::nullopt;
    }
    // An ASCII tag's first character (kept in the entry itself).
    char character(uint32_t field) const { return m_data[qsizetype(field)]; }
    // Degrees from three RATIONAL values (degrees, minutes, seconds) at an offset.
    std::optional<double> degrees(uint32_t field) const
    {
        const uint32_t at = u32(field);
        if (!fits(at, 24))
            return std::nullopt;
        double parts[3];
        for (int i = 0; i < 3; ++i) {
            const uint32_t numerator = u32(at + 8 * i);
            const uint32_t denominator = u32(at + 8 * i + 4);
            if (denominator == 0)
                return std::nullopt;
            parts[i] = double(numerator) / denominator;
        }
        return parts[0] + parts[1] / 60 + parts[2] / 3600;
    }
    uint32_t u32(uint32_t at) const
    {
        if (!fits(at, 4))
            return 0;
        const auto* p = reinterpret_cast<const uint8_t*>(m_data.constData()) + at;
        return m_bigEndian ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                           : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

private:
    bool fits(uint32_t at, uint32_t length) const { return uint64_t(at) + length <= uint64_t(m_data.size()); }
    uint16_t u16(uint32_t at) const
    {
        const auto* p = reinterpret_cast<const uint8_t*>(m_data.constData()) + at;
        return m_bigEndian ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
    }

    QByteArray m_data;
    bool m_bigEndian = false;
};

constexpr uint16_t kGpsDirectory = 0x8825;
constexpr uint16_t kLatitudeRef = 1, kLatitude = 2, kLongitudeRef = 3, kLongitude = 4;
constexpr uint16_t kAscii = 2, kRational = 5;

// The TIFF data of the first EXIF APP1 segment; empty when there is none.
QByteArray exifOf(const QByteArray& jpeg)
{
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uint8_t(jpeg[at]) == 0xFF) {
        const uint8_t marker = uint8_t(jpeg[at + 1]);
        // Start of the picture data (SOS) or its end (EOI): no more header segments.
        if (marker == 0xDA || marker == 0xD9)
            break;
        const qsizetype length = uint8_t(jpeg[at + 2]) << 8 | uint8_t(jpeg[at + 3]);
        if (length < 2 || at + 2 + length > jpeg.size())
            break;
        const QByteArray segment = jpeg.mid(at + 4, length - 2);
        if (marker == 0xE1 && segment.startsWith(QByteArray("Exif\0\0", 6)))
            return segment.mid(6);
        at += 2 + length;
    }
    return {};
}

std::optional<LatLng> fail(QString* error, const char* reason)
{
    if (error)
        *error = QString::fromLatin1(reason);
    return std::nullopt;
}

// The size to show a picture of that shape at; -1 for a side leaves it to
// the other or to the longest side's default.
QSize shownSize(QSize photo, int width, int height, int longest)
{
    if (width > 0 && height > 0)
        return {width, height};
    if (width > 0)
        return {width, std::max(1, int(std::lround(double(width) * photo.height() / photo.width())))};
    if (height > 0)
        return {std::max(1, int(std::lround(double(height) * photo.width() / photo.height()))), height};
    return photo.scaled(longest, longest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

GeoImage readGeoImage(const QString& fileName, int width, int height, int zoomWidth, int zoomHeight)
{
    GeoImage result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot open the picture \"%1\": %2").arg(fileName, file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    QString reason;
    const std::optional<LatLng> position = photoPosition(bytes, &reason);
    QImage photo;
    if (position && !photo.loadFromData(bytes))
        reason = QStringLiteral("the picture cannot be read");
    if (!position || photo.isNull()) {
        result.error = QStringLiteral("The picture \"%1\" cannot be placed on the map: %2").arg(fileName, reason);
        return result;
    }
    result.position = *position;
    const QSize shown = shownSize(photo.size(), width, height, 64);
    const QSize zoomed = shownSize(photo.size(), zoomWidth, zoomHeight, 400);
    // One picture serves both sizes: the larger one, scaled down by the page.
    const QImage scaled = photo.scaled(shown.expandedTo(zoomed), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "JPEG", 85);
    result.picture = {QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64()), shown.width(),
                      shown.height(), zoomed.width(), zoomed.height()};
    return result;
}

std::optional<LatLng> photoPosition(const QByteArray& jpeg, QString* error)
{
    if (!jpeg.startsWith("\xFF\xD8"))
        return fail(error, "the file is no JPEG picture");
    const Tiff tiff(exifOf(jpeg));
    if (!tiff.valid())
        return fail(error, "the picture has no EXIF data");
    const std::optional<uint32_t> gps = tiff.entry(tiff.firstDirectory(), kGpsDirectory);
    if (!gps)
        return fail(error, "the picture's EXIF data holds no GPS position");
    const uint32_t directory = tiff.u32(*gps);
    uint16_t latType = 0, lonType = 0, latRefType = 0, lonRefType = 0;
    uint32_t latCount = 0, lonCount = 0;
    const auto latRef = tiff.entry(directory, kLatitudeRef, &latRefType);
    const auto lat = tiff.entry(directory, kLatitude, &latType, &latCount);
    const auto lonRef = tiff.entry(directory, kLongitudeRef, &lonRefType);
    const auto lon = tiff.entry(directory, kLongitude, &lonType, &lonCount);
    if (!latRef || !lat || !lonRef || !lon || latType != kRational || lonType != kRational || latCount != 3
        || lonCount != 3 || latRefType != kAscii || lonRefType != kAscii)
        return fail(error, "the picture's EXIF data holds no GPS position");
    const std::optional<double> latitude = tiff.degrees(*lat);
    const std::optional<double> longitude = tiff.degrees(*lon);
    if (!latitude || !longitude || *latitude > 90 || *longitude > 180)
        return fail(error, "the picture's GPS position is damaged");
    const char north = tiff.character(*latRef);
    const char east = tiff.character(*lonRef);
    return LatLng{north == 'S' ? -*latitude : *latitude, east == 'W' ? -*longitude : *longitude};
}

} // namespace map
