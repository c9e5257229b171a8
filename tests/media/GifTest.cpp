// GIF pictures written by us and read back by Qt's reader and the
// runtime's picture decoder: palettes, long LZW streams, transparency and
// animation; animated pictures playing in picture controls; TGIFImage and
// LoadPicture as scripts use them.
#include "scriptfuncs/ScriptFixture.h"

#include "controls/ImageControls.h"
#include "controls/PictureBytes.h"
#include "platform/media/GifWriter.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "util/FilePack.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTimer>

namespace {

QList<QImage> readFrames(const QByteArray& gif, int* loops = nullptr, QList<int>* delays = nullptr)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<QImage> frames;
    QImage image;
    while (reader.read(&image)) {
        frames << image.convertToFormat(QImage::Format_ARGB32);
        if (delays)
            *delays << reader.nextImageDelay();
    }
    if (loops)
        *loops = reader.loopCount();
    return frames;
}

// Three frames of one colour each, shown 100, 200 and 300 ms.
const QList<QRgb> frameColours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

QByteArray threeFrames(int loops)
{
    QList<media::GifFrame> frames;
    for (int i = 0; i < 3; ++i) {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(frameColours[i]);
        frames.append({image, 100 * (i + 1)});
    }
    return media::writeGif(frames, loops);
}

// The animation's timer fires once, as the event loop would make it.
void timePasses(vcl::TPicture& picture)
{
    auto* timer = picture.Animation()->findChild<QTimer*>();
    ASSERT_TRUE(timer && timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");
}

QRgb shownColour(const vcl::TPicture& picture)
{
    return picture.Image().pixel(1, 1);
}

int largestChannelError(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

TEST(GifWriter, PicturesComeBackThroughQtAndTheRuntimesDecoder)
{
    scriptfuncs::ensureApplication();
    QRandomGenerator random(7);
    QImage noise(300, 200, QImage::Format_ARGB32); // 200 colours in no order: many LZW table resets
    QList<QRgb> colours;
    for (int i = 0; i < 200; ++i)
        colours << (random.generate() | 0xff000000u);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, colours[int(random.bounded(200))]);
    QImage gradient(256, 64, QImage::Format_ARGB32); // thousands of colours
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x, y * 4, 255 - x));
    QImage one(1, 1, QImage::Format_ARGB32);
    one.fill(qRgb(9, 8, 7));
    const struct {
        const char* what;
        QImage image;
        int tolerance;
    } cases[] = {
        {"exact palette, long stream", noise, 0},
        {"colour cube", gradient, 26},
        {"one pixel", one, 0},
    };
    for (const auto& c : cases) {
        const QByteArray gif = media::writeGif({{c.image, 0}}, -1);
        const QList<QImage> frames = readFrames(gif);
        ASSERT_EQ(frames.size(), 1) << c.what;
        ASSERT_EQ(frames[0].size(), c.image.size()) << c.what;
        EXPECT_LE(largestChannelError(frames[0], c.image), c.tolerance) << c.what;
        const QImage ours = zentra::controls::DecodePicture(gif);
        ASSERT_FALSE(ours.isNull()) << c.what;
        EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32), frames[0]) << c.what;
    }
    QImage holes(4, 4, QImage::Format_ARGB32);
    holes.fill(qRgb(0, 200, 0));
    holes.setPixel(1, 2, qRgba(0, 0, 0, 0));
    const QImage back = readFrames(media::writeGif({{holes, 0}}, -1)).value(0);
    EXPECT_EQ(qAlpha(back.pixel(1, 2)), 0);
    EXPECT_EQ(back.pixel(0, 0), qRgb(0, 200, 0));
}

TEST(AnimatedPicture, PictureControlsPlayTheFramesWithTheirDelays)
{
    scriptfuncs::ensureApplication();
    const QByteArray gif = threeFrames(-1); // played once
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("anim.gif"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(gif);
    }
    zentra::controls::TdbImage formPicture(nullptr);
    zentra::controls::TdbImageDataBase recordPicture(nullptr);
    vcl::TImage image(nullptr);
    const struct {
        const char* what;
        vcl::TPicture* picture;
        std::function<bool()> load;
    } cases[] = {
        {"form picture", formPicture.Picture(), [&] { return formPicture.LoadPicture(file); }},
        {"database picture", recordPicture.Picture(),
         [&] { return recordPicture.LoadPictureFromStream(gif, QString()); }},
        {"image from a file", image.Picture(), [&] { return image.Picture()->LoadFromFile(file); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.load()) << c.what;
        vcl::TPicture& picture = *c.picture;
        ASSERT_NE(picture.Animation(), nullptr) << c.what;
        EXPECT_EQ(picture.Animation()->FrameCount(), 3) << c.what;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(shownColour(picture), frameColours[frame]) << c.what << " frame " << frame;
            EXPECT_EQ(picture.Animation()->CurrentDelay(), 100 * (frame + 1)) << c.what;
            if (frame < 2)
                timePasses(picture);
        }
        EXPECT_EQ(shownColour(picture), frameColours[2]) << c.what << ": a single play ends on its last frame";
        EXPECT_FALSE(picture.Animation()->findChild<QTimer*>()->isActive()) << c.what;
    }
    image.Picture()->LoadFromData(zentra::controls::EncodePicture(QImage(4, 4, QImage::Format_RGB32), "PNG"));
    EXPECT_EQ(image.Picture()->Animation(), nullptr) << "a still picture has no animation";
    image.Picture()->LoadFromData(threeFrames(0));
    for (int step = 0; step < 4; ++step)
        timePasses(*image.Picture());
    EXPECT_EQ(shownColour(*image.Picture()), frameColours[1]) << "looping for ever starts again";
}

using Gif = scriptfuncs::ScriptFixture;

TEST_F(Gif, APictureAssignedAGifPicturePlaysItAtItsSpeed)
{
    vcl::TImage image(nullptr);
    image.SetName(QStringLiteral("Pic"));
    script.setRuntimeDialogs({&image});
    writeFile(QStringLiteral("anim.gif"), threeFrames(0));
    const struct {
        const char* settings;
        bool playing;
        int firstDelay;
    } cases[] = {
        {"", true, 100},
        {"G.AnimationSpeed := 200;", true, 50},
        {"G.AnimationSpeed := 50;", true, 200},
        {"G.Animate := False;", false, 100},
        {"G.Animate := False; G.Animate := True; G.AnimationSpeed := 400;", true, 25},
    };
    for (const auto& c : cases) {
        image.Picture()->Clear();
        run(QStringLiteral("G := TGIFImage.Create; G.LoadFromFile(%1);\nPic.Picture.Assign(G);\n%2\n"
                           "Write(IntToStr(Pic.Picture.Width));")
                .arg(quoted(path(QStringLiteral("anim.gif"))), QString::fromUtf8(c.settings)),
            QStringLiteral("var G: TGIFImage;"));
        EXPECT_EQ(output, QStringLiteral("8")) << c.settings;
        vcl::PictureAnimation* animation = image.Picture()->Animation();
        ASSERT_NE(animation, nullptr) << c.settings;
        EXPECT_EQ(animation->FrameCount(), 3) << c.settings;
        EXPECT_EQ(animation->findChild<QTimer*>()->isActive(), c.playing) << c.settings;
        EXPECT_EQ(animation->CurrentDelay(), c.firstDelay) << c.settings;
    }
    run(QStringLiteral("B := TBitmap.Create; B.Width := 5; B.Height := 2; Pic.Picture.Assign(B); B.Free;"),
        QStringLiteral("var B: TBitmap;"));
    EXPECT_EQ(image.Picture()->Animation(), nullptr);
    EXPECT_EQ(image.Picture()->Width(), 5);
}

TEST_F(Gif, ScriptsBuildAnimationsFromBitmapsAndLoadThemAgain)
{
    const QString out = run(QStringLiteral("B := TBitmap.Create; B.Width := 20; B.Height := 10;\n"
                                           "B.Canvas.Brush.Color := clRed; B.Canvas.FillRect(0, 0, 20, 10);\n"
                                           "G := TGIFImage.Create;\n"
                                           "G.Add(B, 50);\n"
                                           "B.Canvas.Brush.Color := clBlue; B.Canvas.FillRect(10, 0, 20, 10);\n"
                                           "G.Add(B, 120);\n"
                                           "G.Loops(3);\n"
                                           "G.SaveToFile(%1);\n"
                                           "H := TGIFImage.Create; H.LoadFromFile(%1); H.Add(G);\n"
                                           "S := TMemoryStream.Create; H.SaveToStream(S); S.SaveToFile(%2);\n"
                                           "Write(IntToStr(H.Width) + 'x' + IntToStr(H.Height));\n"
                                           "S.Free; H.Free; G.Free; B.Free;")
                                .arg(quoted(path(QStringLiteral("anim.gif"))), quoted(path(QStringLiteral("twice.gif")))),
                            QStringLiteral("var B: TBitmap; G, H: TGIFImage; S: TMemoryStream;"));
    EXPECT_EQ(out, QStringLiteral("20x10"));
    int loops = 0;
    QList<int> delays;
    const QList<QImage> frames = readFrames(readFile(QStringLiteral("anim.gif")), &loops, &delays);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(delays, QList<int>({50, 120}));
    EXPECT_EQ(frames[0].pixel(15, 5), qRgb(255, 0, 0));
    EXPECT_EQ(frames[1].pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(frames[1].pixel(15, 5), qRgb(0, 0, 255));
    const QByteArray twice = readFile(QStringLiteral("twice.gif"));
    EXPECT_TRUE(twice.startsWith("GIF89a"));
    EXPECT_EQ(readFrames(twice).size(), 4);
}

TEST_F(Gif, LoadPictureReadsFilesAndPackEntriesByName)
{
    QImage blue(6, 3, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QByteArray png = zentra::controls::EncodePicture(blue, "PNG");
    writeFile(QStringLiteral("Pictures/Logo.PNG"), png);
    writeFile(QStringLiteral("notes.png"), "plain words");
    rtl::TMemoryStream pack;
    {
        util::FilePackWriter writer(pack, 1);
        rtl::TMemoryStream source;
        source.Write(png.constData(), png.size());
        source.SetPosition(0);
        writer.addEntry(u"x.frmMain.imgLogo.png", source, png.size());
    }
    writeFile(QStringLiteral("graphics.dll"), QByteArray(pack.Bytes().data(), qsizetype(pack.Bytes().size())));
    const struct {
        const char* name;
        const char* expected; // the size read, or part of the error
    } cases[] = {
        {"pictures\\logo.png", "6x3"},
        {"frmMain.imgLogo", "6x3"},
        {"X.FRMMAIN.IMGLOGO.PNG", "6x3"},
        {"frmMain.imgOther", "no picture file or picture pack entry named \"frmMain.imgOther\""},
        {"notes.png", "holds no picture of a known kind"},
    };
    for (const auto& c : cases) {
        runProgram(QStringLiteral("var I: TImage;\nbegin I := TImage.Create(nil);\ntry LoadPicture(I.Picture, %1);\n"
                                  "Write(IntToStr(I.Picture.Width) + 'x' + IntToStr(I.Picture.Height));\n"
                                  "finally I.Free; end; end.")
                       .arg(quoted(QString::fromUtf8(c.name))));
        EXPECT_TRUE((output + boxText()).contains(QString::fromUtf8(c.expected))) << c.name << "\n"
                                                                                  << (output + boxText()).toStdString();
    }
}

TEST_F(Gif, MisuseIsAScriptError)
{
    writeFile(QStringLiteral("fake.gif"), "GIF89a but nothing more");
    for (const QString& statements :
         {QStringLiteral("G.SaveToFile(%1);").arg(quoted(path(QStringLiteral("empty.gif")))),
          QStringLiteral("G.LoadFromFile(%1);").arg(quoted(path(QStringLiteral("fake.gif")))),
          QStringLiteral("G.LoadFromFile(%1);").arg(quoted(path(QStringLiteral("none.gif")))),
          QStringLiteral("G.Add(TStringList.Create);"), QStringLiteral("G.Add(TBitmap.Create);")}) {
        EXPECT_FALSE(runProgram(QStringLiteral("var G: TGIFImage;\nbegin G := TGIFImage.Create;\n") + statements
                                + QStringLiteral("\nend.")))
            << statements.toStdString();
        EXPECT_FALSE(boxText().isEmpty()) << statements.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("empty.gif"))));
}

} // namespace
