#include "GridTestSupport.h"
#include "controls/PictureBytes.h"

using zentra::controls::DecodePicture;

TEST(PictureBytes, FormatIsToldByTheFirstBytes)
{
    sqltest::ensureApplication();
    const QByteArray png = gridtest::pictureBytes("PNG");
    const QByteArray tiff = gridtest::pictureBytes("TIFF");
    ASSERT_TRUE(tiff.startsWith(QByteArrayView("II*\0", 4))) << "little-endian TIFF expected from the writer";
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size; // empty: no picture
    };
    const Case cases[] = {
        {"GIF", gridtest::gifBytes(), QSize(1, 1)},
        {"PNG", png, QSize(3, 2)},
        {"JPEG", gridtest::pictureBytes("JPEG"), QSize(3, 2)},
        {"BMP", gridtest::pictureBytes("BMP"), QSize(3, 2)},
        {"TIFF", tiff, QSize(3, 2)},
        {"icon", gridtest::pictureBytes("ICO"), QSize()},
        {"PNG without its signature", png.mid(1), QSize()},
        {"bitmap signature on other data", QByteArray("BM not a picture"), QSize()},
        {"nothing", QByteArray(), QSize()},
    };
    for (const Case& c : cases) {
        const QImage picture = DecodePicture(c.bytes);
        EXPECT_EQ(picture.isNull() ? QSize() : picture.size(), c.size) << c.name;
    }
}
