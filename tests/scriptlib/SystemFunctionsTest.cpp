#include "ScriptLibTestApp.h"

#include "lang/uLang.h"
#include "script/lib/SystemFunctions.h"

#include <QFile>
#include <QHostInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace scriptlib;

TEST(SystemFacts, NamesAndEnvironment)
{
    ensureApplication();
    EXPECT_FALSE(GetUserName().isEmpty());
    EXPECT_EQ(GetComputerName(), QHostInfo::localHostName().left(255));
    qputenv("ZENTRA_SCRIPTLIB_VAR", "вот так");
    EXPECT_EQ(GetEnvironmentVariable(QStringLiteral("ZENTRA_SCRIPTLIB_VAR")), QStringLiteral("вот так"));
    EXPECT_EQ(GetEnvironmentVariable(QStringLiteral("ZENTRA_SCRIPTLIB_UNSET_VAR")), QString());
    EXPECT_EQ(GetEnvironmentVariable(QString()), QString());
}

TEST(SystemFacts, TicksAdvanceAcrossASleep)
{
    const quint32 before = GetTickCount();
    Sleep(30);
    const quint32 after = GetTickCount();
    EXPECT_GE(quint32(after - before), 30u);
    Sleep(-5);
}

TEST(SystemFacts, DiskSerialOfTheRootVolumeOnly)
{
    const QString serial = GetHardDiskSerial(QStringLiteral("C"));
    bool numeric = false;
    serial.toUInt(&numeric);
    EXPECT_TRUE(numeric) << serial.toStdString();
    EXPECT_EQ(GetHardDiskSerial(QStringLiteral("c:\\")), serial);
    EXPECT_EQ(GetHardDiskSerial(QStringLiteral("Q")), QString());
    EXPECT_EQ(GetHardDiskSerial(QString()), QString());
}

TEST(SystemFacts, ClipboardKeepsText)
{
    ensureApplication();
    ClipboardSet(QStringLiteral("скопировано"));
    EXPECT_EQ(ClipboardGet(), QStringLiteral("скопировано"));
}

TEST(SystemFacts, SoundsWithoutAPlayerFailQuietly)
{
    EXPECT_FALSE(PlaySound(QStringLiteral("/no/such/file.wav")));
    EXPECT_FALSE(ChangeKeyboardLayout(0x19));
}

TEST(KillTask, EndsTheProcessesOfThatExecutable)
{
    QTemporaryDir dir;
    const QString sleeper = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleeper.isEmpty());
    const QString copy = dir.filePath(QStringLiteral("Zentra-Victim"));
    ASSERT_TRUE(QFile::copy(sleeper, copy));
    QProcess first, second;
    first.start(copy, {QStringLiteral("30")});
    second.start(copy, {QStringLiteral("30")});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(second.waitForStarted());

    EXPECT_EQ(KillTask(QStringLiteral("zentra-no-such-program")), 0);
    EXPECT_EQ(KillTask(QStringLiteral("zentra-victim")), 1);
    EXPECT_TRUE(first.waitForFinished(5000));
    EXPECT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit) << "ended by a signal";

    QProcess third;
    third.start(copy, {QStringLiteral("30")});
    ASSERT_TRUE(third.waitForStarted());
    EXPECT_EQ(KillTask(copy.toUpper()), 1) << "the full path matches without regard to case";
    EXPECT_TRUE(third.waitForFinished(5000));
}

TEST(Translate, ReplacesARuntimeMessage)
{
    zentra::FillLangTexts(false);
    Translate(QStringLiteral("file_not_found"), QStringLiteral("Datei fehlt"));
    EXPECT_EQ(zentra::Lang().File_not_found, QStringLiteral("Datei fehlt"));
    zentra::FillLangTexts(false);
}
