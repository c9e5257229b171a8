/*
 * Tests SecretStore, which keeps a secret in a keyring through an external command-line tool and
 * otherwise falls back to the user-only KeyStore file. A shell script in the temporary home plays
 * the tool. It stores each secret in a file under FAKE_KEYRING, named by a hash of its attribute
 * arguments, and appends every command line to argv.log. SetUp sets a session bus address that
 * points nowhere, and TearDown restores whatever address was there before the test.
 */
#include "platform/os/SecretStore.h"
#include "TempConfigHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using os::KeyStore;
using os::SecretStore;

namespace {

const QString kKey = QStringLiteral("Software\\OrreryConfigs\\app.exe\\");

// A stand-in for secret-tool: keeps each secret in a file named after the
// attributes, logs every command line, and fails when FAKE_KEYRING_FAIL is set.
const char kFakeTool[] = R"SH(#!/bin/sh
echo "$*" >> "$FAKE_KEYRING/argv.log"
[ -n "$FAKE_KEYRING_FAIL" ] && exit 1
cmd=$1; shift
[ "$cmd" = store ] && shift
f="$FAKE_KEYRING/$(echo "$*" | md5sum | cut -c1-32)"
case $cmd in
store) cat > "$f" ;;
lookup) [ -f "$f" ] || exit 1; cat "$f" ;;
*) exit 2 ;;
esac
)SH";

class SecretStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script is written into the temporary home and made executable by its owner only.
        toolPath = home.path() + "/secret-tool";
        QFile tool(toolPath);
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write(kFakeTool);
        tool.close();
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        keyringDir = home.path() + "/keyring";
        QDir().mkpath(keyringDir);
        // The script reads these variables. The failure switch is cleared so that each test starts
        // with a working keyring.
        qputenv("FAKE_KEYRING", keyringDir.toLocal8Bit());
        qunsetenv("FAKE_KEYRING_FAIL");
        bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        // The tool is only started while a bus address is set. The address need not reach a real
        // bus, because the fake does the work.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    }
    void TearDown() override
    {
        // An empty saved value means the variable was unset before the test, so it is unset again.
        if (bus.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        qunsetenv("FAKE_KEYRING_FAIL");
    }
    QByteArray argvLog() const
    {
        QFile log(keyringDir + "/argv.log");
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    TempConfigHome home;
    KeyStore keys;
    QString toolPath;
    QString keyringDir;
    QByteArray bus;
};

} // namespace

TEST_F(SecretStoreTest, KeyringKeepsTheSecretOffDiskAndOffTheCommandLine)
{
    SecretStore secrets(keys, toolPath);
    ASSERT_TRUE(secrets.keyringAvailable());
    keys.writeString(kKey, "fordata", "old copy in the file");
    // The secret holds a space, non-ASCII letters and a lone surrogate, and must come back
    // unchanged from the keyring.
    const QString secret = QString::fromUtf8("pä ss") + QChar(0xD801) + "word";
    ASSERT_TRUE(secrets.store(kKey, "fordata", secret));
    EXPECT_EQ(secrets.lookup(kKey, "fordata"), secret);
    // Storing into the keyring deletes the older copy of the secret from the KeyStore file.
    EXPECT_FALSE(keys.readString(kKey, "fordata")) << "the file copy is removed";
    // The fake store reads the secret from standard input, so no part of it appears in the logged
    // command lines.
    EXPECT_FALSE(argvLog().contains("word"));
    EXPECT_TRUE(argvLog().contains("store --label="));
    // The fake exits with an error for a name it never stored, and the lookup gives an empty
    // optional.
    EXPECT_FALSE(secrets.lookup(kKey, "other"));
}

TEST_F(SecretStoreTest, FailingKeyringFallsBackToTheUserOnlyFile)
{
    // With this set, the fake exits with an error at once. store still succeeds by writing to the
    // file, and lookup finds the secret there.
    qputenv("FAKE_KEYRING_FAIL", "1");
    SecretStore secrets(keys, toolPath);
    ASSERT_TRUE(secrets.store(kKey, "fordata", "s3cret"));
    EXPECT_EQ(keys.readString(kKey, "fordata"), QString("s3cret"));
    EXPECT_EQ(secrets.lookup(kKey, "fordata"), QString("s3cret"));
}

TEST_F(SecretStoreTest, WithoutSessionBusTheFileIsUsed)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    SecretStore secrets(keys, toolPath);
    EXPECT_FALSE(secrets.keyringAvailable());
    ASSERT_TRUE(secrets.store(kKey, "fordata", "s3cret"));
    EXPECT_EQ(keys.readString(kKey, "fordata"), QString("s3cret"));
    // An empty log shows the tool was never started once the bus address was removed.
    EXPECT_TRUE(argvLog().isEmpty());
}
