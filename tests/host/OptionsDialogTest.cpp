#include "HostFixture.h"
#include "app/SettingsLocation.h"
#include "app/frm_MySQL_Login.h"
#include "app/frm_Options.h"
#include "platform/os/KeyStore.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace zentra;

namespace {

class OptionsDialogTest : public HostFixture {
protected:
    TfrmOptionsZentra dialog;
};

} // namespace

TEST_F(OptionsDialogTest, ComponentsCarryTheirNames)
{
    for (const char* name : {"bOK", "bCancel", "PageControl1", "TabDatabaseLoc", "rbAppFolder", "rbDBFilename",
                             "edFileName", "bOpenFile", "lbPath", "TabSettings", "GroupBoxSettings",
                             "rbSettingsIniApp", "rbSettingsIniAppData", "OpenDialog"})
        EXPECT_NE(dialog.findChild<QObject*>(name), nullptr) << name;
    EXPECT_EQ(dialog.size(), QSize(465, 278));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(OptionsDialogTest, CaptionsFollowTheLanguage)
{
    dialog.applyLanguage(true);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Настройка"));
    EXPECT_EQ(dialog.PageControl1->tabText(0), QString::fromUtf8(" Файл базы данных "));
    EXPECT_EQ(dialog.bCancel->text(), QString::fromUtf8("Отмена"));
    EXPECT_EQ(dialog.bOK->text(), "OK");
    EXPECT_EQ(dialog.GroupBoxSettings->title(), QString::fromUtf8("Файл настроек"));
    EXPECT_TRUE(dialog.lbPath->text().contains("\\\\PCNAME\\Folder\\sqlite.db"));
    dialog.applyLanguage(false);
    EXPECT_EQ(dialog.windowTitle(), "Options");
    EXPECT_EQ(dialog.PageControl1->tabText(0), "Database location");
    EXPECT_EQ(dialog.rbDBFilename->text(), "Specify the filename of the database.");
    EXPECT_EQ(dialog.rbSettingsIniAppData->text(),
              "Save the configuration file in the folder:\n%appdata%\\Orrery Configurations\\%projectname%");
}

TEST_F(OptionsDialogTest, ShowingReadsLocationsAndClicksSwitchTheFileControls)
{
    dialog.loadState();
    EXPECT_TRUE(dialog.rbAppFolder->isChecked());
    EXPECT_FALSE(dialog.edFileName->isEnabled());
    EXPECT_TRUE(dialog.rbSettingsIniApp->isChecked());

    writeSettings("[Options]\nserver=/data/shop.db\n");
    WriteSettingsInAppData(true);
    dialog.loadState();
    EXPECT_TRUE(dialog.rbDBFilename->isChecked());
    EXPECT_EQ(dialog.edFileName->text(), "/data/shop.db");
    EXPECT_TRUE(dialog.edFileName->isEnabled() && dialog.bOpenFile->isEnabled());
    EXPECT_TRUE(dialog.rbSettingsIniAppData->isChecked());

    // The settings-location buttons switch the file controls too.
    dialog.rbSettingsIniApp->click();
    EXPECT_FALSE(dialog.edFileName->isEnabled() || dialog.bOpenFile->isEnabled());
    dialog.rbSettingsIniAppData->click();
    EXPECT_TRUE(dialog.edFileName->isEnabled());
    dialog.rbAppFolder->click();
    EXPECT_FALSE(dialog.bOpenFile->isEnabled());
}

TEST_F(OptionsDialogTest, OkWithSQLiteWritesLocationAndEmptyConnectionFields)
{
    writeSettings("[Options]\nserver=/old.db\n");
    dialog.loadState();
    dialog.edFileName->clear(); // checked with an empty path: the old value stays
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const rtl::IniFile ini = settings();
    EXPECT_EQ(ini.value("Options", "server"), "/old.db");
    EXPECT_FALSE(ini.hasKey("Options", "DBMS"));
    EXPECT_EQ(ini.value("mysql", "port"), "3306");
    EXPECT_EQ(ini.value("mysql", "savepassword"), "0");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Lang().Restart_the_program_to_apply_the_settings);
    EXPECT_EQ(os::KeyStore().readInteger(userSettingsKey(), "SettingsInAppData"), 0);
}

TEST_F(OptionsDialogTest, OkMovingSettingsWritesConnectionFieldsToTheNewFolder)
{
    appState().setEngine(true);
    TfrmMySQLLogin login;
    login.setFields({"db.local", "3307", "ann", "pw", "shop", false});
    dialog.setLoginDialog(&login);
    dialog.loadState();
    dialog.rbDBFilename->click();
    dialog.edFileName->setText("/new.db");
    dialog.rbSettingsIniAppData->click();
    dialog.bOK->click();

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
    appState().settingsFolder = project.path() + "/missing/";
    dialog.loadState();
    dialog.setResult(-1);
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Error);
    EXPECT_FALSE(os::KeyStore().keyExists(userSettingsKey()));
}

TEST_F(OptionsDialogTest, HeadlessRunAnswersCancelAndWritesNothing)
{
    vcl::setHeadless(true);
    writeSettings("[Options]\nserver=/data/shop.db\n");
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    vcl::setHeadless(false);
    EXPECT_EQ(dialog.edFileName->text(), "/data/shop.db");
    EXPECT_FALSE(settings().hasSection("mysql"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OptionsDialogTest, MySQLHidesTheDatabasePage)
{
    dialog.hideDatabaseLocationPage();
    EXPECT_FALSE(dialog.PageControl1->isTabVisible(dialog.PageControl1->indexOf(dialog.TabDatabaseLoc)));
    EXPECT_TRUE(dialog.PageControl1->isTabVisible(dialog.PageControl1->indexOf(dialog.TabSettings)));
}
