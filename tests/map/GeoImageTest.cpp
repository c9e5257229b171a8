// Photos placed on the map: the GPS position read from a JPEG's EXIF block
// in either byte order, clear reasons for pictures without one, the marker
// picture's sizes, and AddGeoImage as scripts call it.
#include "platform/map/GeoImage.h"
#include "scriptfuncs/ScriptFixture.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace {

// Numbers of a TIFF block in its byte order.
struct TiffWriter {
    bool bigEndian;
    QByteArray out;

    void u16(uint16_t v)
    {
        if (bigEndian)
            out += char(v >> 8), out += char(v);
        else
            out += char(v), out += char(v >> 8);
    }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out += char(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
    }
    void entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
    {
        u16(tag), u16(type), u32(count), u32(value);
    }
    void asciiEntry(uint16_t tag, char c)
    {
        u16(tag), u16(2), u32(2);
        out += c, out += '\0', out += '\0', out += '\0';
    }
    // Degrees, minutes and seconds (thousandths) of a value.
    void rationals(double degrees)
    {
        const double whole = std::floor(degrees);
        const double minutes = std::floor((degrees - whole) * 60);
        const double seconds = ((degrees - whole) * 60 - minutes) * 60;
        u32(uint32_t(whole)), u32(1), u32(uint32_t(minutes)), u32(1), u32(uint32_t(std::lround(seconds * 1000))), u32(1000);
    }
};

// The TIFF data of an EXIF block; withGps false leaves the GPS directory out.
QByteArray exifBlock(bool bigEndian, char latRef, double latitude, char lonRef, double longitude, bool withGps = true)
{
    TiffWriter t{bigEndian, bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4)};
    t.u32(8);
    if (!withGps) {
        t.u16(0), t.u32(0);
        return t.out;
    }
    t.u16(1);
    t.entry(0x8825, 4, 1, 26); // the GPS directory follows the first one
    t.u32(0);
    t.u16(4);
    t.asciiEntry(1, latRef);
    t.entry(2, 5, 3, 80);
    t.asciiEntry(3, lonRef);
    t.entry(4, 5, 3, 104);
    t.u32(0);
    t.rationals(latitude);
    t.rationals(longitude);
    return t.out;
}

// A 40x30 JPEG photo, with that EXIF block when one is given.
QByteArray photo(const QByteArray& exif = {})
{
    const QByteArray jpeg = testsupport::encodedPicture(40, 30, Qt::darkGreen, "JPEG");
    if (exif.isEmpty())
        return jpeg;
    const QByteArray segment = QByteArray("Exif\0\0", 6) + exif;
    const int length = int(segment.size()) + 2;
    return jpeg.left(2) + QByteArray("\xFF\xE1") + char(length >> 8) + char(length & 0xFF) + segment + jpeg.mid(2);
}

TEST(GeoImage, PositionsAreReadFromTheGpsBlockOrRefusedWithTheReason)
{
    const struct {
        const char* what;
        QByteArray bytes;
        double latitude, longitude; // NAN: refused
        const char* reason;
    } cases[] = {
        {"Intel order, north east", photo(exifBlock(false, 'N', 52.516667, 'E', 13.383333)), 52.516667, 13.383333, ""},
        {"Motorola order, south west", photo(exifBlock(true, 'S', 33.8688, 'W', 70.6693)), -33.8688, -70.6693, ""},
        {"no EXIF block", photo(), NAN, NAN, "no EXIF data"},
        {"EXIF without GPS", photo(exifBlock(false, 'N', 0, 'E', 0, false)), NAN, NAN, "no GPS position"},
        {"GPS values cut off", photo(exifBlock(false, 'N', 1, 'E', 1).left(90)), NAN, NAN, "position is damaged"},
        {"a PNG picture", QByteArray("\x89PNG\r\n\x1a\n", 8), NAN, NAN, "no JPEG picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const std::optional<map::LatLng> position = map::photoPosition(c.bytes, &error);
        if (std::isnan(c.latitude)) {
            EXPECT_FALSE(position.has_value());
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(position.has_value()) << error.toStdString();
        EXPECT_NEAR(position->latitude, c.latitude, 1e-6);
        EXPECT_NEAR(position->longitude, c.longitude, 1e-6);
    }
}

using GeoImageScript = scriptfuncs::ScriptFixture;

TEST_F(GeoImageScript, MarkerPicturesTakeTheGivenOrTheChosenSizes)
{
    writeFile(QStringLiteral("trip.jpg"), photo(exifBlock(false, 'N', 48.1, 'E', 11.5)));
    const struct {
        int width, height, zoomWidth, zoomHeight;
        QSize shown, zoomed;
    } cases[] = {
        {-1, -1, -1, -1, {64, 48}, {400, 300}},
        {80, -1, -1, 150, {80, 60}, {200, 150}},
        {20, 20, 100, 50, {20, 20}, {100, 50}},
    };
    for (const auto& c : cases) {
        const map::GeoImage image = map::readGeoImage(path(QStringLiteral("trip.jpg")), c.width, c.height, c.zoomWidth, c.zoomHeight);
        ASSERT_TRUE(image.error.isEmpty()) << image.error.toStdString();
        EXPECT_EQ(QSize(image.picture.width, image.picture.height), c.shown) << c.width;
        EXPECT_EQ(QSize(image.picture.zoomWidth, image.picture.zoomHeight), c.zoomed) << c.width;
        QImage shown;
        ASSERT_TRUE(image.picture.url.startsWith(QLatin1String("data:image/jpeg;base64,")));
        EXPECT_TRUE(shown.loadFromData(QByteArray::fromBase64(image.picture.url.mid(23).toLatin1())));
        EXPECT_GE(shown.width(), std::min(40, std::max(c.shown.width(), c.zoomed.width())));
    }
}

TEST_F(GeoImageScript, AddGeoImagePlacesAMarkerOrSaysWhyNot)
{
    writeFile(QStringLiteral("Photos/Trip.jpg"), photo(exifBlock(true, 'S', 22.9, 'W', 43.2)));
    writeFile(QStringLiteral("Photos/plain.jpg"), photo());
    EXPECT_EQ(run(QStringLiteral("m := TdbMap.Create(nil);\n"
                                 "mk := m.AddGeoImage(%1);\n"
                                 "Write(mk.Title, ' ', mk.Latitude:0:3, ' ', mk.Longitude:0:3, ' ', m.Markers.Count, '|');\n"
                                 "mk := m.AddGeoImage(%1, 'Beach', 80, 60, 320, 240); Write(mk.Title, ' ', mk.Index, '|');\n"
                                 "try m.AddGeoImage(%2); except Write(ExceptionMessage); end;\n"
                                 "Write('|', m.Markers.Count);\n"
                                 "m.Free;")
                      .arg(quoted(path(QStringLiteral("Photos/Trip.jpg"))), quoted(path(QStringLiteral("Photos/plain.jpg")))),
                  QStringLiteral("var m: TdbMap; mk: TMarker;")),
              QStringLiteral("Trip.jpg -22.900 -43.200 1|Beach 1|The picture \"%1\" cannot be placed on the map: "
                             "the picture has no EXIF data|2")
                  .arg(path(QStringLiteral("Photos/plain.jpg"))));
}

} // namespace
