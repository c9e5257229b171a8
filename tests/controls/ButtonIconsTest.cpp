#include "controls/ButtonIcons.h"

#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

using namespace zentra::controls;

TEST(ButtonIcons, NamesPickIndicesExactly)
{
    struct Case { const char* name; int current; int index; };
    for (const Case& c : {Case{"none", 5, -1}, Case{"New", -1, 0}, Case{"new", 3, 3}, Case{"Database", -1, 11},
                          Case{"Excel", 0, 10}, Case{"", 7, 7}, Case{"Save ", 2, 2}})
        EXPECT_EQ(buttonIconIndex(c.name, c.current), c.index) << c.name;
}

TEST(ButtonIcons, TwelveDistinctNonBlankPictures)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QGuiApplication app(argc, argv);
    QSet<QByteArray> seen;
    for (int i = 0; i < ButtonIconCount; ++i) {
        const QImage image = buttonIcon(i).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(ButtonIconSize, ButtonIconSize));
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(painted, 10) << "picture " << i << " is blank";
        seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), ButtonIconCount);
    EXPECT_TRUE(buttonIcon(12).isNull());
    EXPECT_TRUE(buttonIcon(-1).isNull());
}
