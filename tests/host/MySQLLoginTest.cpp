/*
 * Tests the MySQL login dialog against FakeServer, an in-memory MySQLLoginConnection that records
 * every request. HostFixture records the message boxes and their answers. SetUp switches the
 * engine to MySQL, points the dialog at the fake and fills the fields with the password the fake
 * accepts. It also sets the modal result to -1, so each test can see whether a click closed the
 * dialog. The tests click buttons or send keys. They then check the parameters the fake was opened
 * with, the SQL it ran, its current database, the recorded boxes and the settings file.
 */
#include "HostFixture.h"
#include "app/frm_MySQL_Login.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace zentra;

namespace {

// A server with a list of databases; records what the dialog asks of it.
struct FakeServer : MySQLLoginConnection {
    // The parameters are recorded before the password check, so failed attempts appear in opened
    // too. A wrong password gives an access-denied error and leaves the fake disconnected.
    bool open(const MySQLServerParams& params, QString& error) override
    {
        opened.push_back(params);
        if (params.password != password) {
            error = "Access denied for user";
            connected = false;
            return false;
        }
        connected = true;
        return true;
    }
    bool isOpen() const override { return connected; }
    // The list is returned as given. Hiding the system databases is left to the dialog.
    bool databaseNames(QStringList& names, QString&) override
    {
        names = databases;
        return true;
    }
    // Any statement adds createdName to the list, so the following useDatabase on that name
    // succeeds.
    bool execute(const QString& sql, QString&) override
    {
        executed << sql;
        databases << createdName;
        return true;
    }
    // An unknown name fails with an error, but the connection stays open.
    bool useDatabase(const QString& name, QString& error) override
    {
        if (!databases.contains(name)) {
            error = "Unknown database";
            return false;
        }
        current = name;
        return true;
    }
    void close() override { connected = false; }

    // This matches the password that SetUp fills in, so the default fields log in.
    QString password = "pw";
    QStringList databases;
    QString createdName = "orrery";
    std::vector<MySQLServerParams> opened;
    QStringList executed;
    QString current;
    bool connected = false;
};

class MySQLLoginTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        appState().setEngine(true);
        // The server is declared before the dialog, so the dialog is destroyed first and never
        // holds a pointer to a destroyed fake.
        dialog.setConnection(&server);
        // The fields are host, port, user, password, database and save-password flag. The database
        // is left empty.
        dialog.setFields({"db.local", "3307", "ann", "pw", "", false});
        dialog.SetModalResult(-1);
    }
    FakeServer server;
    TfrmMySQLLogin dialog;
};

} // namespace

TEST_F(MySQLLoginTest, StartsWithPort3306AndMaskedPassword)
{
    // A newly made dialog is used here, so the fields SetUp filled in do not affect the defaults
    // being checked.
    TfrmMySQLLogin fresh;
    EXPECT_EQ(fresh.edPort->Text(), "3306");
    EXPECT_EQ(fresh.edPassword->LineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(fresh.Caption(), "Connect");
    EXPECT_TRUE(fresh.bConnect->Default());
}

TEST_F(MySQLLoginTest, FilledFieldsConnectAtOnceAndAreSaved)
{
    server.databases = {"information_schema", "shop", "MySQL", "mysql", "performance_schema"};
    dialog.cbDatabase->SetText("shop");
    dialog.chbSavePassword->SetChecked(true);
    dialog.bConnect->Click();
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
    EXPECT_EQ(server.current, "shop");
    ASSERT_FALSE(server.opened.empty());
    EXPECT_EQ(server.opened[0].host, "db.local");
    EXPECT_EQ(server.opened[0].port, 3307);
    // The server is opened without a database. The choice is made afterwards through useDatabase.
    EXPECT_TRUE(server.opened[0].database.isEmpty());
    // Only the first case-insensitive match of each system database goes.
    QStringList offered;
    for (int i = 0; i < dialog.cbDatabase->Combo()->count(); ++i)
        offered << dialog.cbDatabase->Combo()->itemText(i);
    // From information_schema, shop, MySQL, mysql and performance_schema, the two schemas and
    // MySQL are dropped. The second "mysql" stays.
    EXPECT_EQ(offered, (QStringList{"shop", "mysql"}));

    const rtl::IniFile ini = settings();
    EXPECT_EQ(ini.value("Options", "DBMS"), "mysql");
    EXPECT_EQ(ini.value("mysql", "database"), "shop");
    // The save-password box was checked, so the password can be read back from the store.
    EXPECT_EQ(ScramblePassword(QString(), PasswordMode::Read), "pw");
}

TEST_F(MySQLLoginTest, ServerWithOnlySystemDatabasesOffersToCreateOne)
{
    server.databases = {"information_schema", "mysql", "performance_schema"};
    // The backquote in the name must be doubled in the CREATE statement, giving `new``db`.
    server.createdName = "new`db";
    QString asked;
    // The input prompt is replaced, so no window opens. The lambda records caption, prompt and
    // initial text joined by bars.
    dialog.inputBox = [&](const QString& caption, const QString& prompt, const QString& initial) {
        asked = caption + "|" + prompt + "|" + initial;
        return QStringLiteral("new`db");
    };
    // The database field is empty and only system databases exist. The Yes/No box is answered with
    // its default, because answer is unset, and the creation path follows.
    dialog.bConnect->Click();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, "On the server has not yet created a database. Create it now?");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].buttons, vcl::MsgButtons::YesNo);
    EXPECT_EQ(asked, "Create database|Enter name of database|orrery");
    EXPECT_EQ(server.executed, QStringList{"CREATE DATABASE `new``db` DEFAULT CHARACTER SET utf8;"});
    EXPECT_EQ(server.current, "new`db");
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
}

TEST_F(MySQLLoginTest, DecliningToCreateAsksToSelect)
{
    // Answering No skips creation. A further box then asks for a database and the dialog stays
    // open.
    answer = vcl::MsgResult::No;
    dialog.bConnect->Click();
    EXPECT_TRUE(server.executed.isEmpty());
    EXPECT_EQ(boxes.back().text, "Please select a database.");
    EXPECT_EQ(dialog.ModalResult(), -1);
}

TEST_F(MySQLLoginTest, UnknownDatabaseLeavesTheDialogOpenAndConnected)
{
    server.databases = {"shop"};
    dialog.cbDatabase->SetText("shops");
    dialog.bConnect->Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Database shops not found.");
    EXPECT_EQ(dialog.ModalResult(), -1);
    EXPECT_TRUE(server.connected);
    // No settings file is written when the database switch fails.
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(MySQLLoginTest, FailuresAreShownAndTheDialogStays)
{
    server.databases = {"shop"};
    dialog.edPassword->SetText("wrong");
    dialog.bConnect->Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Access denied for user");
    EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Error);

    boxes.clear();
    server.opened.clear();
    // Port 99999 is refused before any open attempt, and the box names the bad value.
    dialog.edPort->SetText("99999");
    dialog.bConnect->Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("99999"));
    EXPECT_TRUE(server.opened.empty());
    EXPECT_EQ(dialog.ModalResult(), -1);
}

TEST_F(MySQLLoginTest, CancelDisconnects)
{
    server.databases = {"shop"};
    dialog.cbDatabase->Combo()->showPopup(); // the drop-down connects and fetches the list
    EXPECT_TRUE(server.connected);
    EXPECT_EQ(dialog.cbDatabase->Combo()->count(), 1);
    dialog.cbDatabase->Combo()->hidePopup();
    // Cancel closes the connection that the drop-down opened and ends the dialog with mrCancel.
    dialog.bCancel->Click();
    EXPECT_FALSE(server.connected);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrCancel);
}

TEST_F(MySQLLoginTest, EscCancelsWithDisconnectButTheCloseButtonOnlyCloses)
{
    server.databases = {"shop"};
    dialog.cbDatabase->Combo()->showPopup();
    dialog.cbDatabase->Combo()->hidePopup();
    dialog.Show();
    // Closing the window hides it but keeps the connection. Esc in a field both disconnects and
    // hides.
    dialog.Close();
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(server.connected);

    dialog.Show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.edServer->LineEdit(), &esc);
    EXPECT_FALSE(server.connected);
    EXPECT_FALSE(dialog.Visible());
}

TEST_F(MySQLLoginTest, HeadlessConnectsWithSavedFieldsOnlyWhenThePasswordIsSaved)
{
    // In headless mode Connect runs without showing the dialog. It opens the server only when the
    // save-password flag is set, and then uses all the saved fields, including the database.
    vcl::setHeadless(true);
    dialog.setFields({"db.local", "3307", "ann", "pw", "shop", false});
    EXPECT_FALSE(dialog.Connect());
    EXPECT_TRUE(server.opened.empty());

    dialog.setFields({"db.local", "3307", "ann", "pw", "shop", true});
    EXPECT_TRUE(dialog.Connect());
    // Headless mode is global, so it is turned off before the ASSERT that could end the test
    // early.
    vcl::setHeadless(false);
    ASSERT_EQ(server.opened.size(), 1u);
    EXPECT_EQ(server.opened[0].database, "shop");
    EXPECT_EQ(server.opened[0].password, "pw");
}

TEST_F(MySQLLoginTest, ShowingFocusesTheFirstEmptyField)
{
    dialog.setFields({"db.local", "3307", "", "", "", false});
    dialog.Show();
    // Events are processed after showing and again after activation, so focus settles on the first
    // empty field, here the user name.
    QApplication::processEvents();
    dialog.Widget()->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(dialog.Widget()->focusWidget(), dialog.edUser->LineEdit());
    dialog.Hide();
}
