/*
 * Tests the per-user key store, which keeps typed values under registry-like key paths in a file
 * inside the user config folder. Each test gets its own TempConfigHome and KeyStore. The home is
 * declared first, so it is built before the store. The tests cover where the file lives, typed
 * round trips, case-insensitive matching of key paths and names, updates that leave other entries
 * alone, owner-only file permissions, text escaping, and failure when the folder cannot be made.
 */
#include "platform/os/KeyStore.h"
#include "platform/os/TextEscape.h"
#include "platform/os/UserFolders.h"
#include "TempConfigHome.h"

#include <QFile>
#include <gtest/gtest.h>

using os::KeyStore;

namespace {

// The trailing backslash is not needed to reach this key: the test below reads it without one,
// with forward slashes and in other case.
const QString kKey = QStringLiteral("Software\\OrreryConfigs\\app.exe\\");

class KeyStoreTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the temporary home exists before the store is
    // constructed.
    TempConfigHome home;
    KeyStore store;
};

} // namespace

TEST_F(KeyStoreTest, LivesInTheUserConfigFolder)
{
    EXPECT_EQ(os::userConfigFolder(), home.path());
    EXPECT_EQ(store.filePath(), home.path() + "/zentra/userkeys.ini");
}

TEST_F(KeyStoreTest, TypedValuesRoundTripAndWrongTypeReadsAbsent)
{
    EXPECT_FALSE(store.keyExists(kKey));
    ASSERT_TRUE(store.writeInteger(kKey, "SettingsInAppData", 1));
    ASSERT_TRUE(store.writeString(kKey, "fordata", "secret text"));
    EXPECT_TRUE(store.keyExists(kKey));
    EXPECT_EQ(store.readInteger(kKey, "SettingsInAppData"), 1);
    EXPECT_EQ(store.readString(kKey, "fordata"), QString("secret text"));
    // A value is typed, so reading an integer as a string, or a string as an integer, gives an
    // empty optional, the same as a missing name.
    EXPECT_FALSE(store.readString(kKey, "SettingsInAppData"));
    EXPECT_FALSE(store.readInteger(kKey, "fordata"));
    EXPECT_FALSE(store.readInteger(kKey, "missing"));
    // Key paths and names are matched as the registry matches them.
    EXPECT_EQ(store.readInteger("software/orreryconfigs/APP.EXE", "settingsinappdata"), 1);
    EXPECT_FALSE(store.keyExists("Software\\OrreryConfigs\\app2.exe\\"));
    // A write with an empty value name is refused.
    EXPECT_FALSE(store.writeString(kKey, "", "x"));
}

TEST_F(KeyStoreTest, ChangesKeepOtherKeysAndValues)
{
    ASSERT_TRUE(store.writeInteger(kKey, "a", 5));
    ASSERT_TRUE(store.writeInteger("Software\\OrreryConfigs\\other.exe", "a", 6));
    ASSERT_TRUE(store.writeInteger(kKey, "b", 7));
    // Value names match case-insensitively, so writing "A" replaces "a" with -8 rather than adding
    // a second value.
    ASSERT_TRUE(store.writeInteger(kKey, "A", -8));
    ASSERT_TRUE(store.deleteValue(kKey, "b"));
    EXPECT_EQ(store.readInteger(kKey, "a"), -8);
    EXPECT_FALSE(store.readInteger(kKey, "b"));
    EXPECT_EQ(store.readInteger("Software\\OrreryConfigs\\other.exe", "a"), 6);
    ASSERT_TRUE(store.createKey("Software\\Empty"));
    // A second KeyStore instance sees the key, so createKey has reached the file. A key with no
    // values still counts as existing.
    EXPECT_TRUE(KeyStore().keyExists("Software\\Empty\\"));
}

TEST_F(KeyStoreTest, FileIsReadableByTheUserOnly)
{
    ASSERT_TRUE(store.writeInteger(kKey, "x", 1));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // These are the group and other bits. Masking the file mode with them must give zero, which
    // leaves only owner access.
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(store.filePath()) & others, 0);
    // A file whose mode was widened by hand is narrowed again at the next write.
    QFile::setPermissions(store.filePath(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_TRUE(store.writeInteger(kKey, "x", 2));
    EXPECT_EQ(QFile::permissions(store.filePath()) & others, 0);
    EXPECT_EQ(store.readInteger(kKey, "x"), 2);
}

TEST_F(KeyStoreTest, AnyTextSurvivesTheFile)
{
    // The cases are empty text, spaces at both ends, INI and escape syntax, non-ASCII letters,
    // lone surrogates with control and newline characters, and a backslash sequence that is cut
    // short.
    const QString texts[] = {
        QString(),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("a=b;[c]\\d\"e"),
        QString::fromUtf8("Пароль ü €"),
        QString(QChar(0xD800)) + QChar(0x0001) + QChar(0xFFFF) + QChar(0xDC00) + QChar(u'\n'),
        QStringLiteral("\\u004"),
    };
    for (const QString& text : texts) {
        ASSERT_TRUE(store.writeString(kKey, "v", text));
        EXPECT_EQ(store.readString(kKey, "v"), text) << text.toStdString();
        // The escaping helpers must also round-trip each text on their own, without the file.
        EXPECT_EQ(os::unescapeText(os::escapeText(text)), text);
    }
    // Key names with INI syntax in them stay apart.
    ASSERT_TRUE(store.writeString("Software\\odd]name=x", "n=1", "one"));
    ASSERT_TRUE(store.writeString("Software\\odd", "n", "two"));
    EXPECT_EQ(store.readString("Software\\odd]name=x", "n=1"), QString("one"));
    EXPECT_EQ(store.readString("Software\\odd", "n"), QString("two"));
}

TEST_F(KeyStoreTest, UnwritableFolderFailsWithoutCrash)
{
    // A plain file named zentra takes the place of the store's folder, so the folder cannot be
    // made. Both the write and the read then report failure.
    QFile blocker(home.path() + "/zentra");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_FALSE(store.writeInteger(kKey, "x", 1));
    EXPECT_FALSE(store.readInteger(kKey, "x"));
}
