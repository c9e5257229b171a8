// The image viewer: full size when the picture fits the screen, maximised
// and scaled when it is more than 20 pixels too large, empty after closing.
#include "app/frm_ZentraImageViewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace zentra;

namespace {

TEST(ImageViewer, MaximisesOnlyPicturesMoreThanTwentyPixelsLargerThanTheScreen)
{
    const QSize screen(1280, 1024);
    const struct {
        QSize picture;
        bool maximised;
    } cases[] = {
        {{1290, 500}, false}, {{1300, 500}, false}, {{1301, 500}, true}, {{500, 1045}, true}, {{640, 480}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfrmZentraImageViewer::needsMaximise(c.picture, screen), c.maximised) << c.picture.width();
}

TEST(ImageViewer, ShowsACopyReplacesItAndReleasesItOnClose)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QApplication app(argc, argv);
    TfrmZentraImageViewer viewer;
    QImage small(200, 100, QImage::Format_RGB32);
    small.fill(Qt::red);
    viewer.ShowImageViewer(small);
    small.fill(Qt::blue);
    EXPECT_EQ(viewer.imgView->picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(viewer.imgView->stretch());
    EXPECT_EQ(viewer.imgView->pictureRect().size(), QSize(200, 100));

    const QSize screen = QGuiApplication::primaryScreen()->size();
    QImage large(screen.width() + 21, 50, QImage::Format_RGB32);
    large.fill(Qt::green);
    viewer.ShowImageViewer(large);
    EXPECT_TRUE(viewer.imgView->stretch());
    EXPECT_TRUE(viewer.Widget()->isMaximized());
    viewer.imgView->setZoom(2.0);
    EXPECT_EQ(viewer.imgView->pictureRect().width(), 2 * large.width());

    viewer.Close();
    EXPECT_TRUE(viewer.imgView->picture().isNull());
}

} // namespace
