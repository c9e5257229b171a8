// A video opened by the media player is shown in a window of its own,
// placed at DisplayRect, and its frames reach that window while it plays:
// a small MJPEG AVI that the test writes.
#include "platform/media/MediaPlayer.h"
#include "scriptfuncs/ScriptFixture.h"
#include "support/TestPictures.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

constexpr int kWidth = 64, kHeight = 48, kFrames = 10, kFramesPerSecond = 10;

void put32(QByteArray& d, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        d += char(v >> (8 * i));
}

void put16(QByteArray& d, quint16 v)
{
    d += char(v & 0xff);
    d += char(v >> 8);
}

QByteArray chunk(const char* id, const QByteArray& data)
{
    QByteArray d(id, 4);
    put32(d, quint32(data.size()));
    d += data;
    if (data.size() % 2)
        d += '\0';
    return d;
}

QByteArray list(const char* type, const QByteArray& data)
{
    return chunk("LIST", QByteArray(type, 4) + data);
}

// An AVI of JPEG frames, each a different shade of grey.
QByteArray mjpegAvi()
{
    QList<QByteArray> frames;
    for (int i = 0; i < kFrames; ++i) {
        frames << testsupport::encodedPicture(kWidth, kHeight, QColor(20 * i, 20 * i, 20 * i), "JPEG");
    }
    QByteArray avih;
    for (quint32 v : {quint32(1000000 / kFramesPerSecond), 0u, 0u, 0x10u /* has an index */, quint32(kFrames), 0u, 1u,
                      0u, quint32(kWidth), quint32(kHeight), 0u, 0u, 0u, 0u})
        put32(avih, v);
    QByteArray strh("vidsMJPG");
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    for (quint32 v : {0u, 1u, quint32(kFramesPerSecond), 0u, quint32(kFrames), 0u, 0xffffffffu, 0u})
        put32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(kWidth), quint16(kHeight)})
        put16(strh, v);
    QByteArray strf;
    for (quint32 v : {40u, quint32(kWidth), quint32(kHeight)})
        put32(strf, v);
    put16(strf, 1);
    put16(strf, 24);
    strf += "MJPG";
    for (quint32 v : {quint32(kWidth * kHeight * 3), 0u, 0u, 0u, 0u})
        put32(strf, v);
    const QByteArray header = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    QByteArray movi, index;
    for (const QByteArray& frame : frames) {
        index += "00dc";
        put32(index, 0x10); // a key frame
        put32(index, quint32(4 + movi.size()));
        put32(index, quint32(frame.size()));
        movi += chunk("00dc", frame);
    }
    return chunk("RIFF", "AVI " + header + list("movi", movi) + chunk("idx1", index));
}

QVideoWidget* shownVideo()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* video = qobject_cast<QVideoWidget*>(w); video && video->isVisible())
            return video;
    return nullptr;
}

TEST(Video, IsShownInItsWindowAtTheDisplayRectAndPlays)
{
    scriptfuncs::ensureApplication();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("clip.avi"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(mjpegAvi());
    }
    media::TMediaPlayer player;
    player.SetFileName(file);
    const QRect rect(30, 40, 200, 150);
    player.SetDisplayRect(rect);
    ASSERT_NO_THROW(player.Open()) << "the installed decoders cannot read an MJPEG AVI";
    EXPECT_NEAR(player.Length(), 1000 * kFrames / kFramesPerSecond, 100);
    QVideoWidget* video = shownVideo();
    ASSERT_NE(video, nullptr) << "a medium with video opens its window";
    EXPECT_EQ(video->geometry(), rect);
    QSize frameSize;
    QObject::connect(video->videoSink(), &QVideoSink::videoFrameChanged, video, [&](const QVideoFrame& frame) {
        if (frame.isValid())
            frameSize = frame.size();
    });
    player.Play();
    QDeadlineTimer deadline(10000);
    while (!frameSize.isValid() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(frameSize, QSize(kWidth, kHeight)) << "the video's frames reach its window";
    player.Close();
    EXPECT_EQ(shownVideo(), nullptr) << "closing the medium hides its window";
}

} // namespace
