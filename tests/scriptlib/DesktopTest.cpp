#include "ScriptLibTestApp.h"

#include "platform/vcl/Dialogs.h"

#include "script/lib/Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace scriptlib;

TEST(GetTempFileName, CreatesAFreshEmptyFileInTheTempFolder)
{
    const QString first = GetTempFileName();
    const QString second = GetTempFileName();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    for (const QString& path : {first, second}) {
        const QFileInfo info(path);
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QFile::remove(path);
    }
}

TEST(OpenFile, StartsTheProgramWithTheFileNameAsOneArgument)
{
    ensureApplication();
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    ASSERT_FALSE(touch.isEmpty());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a b; touch injected"));
    ASSERT_TRUE(OpenFile(target, touch));
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(target) && clock.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("injected"))));

    vcl::setHeadless(true);
    EXPECT_FALSE(OpenFile(dir.filePath(QStringLiteral("other")), touch));
    vcl::setHeadless(false);
}

TEST(ScreenFacts, WorkAreaLiesOnTheScreen)
{
    ensureApplication();
    const ScreenFacts s = screenFacts();
    EXPECT_GT(s.width, 0);
    EXPECT_GT(s.height, 0);
    EXPECT_GT(s.pixelsPerInch, 0);
    EXPECT_GE(s.workAreaLeft, 0);
    EXPECT_GE(s.workAreaTop, 0);
    EXPECT_LE(s.workAreaLeft + s.workAreaWidth, s.width);
    EXPECT_LE(s.workAreaTop + s.workAreaHeight, s.height);
}
