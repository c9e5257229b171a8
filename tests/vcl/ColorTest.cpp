#include "platform/vcl/Colors.h"
#include "platform/vcl/Font.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace vcl;

TEST(Colors, SystemColoursAreNegativeAndReadThePalette)
{
    EXPECT_EQ(clBtnFace, -16777201);
    EXPECT_EQ(clWindow, -16777211);
    EXPECT_EQ(clWindowText, -16777208);
    EXPECT_EQ(clHighlight, -16777203);
    const QPalette pal = QApplication::palette();
    const struct {
        TColor color;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    } cases[] = {
        {clBtnFace, QPalette::Active, QPalette::Window},
        {clWindow, QPalette::Active, QPalette::Base},
        {clWindowText, QPalette::Active, QPalette::Text},
        {clHighlight, QPalette::Active, QPalette::Highlight},
        {clHighlightText, QPalette::Active, QPalette::HighlightedText},
        {clGrayText, QPalette::Disabled, QPalette::Text},
        {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(isSystemColor(c.color));
        EXPECT_EQ(toQColor(c.color), pal.color(c.group, c.role)) << c.color;
        EXPECT_EQ(ColorToRGB(c.color), fromQColor(pal.color(c.group, c.role))) << c.color;
    }
}

TEST(Colors, PlainColoursAreBlueGreenRed)
{
    EXPECT_FALSE(isSystemColor(clRed));
    EXPECT_EQ(toQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(clNavy), QColor(0, 0, 128));
    EXPECT_EQ(toQColor(0x00336699), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(fromQColor(QColor(0x99, 0x66, 0x33)), 0x00336699);
    EXPECT_EQ(ColorToRGB(clTeal), 0x808000);
    EXPECT_FALSE(toQColor(clNone).isValid());
}

TEST(Font, HeightAndSizeAreOneMeasure)
{
    TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -16);
    font.SetHeight(-13);
    EXPECT_EQ(font.Size(), 10);
    font.SetStyle(5);
    const QFont q = font.toQFont();
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.italic());
    EXPECT_EQ(q.pixelSize(), 13);
    EXPECT_EQ(changes, 3);
}
