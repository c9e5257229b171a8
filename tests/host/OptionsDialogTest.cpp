/*
 * Tests the Options dialog, which chooses the database file location and the folder where
 * settings.ini lives. loadState copies the settings file and the key-store flag into the radio
 * buttons and file controls. OK writes the location, the connection fields and the flag, and
 * reports with recorded message boxes. Each test gets a fresh dialog and fresh HostFixture state.
 * One test links a MySQL login dialog to the Options dialog, so that the connection fields come
 * from the login dialog.
 */
#include "HostFixture.h"
#include "app/SettingsLocation.h"
#include "app/frm_MySQL_Login.h"
#include "app/frm_Options.h"
#include "platform/os/KeyStore.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Panels.h"

#include <QRadioButton>

using namespace zentra;

namespace {

class OptionsDialogTest : public HostFixture {
protected:
    // Base classes are built before members, so the HostFixture constructor has made the
    // QApplication before this widget exists.
    TfrmOptionsZentra dialog;
};

} // namespace

TEST_F(OptionsDialogTest, ComponentsCarryTheirNames)
{
    // Each component must be findable by its name.
    for (const char* name : {"bOK", "bCancel", "PageControl1", "TabDatabaseLoc", "rbAppFolder", "rbDBFilename",
                             "edFileName", "bOpenFile", "lbPath", "TabSettings", "GroupBoxSettings",
                             "rbSettingsIniApp", "rbSettingsIniAppData", "OpenDialog"})
        EXPECT_NE(dialog.FindComponent(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(QSize(dialog.ClientWidth(), dialog.ClientHeight()), QSize(465, 278));
    EXPECT_TRUE(dialog.Widget()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(OptionsDialogTest, CaptionsFollowTheLanguage)
{
    // true selects the non-English texts and false the English ones, and the captions change each
    // time.
    dialog.applyLanguage(true);
    EXPECT_EQ(dialog.Caption(), QString::fromUtf8("Настройка"));
    EXPECT_EQ(dialog.PageControl1->Pages(0)->Caption(), QString::fromUtf8(" Файл базы данных "));
    EXPECT_EQ(dialog.bCancel->Caption(), QString::fromUtf8("Отмена"));
    EXPECT_EQ(dialog.bOK->Caption(), "OK");
    EXPECT_EQ(dialog.GroupBoxSettings->Caption(), QString::fromUtf8("Файл настроек"));
    // The doubled backslashes are C++ escaping, so the caption holds a single-backslash network
    // path.
    EXPECT_TRUE(dialog.lbPath->Caption().contains("\\\\PCNAME\\Folder\\sqlite.db"));
    dialog.applyLanguage(false);
    EXPECT_EQ(dialog.Caption(), "Options");
    EXPECT_EQ(dialog.PageControl1->Pages(0)->Caption(), "Database location");
    EXPECT_EQ(dialog.rbDBFilename->Caption(), "Specify the filename of the database.");
    EXPECT_EQ(dialog.rbSettingsIniAppData->Caption(),
              "Save the configuration file in the folder:\n%appdata%\\Orrery Configurations\\%projectname%");
}

TEST_F(OptionsDialogTest, ShowingReadsLocationsAndClicksSwitchTheFileControls)
{
    // With no settings file and no flag, the defaults are the application folder, a disabled file
    // name field, and settings in the project folder.
    dialog.loadState();
    EXPECT_TRUE(dialog.rbAppFolder->Checked());
    EXPECT_FALSE(dialog.edFileName->Enabled());
    EXPECT_TRUE(dialog.rbSettingsIniApp->Checked());

    writeSettings("[Options]\nserver=/data/shop.db\n");
    // The flag goes to the key store, and the next loadState reflects it in the settings-location
    // buttons.
    WriteSettingsInAppData(true);
    dialog.loadState();
    EXPECT_TRUE(dialog.rbDBFilename->Checked());
    EXPECT_EQ(dialog.edFileName->Text(), "/data/shop.db");
    EXPECT_TRUE(dialog.edFileName->Enabled() && dialog.bOpenFile->Enabled());
    EXPECT_TRUE(dialog.rbSettingsIniAppData->Checked());

    // The settings-location buttons switch the file controls too.
    dialog.rbSettingsIniApp->RadioButton()->click();
    // Choosing the project-folder settings button disables the file controls even though the
    // file-name option is still checked. The app-data button enables them again.
    EXPECT_FALSE(dialog.edFileName->Enabled() || dialog.bOpenFile->Enabled());
    dialog.rbSettingsIniAppData->RadioButton()->click();
    EXPECT_TRUE(dialog.edFileName->Enabled());
    dialog.rbAppFolder->RadioButton()->click();
    EXPECT_FALSE(dialog.bOpenFile->Enabled());
}

TEST_F(OptionsDialogTest, OkWithSQLiteWritesLocationAndEmptyConnectionFields)
{
    writeSettings("[Options]\nserver=/old.db\n");
    dialog.loadState();
    dialog.edFileName->Clear(); // checked with an empty path: the old value stays
    dialog.bOK->Click();
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
    const rtl::IniFile ini = settings();
    EXPECT_EQ(ini.value("Options", "server"), "/old.db");
    // The default engine is SQLite, so no DBMS key is written. The mysql section still receives
    // default values.
    EXPECT_FALSE(ini.hasKey("Options", "DBMS"));
    EXPECT_EQ(ini.value("mysql", "port"), "3306");
    EXPECT_EQ(ini.value("mysql", "savepassword"), "0");
    // The only box is the notice that the program must restart.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Lang().Restart_the_program_to_apply_the_settings);
    // The flag is written as 0 because the settings stay in the project folder.
    EXPECT_EQ(os::KeyStore().readInteger(userSettingsKey(), "SettingsInAppData"), 0);
}

TEST_F(OptionsDialogTest, OkMovingSettingsWritesConnectionFieldsToTheNewFolder)
{
    // With MySQL selected, the dialog takes the connection fields from the linked login dialog.
    appState().setEngine(true);
    TfrmMySQLLogin login;
    login.setFields({"db.local", "3307", "ann", "pw", "shop", false});
    dialog.setLoginDialog(&login);
    dialog.loadState();
    dialog.rbDBFilename->RadioButton()->click();
    dialog.edFileName->SetText("/new.db");
    dialog.rbSettingsIniAppData->RadioButton()->click();
    dialog.bOK->Click();

    // settings() now reads from the new folder. The database path went to the project folder's
    // settings.ini, and the connection fields went to the new file.
    EXPECT_EQ(settings().value("Options", "server"), std::nullopt) << "moved away from the old file";
    EXPECT_EQ(appState().settingsFolder, appDataSettingsFolder());
    rtl::IniFile old;
    old.load((appState().projectFolder + "settings.ini").toStdString());
    EXPECT_EQ(old.value("Options", "server"), "/new.db");
    const rtl::IniFile moved = settings();
    EXPECT_EQ(moved.value("Options", "DBMS"), "mysql");
    EXPECT_EQ(moved.value("mysql", "host"), "db.local");
    EXPECT_EQ(moved.value("mysql", "port"), "3307");
    EXPECT_TRUE(SettingsInAppData());
}

TEST_F(OptionsDialogTest, UnwritableSettingsKeepTheDialogOpen)
{
    // The folder does not exist, so writing fails. The dialog stays open, shows one error box and
    // does not write the flag to the key store.
    appState().settingsFolder = project.path() + "/missing/";
    dialog.loadState();
    dialog.SetModalResult(-1);
    dialog.bOK->Click();
    EXPECT_EQ(dialog.ModalResult(), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Error);
    EXPECT_FALSE(os::KeyStore().keyExists(userSettingsKey()));
}

TEST_F(OptionsDialogTest, HeadlessRunAnswersCancelAndWritesNothing)
{
    vcl::setHeadless(true);
    writeSettings("[Options]\nserver=/data/shop.db\n");
    // A headless Execute answers Cancel without showing the dialog. loadState has still filled the
    // controls, but nothing is written and no box appears.
    EXPECT_EQ(dialog.Execute(), vcl::mrCancel);
    vcl::setHeadless(false);
    EXPECT_EQ(dialog.edFileName->Text(), "/data/shop.db");
    EXPECT_FALSE(settings().hasSection("mysql"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OptionsDialogTest, MySQLHidesTheDatabasePage)
{
    // With the location page hidden, the settings page becomes the first tab.
    dialog.hideDatabaseLocationPage();
    EXPECT_FALSE(dialog.TabDatabaseLoc->TabVisible());
    EXPECT_TRUE(dialog.TabSettings->TabVisible());
    EXPECT_EQ(dialog.TabSettings->TabIndex(), 0);
}
