/*
 * Tests reading and writing settings.ini: grid column widths, menu visibility switches, the engine
 * choice, MySQL connection fields, the scrambled password kept in the key store, and the database
 * location. Each test writes a settings file through HostFixture. It then checks the settings it
 * reads back, the recorded message boxes, or the FakeGrid objects, which carry a form name, a grid
 * name and a list of column widths.
 */
#include "FakeGrid.h"
#include "HostFixture.h"
#include "app/SettingsLocation.h"
#include "app/uSaveSettings.h"
#include "platform/os/KeyStore.h"

#include <QAction>

using namespace zentra;

namespace {

class SettingsTest : public HostFixture {};

} // namespace

TEST_F(SettingsTest, LoadGridLayoutAppendsSavedColumnsAndWidths)
{
    // Grid1 has three columns, with widths saved for columns 0 and 2. Grid2 has a width but no
    // ColCount. Grid3 and Grid4 have a negative and an oversized count. Grid5 has a non-numeric
    // width and an overflowing one.
    writeSettings("[Grids]\nForm1.Grid1.ColCount=3\nForm1.Grid1.0=120\nForm1.Grid1.2=40\n"
                  "Form1.Grid2.0=99\nForm1.Grid3.ColCount=-4\nForm1.Grid4.ColCount=99999999\n"
                  "Form1.Grid5.ColCount=2\nForm1.Grid5.0=abc\nForm1.Grid5.1=99999999999\n");
    FakeGrid first("Form1", "Grid1"), second("Form1", "Grid2"), negative("Form1", "Grid3"),
        huge("Form1", "Grid4"), junk("Form1", "Grid5");
    LoadGridLayout({&first, &second, &negative, &huge, &junk});
    // Column 1 has no saved width, so it gets the default, giving 120, default and 40.
    EXPECT_EQ(first.widths, (std::vector<int>{120, FakeGrid::kDefaultWidth, 40}));
    EXPECT_TRUE(second.widths.empty()) << "no ColCount: no columns, whatever came before";
    EXPECT_TRUE(negative.widths.empty());
    EXPECT_TRUE(huge.widths.empty());
    // Widths that do not parse as an int fall back to the default while the column count is kept.
    EXPECT_EQ(junk.widths, (std::vector<int>{FakeGrid::kDefaultWidth, FakeGrid::kDefaultWidth}));
}

TEST_F(SettingsTest, SaveGridLayoutWritesUsedGridsAndKeepsTheOthers)
{
    writeSettings("[Grids]\nForm1.Old.ColCount=2\nForm1.Old.0=10\nForm1.Old.1=20\n[Options]\nserver=/x/db\n");
    // The third argument marks the grid unused, so its saved entries stay as they were and the
    // width 1 is not written.
    FakeGrid used("Form1", "Grid1"), unused("Form1", "Old", false);
    used.widths = {30, 50};
    unused.widths = {1};
    ASSERT_TRUE(SaveGridLayout({&used, &unused}));
    const rtl::IniFile ini = settings();
    EXPECT_EQ(ini.readInteger("Grids", "Form1.Grid1.ColCount", -1), 2);
    EXPECT_EQ(ini.readInteger("Grids", "Form1.Grid1.1", -1), 50);
    EXPECT_EQ(ini.readInteger("Grids", "Form1.Old.ColCount", -1), 2);
    EXPECT_EQ(ini.readInteger("Grids", "Form1.Old.1", -1), 20);
    EXPECT_EQ(ini.readString("Options", "server"), "/x/db");
    EXPECT_FALSE(ini.hasSection("check"));
    EXPECT_TRUE(boxes.empty());

    // Loading the saved layout into a new grid gives back 30 and 50.
    FakeGrid reloaded("Form1", "Grid1");
    LoadGridLayout({&reloaded});
    EXPECT_EQ(reloaded.widths, used.widths);
}

TEST_F(SettingsTest, SaveGridLayoutToUnwritableFolderSaysSoAndSavesNothing)
{
    // The folder does not exist, so saving fails. It shows one error box whose text spans more
    // than one line, and no file appears.
    appState().settingsFolder = project.path() + "/missing/folder/";
    FakeGrid grid("Form1", "Grid1");
    grid.widths = {30};
    EXPECT_FALSE(SaveGridLayout({&grid}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Error);
    EXPECT_TRUE(boxes[0].text.contains('\r'));
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(SettingsTest, ReadOptionsGivesServerAndAppliesOnlyPresentSwitches)
{
    QAction options, report, settingsItem;
    // The three actions are registered with the settings code. Without a file, ReadOptions gives
    // an empty path and changes no action.
    SetHostMenuItems({&options, &report, &settingsItem});
    EXPECT_EQ(ReadOptions(), QString());
    EXPECT_TRUE(options.isVisible() && report.isVisible() && settingsItem.isVisible());

    writeSettings("[Options]\nserver=/data/shop.db\nVisibleOptions=0\nVisibleDBLocation=7\n");
    // The second item is hidden first, so the test can see that VisibleDBLocation=7 shows it
    // again. The report item has no key and stays as it was.
    settingsItem.setVisible(false);
    EXPECT_EQ(ReadOptions(), "/data/shop.db");
    EXPECT_FALSE(options.isVisible());
    EXPECT_TRUE(report.isVisible());
    EXPECT_TRUE(settingsItem.isVisible()) << "nonzero means visible";
    // The registered actions are locals of this test, so the list is cleared before they go out of
    // scope.
    SetHostMenuItems({});
}

TEST_F(SettingsTest, EngineChoiceIsExactlyLowerCaseMysql)
{
    // Only the value must be exactly "mysql". Section and key names match in any case. The engine
    // also sets the quote character: a backquote for MySQL, a double quote otherwise.
    const struct { const char* file; bool mysql; } cases[] = {
        {"", false},
        {"[Options]\nDBMS=mysql\n", true},
        {"[Options]\nDBMS=MySQL\n", false},
        {"[Options]\nDBMS=sqlite\n", false},
        {"[options]\ndbms=mysql\n", true},
    };
    for (const auto& c : cases) {
        writeSettings(c.file);
        ConnectionFields fields;
        ReadConnectionSettings(fields);
        EXPECT_EQ(appState().isMySQL, c.mysql) << c.file;
        EXPECT_EQ(appState().quoteChar, c.mysql ? QChar('`') : QChar('"')) << c.file;
    }
}

TEST_F(SettingsTest, ReadConnectionSettingsFillsFieldsForMySQLOnly)
{
    writeSettings("[mysql]\nhost=db.local\nport=3310\nusername=ann\ndatabase=shop\nsavepassword=1\n");
    ConnectionFields sqlite;
    ReadConnectionSettings(sqlite);
    // Without DBMS=mysql the fields stay at their defaults, with an empty server and port 3306.
    EXPECT_TRUE(sqlite.server.isEmpty());
    EXPECT_EQ(sqlite.port, "3306");

    // "pw" is stored scrambled in the key store, ready for the read below.
    ScramblePassword("pw", PasswordMode::Store);
    writeSettings("[Options]\nDBMS=mysql\n[mysql]\nhost=db.local\nport=abc\nusername=ann\ndatabase=shop\nsavepassword=1\n");
    ConnectionFields fields;
    ReadConnectionSettings(fields);
    EXPECT_EQ(fields.server, "db.local");
    // "abc" is not a number, so the port falls back to 3306.
    EXPECT_EQ(fields.port, "3306");
    EXPECT_EQ(fields.user, "ann");
    EXPECT_EQ(fields.database, "shop");
    EXPECT_TRUE(fields.savePassword);
    EXPECT_EQ(fields.password, "pw");

    writeSettings("[Options]\nDBMS=mysql\n[mysql]\nsavepassword=0\n");
    ConnectionFields withoutSaved;
    ReadConnectionSettings(withoutSaved);
    EXPECT_TRUE(withoutSaved.password.isEmpty()) << "a stored password is read only when savepassword is on";
}

TEST_F(SettingsTest, WriteConnectionSettingsWithSQLiteWritesDefaultsAndNoEngine)
{
    appState().setEngine(false);
    // Default fields under SQLite write no DBMS key, empty strings, port 3306 and savepassword 0.
    ASSERT_TRUE(WriteConnectionSettings(ConnectionFields{}));
    const rtl::IniFile ini = settings();
    EXPECT_FALSE(ini.hasKey("Options", "DBMS"));
    EXPECT_EQ(ini.value("mysql", "host"), "");
    EXPECT_EQ(ini.value("mysql", "username"), "");
    EXPECT_EQ(ini.value("mysql", "database"), "");
    EXPECT_EQ(ini.value("mysql", "port"), "3306");
    EXPECT_EQ(ini.value("mysql", "savepassword"), "0");
}

TEST_F(SettingsTest, WriteConnectionSettingsWithMySQLAndPasswordStore)
{
    appState().setEngine(true);
    // 99999999999 does not fit in an int, so 3306 is written instead.
    ConnectionFields fields{"h", "99999999999", "u", "first", "d", true};
    ASSERT_TRUE(WriteConnectionSettings(fields));
    rtl::IniFile ini = settings();
    EXPECT_EQ(ini.value("Options", "DBMS"), "mysql");
    EXPECT_EQ(ini.value("mysql", "port"), "3306") << "a port that is no int is written as 3306";
    EXPECT_EQ(ini.value("mysql", "savepassword"), "1");
    EXPECT_EQ(ScramblePassword(QString(), PasswordMode::Read), "first");
    // Neither the settings file nor the key store file may contain the password in plain text.
    for (const QString& path : {settingsFile(), os::KeyStore().filePath()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(file.readAll().contains("first")) << "no plain password in " << path.toStdString();
    }

    // With saving switched off, the previously stored password is neither replaced nor removed.
    fields.savePassword = false;
    fields.password = "second";
    ASSERT_TRUE(WriteConnectionSettings(fields));
    EXPECT_EQ(ScramblePassword(QString(), PasswordMode::Read), "first") << "unchecked: the old one stays";
}

TEST_F(SettingsTest, ScramblingAddsKeyCodeUnitsFromPositionOneAndWraps)
{
    // The first character takes key unit 1 and the count wraps. So 'a'+2 gives 'c', 'b'+3 gives
    // 'e' and 'c'+1 gives 'd'. 0xFFFF+2 wraps modulo 0x10000 to 1.
    const QString key = QString(QChar(1)) + QChar(2) + QChar(3);
    EXPECT_EQ(scrambleText("abc", key), "ced");
    EXPECT_EQ(scrambleText(QString(QChar(0xFFFF)), key), QString(QChar(1)));
    EXPECT_EQ(unscrambleText(QString(QChar(1)), key), QString(QChar(0xFFFF)));

    // Each text, including 300 copies of 0xFFFE that wrap on every character, must survive
    // scrambling and unscrambling with the default 25-unit key.
    const QString texts[] = {"", "password", QString::fromUtf8("пароль ü 日本"), QString(300, QChar(0xFFFE))};
    for (const QString& text : texts)
        EXPECT_EQ(unscrambleText(scrambleText(text, scrambleKey()), scrambleKey()), text);
    EXPECT_EQ(scrambleKey().size(), 25);
}

TEST_F(SettingsTest, StoredPasswordIsScrambledWithTheConfiguredKey)
{
    os::KeyStore keys;
    // A ScrambleKey value in the key store replaces the default key. The scrambled text is stored
    // under "fordata".
    ASSERT_TRUE(keys.writeString(userSettingsKey(), "ScrambleKey", "k"));
    const QString stored = ScramblePassword("ab", PasswordMode::Store);
    EXPECT_EQ(stored, scrambleText("ab", "k"));
    EXPECT_EQ(keys.readString(userSettingsKey(), "fordata"), stored);
    // In Read mode the text argument is ignored, and the stored password is unscrambled.
    EXPECT_EQ(ScramblePassword("ignored", PasswordMode::Read), "ab");

    // A different executable name gives a different key path, where nothing is stored.
    appState().executableName = "other.exe";
    EXPECT_EQ(ScramblePassword(QString(), PasswordMode::Read), QString()) << "nothing saved for this name";
}

TEST_F(SettingsTest, WriteDatabaseLocationFollowsTheChoice)
{
    // With the first flag set, the server key is removed. With the second set, a path replaces it,
    // and an empty path keeps /old.db.
    const struct { DatabaseLocationChoice choice; std::optional<std::string> server; } cases[] = {
        {{true, false, "/ignored.db"}, std::nullopt},
        {{false, true, "/new.db"}, "/new.db"},
        {{false, true, ""}, "/old.db"},
    };
    for (const auto& c : cases) {
        writeSettings("[Options]\nserver=/old.db\n");
        boxes.clear();
        // Every choice ends with the same information box saying that a restart is needed.
        ASSERT_TRUE(WriteDatabaseLocation(c.choice, nullptr));
        EXPECT_EQ(settings().value("Options", "server"), c.server);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, Lang().Restart_the_program_to_apply_the_settings);
        EXPECT_EQ(boxes[0].caption, Lang().Info);
        EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Information);
    }
}
