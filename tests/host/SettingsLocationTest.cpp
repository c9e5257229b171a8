/*
 * Tests how the settings folder is chosen. A SettingsInAppData value in the key store, under a key
 * made from the executable name, picks either the project folder or a per-executable folder in the
 * user config home. SetUp sets the folder to "/before/", so a test can see when
 * ApplySettingsLocation leaves it alone. Failure to create the folder is reported in one recorded
 * box.
 */
#include "HostFixture.h"
#include "app/SettingsLocation.h"
#include "platform/os/KeyStore.h"

#include <QFileInfo>

using namespace zentra;

namespace {

class SettingsLocationTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        appState().settingsFolder = QStringLiteral("/before/");
    }
};

} // namespace

TEST_F(SettingsLocationTest, AnswerComesFromTheStoreUnderTheExecutableName)
{
    // The key ends with "app.exe", the executable name that HostFixture sets.
    EXPECT_EQ(userSettingsKey(), "Software\\OrreryConfigs\\app.exe\\");
    os::KeyStore keys;
    // Any nonzero integer counts as yes. Zero and an absent value count as no, and so does the
    // string "1", because a value of the wrong type reads as absent.
    const struct { std::optional<qint64> integer; std::optional<QString> text; bool answer; } cases[] = {
        {std::nullopt, std::nullopt, false},
        {1, std::nullopt, true},
        {-7, std::nullopt, true},
        {0, std::nullopt, false},
        {std::nullopt, QStringLiteral("1"), false},
    };
    for (const auto& c : cases) {
        // The value is removed first, so each case starts from an empty store.
        keys.deleteValue(userSettingsKey(), "SettingsInAppData");
        if (c.integer)
            keys.writeInteger(userSettingsKey(), "SettingsInAppData", *c.integer);
        if (c.text)
            keys.writeString(userSettingsKey(), "SettingsInAppData", *c.text);
        EXPECT_EQ(SettingsInAppData(), c.answer);
    }
}

TEST_F(SettingsLocationTest, YesMovesSettingsToTheUserFolderOfThisExecutable)
{
    ASSERT_TRUE(WriteSettingsInAppData(true));
    ApplySettingsLocation(nullptr);
    // The folder is made under the temporary home from the executable name, with no box shown.
    const QString expected = home.path() + "/Orrery/Configs/app.exe/";
    EXPECT_EQ(appDataSettingsFolder(), expected);
    EXPECT_EQ(appState().settingsFolder, expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_TRUE(boxes.empty());

    // The same project started as app2.exe looks under its own name.
    appState().executableName = "/opt/project/app2.exe";
    ApplySettingsLocation(nullptr);
    EXPECT_EQ(appState().settingsFolder, appState().projectFolder);
}

TEST_F(SettingsLocationTest, NoIsTheProjectFolder)
{
    ASSERT_TRUE(WriteSettingsInAppData(false));
    ApplySettingsLocation(nullptr);
    EXPECT_EQ(appState().settingsFolder, appState().projectFolder);
}

TEST_F(SettingsLocationTest, FolderThatCannotBeMadeKeepsTheOldOneAndSaysSo)
{
    ASSERT_TRUE(WriteSettingsInAppData(true));
    // A file named Orrery blocks the folder path, so "/before/" is kept and a single Ok error box
    // is shown.
    QFile blocker(home.path() + "/Orrery");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ApplySettingsLocation(nullptr);
    EXPECT_EQ(appState().settingsFolder, "/before/");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can't create directory for settings.ini");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].buttons, vcl::MsgButtons::Ok);
}
