// The picture pack read at start: pictures reach the TdbImage controls that
// the entry names pick, and a damaged pack stops with a message.
#include "app/PicturePack.h"
#include "controls/ImageControls.h"
#include "forms/TAForm.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "util/FilePack.h"
#include "support/TestPictures.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace zentra;

namespace {

QByteArray encoded(Qt::GlobalColor color, const char* format)
{
    return testsupport::encodedPicture(3, 2, color, format);
}

class PicturePack : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name};
        static auto* app = new QApplication(argc, argv); // lives to the end of the process
        Q_UNUSED(app);
    }
    void SetUp() override
    {
        form = std::make_unique<forms::TAForm>(nullptr);
        form->SetName(QStringLiteral("Form1"));
        second = image(QStringLiteral("Image1"));
        other = image(QStringLiteral("Other"));
    }
    controls::TdbImage* image(const QString& name)
    {
        auto* control = new controls::TdbImage(form.get());
        control->SetName(name);
        return control;
    }
    QString writePack(const std::vector<std::pair<std::u16string, QByteArray>>& entries, int cutTail = 0)
    {
        const QString path = dir.filePath(QStringLiteral("graphics.dll"));
        rtl::TMemoryStream pack;
        {
            util::FilePackWriter writer(pack, int(entries.size()));
            for (const auto& [name, bytes] : entries) {
                rtl::TMemoryStream source;
                source.Write(bytes.constData(), bytes.size());
                source.SetPosition(0);
                writer.addEntry(name, source, bytes.size());
            }
        }
        const std::string bytes(pack.Bytes());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), qint64(bytes.size()) - cutTail);
        return path;
    }
    QList<forms::TAForm*> forms() { return {form.get()}; }

    QTemporaryDir dir;
    std::unique_ptr<forms::TAForm> form;
    controls::TdbImage* second = nullptr;
    controls::TdbImage* other = nullptr;
};

TEST_F(PicturePack, EntriesReachTheControlTheyNameWhateverTheCase)
{
    const QString pack = writePack({{u"x.form1.Image1.PNG", encoded(Qt::red, "PNG")},
                                    {u"x.Form1.Other.jpg.old", encoded(Qt::blue, "PNG")},
                                    {u"Form1.Other.png", encoded(Qt::blue, "PNG")},
                                    {u"x.Form1.Other.png", {}},
                                    {u"x.Form1.Other.svgz", encoded(Qt::blue, "PNG")}});
    EXPECT_TRUE(UnpackPictures(pack, forms()).isEmpty());
    ASSERT_FALSE(second->Picture()->Image().isNull());
    EXPECT_EQ(second->Picture()->Image().pixelColor(0, 0), QColor(Qt::red));
    // Three or five parts, no data, an unknown type: the control stays empty.
    EXPECT_TRUE(other->Picture()->Image().isNull());
}

TEST_F(PicturePack, EveryPictureTypeDecodes)
{
    // Qt writes no GIF: a 1x1 picture made by hand.
    static const char gifBytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                   ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    const QByteArray gif(gifBytes, sizeof gifBytes - 1);
    const struct {
        const char* type;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"bmp", encoded(Qt::green, "BMP"), {3, 2}},   {"png", encoded(Qt::green, "PNG"), {3, 2}},
        {"jpg", encoded(Qt::green, "JPEG"), {3, 2}},  {"jpeg", encoded(Qt::green, "JPEG"), {3, 2}},
        {"tif", encoded(Qt::green, "TIFF"), {3, 2}},  {"gif", gif, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        other->Picture()->SetImage(QImage());
        const QString problem = LoadPicture(forms(), c.bytes, QStringLiteral("\\x.Form1.Other.") + c.type);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        EXPECT_EQ(other->Picture()->Image().size(), c.size);
    }
}

TEST_F(PicturePack, DamagedPicturesAndPacksAreReportedAndEarlierPicturesStay)
{
    const QStringList bad = UnpackPictures(writePack({{u"x.Form1.Other.png", QByteArray("not a picture")},
                                                      {u"x.Form1.Image1.png", encoded(Qt::red, "PNG")}}),
                                           forms());
    ASSERT_EQ(bad.size(), 1);
    EXPECT_TRUE(bad[0].contains(QLatin1String("x.Form1.Other.png")));
    EXPECT_FALSE(second->Picture()->Image().isNull());

    other->Picture()->SetImage(QImage());
    const QStringList cut = UnpackPictures(writePack({{u"x.Form1.Other.png", encoded(Qt::red, "PNG")},
                                                      {u"x.Form1.Image1.png", encoded(Qt::blue, "PNG")}},
                                                     10),
                                           forms());
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut[0].contains(QLatin1String("damaged")));
    EXPECT_FALSE(other->Picture()->Image().isNull());
}

TEST_F(PicturePack, AnEmptyPackLoadsNothing)
{
    EXPECT_TRUE(UnpackPictures(writePack({}), forms()).isEmpty());
    EXPECT_TRUE(second->Picture()->Image().isNull());
}

} // namespace

// The sample ships its logo in a pack made by scripts/picture-pack.py.
TEST_F(PicturePack, TheSamplesPackFillsItsLogo)
{
    form->SetName(QStringLiteral("frmMain"));
    controls::TdbImage* logo = image(QStringLiteral("imgLogo"));
    EXPECT_TRUE(UnpackPictures(QStringLiteral(ZENTRA_SOURCE_ROOT "/examples/sample/graphics.dll"), forms()).isEmpty());
    const QImage expected(QStringLiteral(ZENTRA_SOURCE_ROOT "/examples/sample/Images/logo.png"));
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(logo->Picture()->Image().convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
}
