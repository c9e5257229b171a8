// The connection dialog against the private test MariaDB server, through the
// host's own MySQL connection.
#include "HostFixture.h"
#include "app/frm_MySQL_Login.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "sql/Database.h"
#include "sql/SqlError.h"

#include <QLineEdit>
#include <QUuid>

using namespace zentra;

namespace {

// No fake connection is set, so the dialog works through sql::db().mysql(). The fixture inspects
// that same connection and closes it.
class MySQLLoginServerTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // The test is skipped when no server port is given. HostFixture::SetUp has already run, so
        // TearDown still clears the message interceptor.
        if (qEnvironmentVariableIsEmpty("ZENTRA_TEST_MYSQL_PORT"))
            GTEST_SKIP() << "no test MariaDB server";
        appState().setEngine(true);
        dialog.setFields({qEnvironmentVariable("ZENTRA_TEST_MYSQL_HOST"), qEnvironmentVariable("ZENTRA_TEST_MYSQL_PORT"),
                          qEnvironmentVariable("ZENTRA_TEST_MYSQL_USER"),
                          qEnvironmentVariable("ZENTRA_TEST_MYSQL_PASSWORD"), QString(), false});
        // -1 is not a real modal result, so the tests can tell that the dialog stayed open from an
        // mrOk or mrCancel result.
        dialog.SetModalResult(-1);
    }
    void TearDown() override
    {
        // The created database is dropped with its backquotes doubled inside a quoted identifier.
        // For example, zentra_host`ab12cd34 becomes `zentra_host``ab12cd34`.
        if (!created.isEmpty() && mysql().connected())
            mysql().execute("DROP DATABASE IF EXISTS " + created.replace("`", "``").prepend("`").append("`"));
        // The connection is shared by every test, so it is closed here and the next test starts
        // without one.
        mysql().disconnect();
        HostFixture::TearDown();
    }
    static sql::MySqlConnection& mysql() { return sql::db().mysql(); }
    QStringList offered() const
    {
        QStringList names;
        for (int i = 0; i < dialog.cbDatabase->Combo()->count(); ++i)
            names << dialog.cbDatabase->Combo()->itemText(i);
        return names;
    }

    TfrmMySQLLogin dialog;
    QString created;
};

} // namespace

TEST_F(MySQLLoginServerTest, ListsCreatesAndSwitchesToADatabaseWithAnOddName)
{
    // Opening the drop-down makes the dialog connect and fill the list of databases.
    dialog.cbDatabase->Combo()->showPopup();
    dialog.cbDatabase->Combo()->hidePopup();
    ASSERT_TRUE(mysql().connected());
    for (const char* hidden : {"information_schema", "mysql", "performance_schema"})
        EXPECT_FALSE(offered().contains(hidden, Qt::CaseInsensitive)) << hidden;

    // A backquote in the name stays inside the identifier.
    created = "zentra_host`" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    mysql().execute(createDatabaseStatement(created));
    dialog.cbDatabase->SetText(created);
    dialog.bConnect->Click();
    // If the dialog did not close with OK, the text of the first recorded box explains why.
    ASSERT_EQ(dialog.ModalResult(), vcl::mrOk) << (boxes.empty() ? "" : boxes[0].text.toStdString());
    auto current = mysql().query("SELECT DATABASE()");
    ASSERT_TRUE(current->first());
    EXPECT_EQ(current->asString(0), created);
    EXPECT_EQ(settings().value("mysql", "database"), created.toStdString());
}

TEST_F(MySQLLoginServerTest, UnknownDatabaseAndWrongPasswordKeepTheDialogOpen)
{
    dialog.cbDatabase->SetText("zentra_no_such_database");
    dialog.bConnect->Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Database zentra_no_such_database not found.");
    // A failed database switch does not close the server connection.
    EXPECT_TRUE(mysql().connected());

    boxes.clear();
    dialog.edPassword->SetText("wrong password");
    dialog.bConnect->Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("Access denied")) << boxes[0].text.toStdString();
    // The error text shown must not repeat the password that was typed.
    EXPECT_FALSE(boxes[0].text.contains("wrong password"));
    EXPECT_EQ(dialog.ModalResult(), -1);
}
