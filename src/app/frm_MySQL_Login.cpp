/*
 * Builds the MySQL login dialog in code and runs the login through a MySQLLoginConnection. By
 * default that is the host's adapter over the shared MySQL connection, which turns each SqlError
 * into false plus an error text. Connect shows the dialog modally, or without a screen logs in
 * from the saved fields alone. Connecting opens the server without a database, refreshes the
 * database list, optionally creates a database, then switches to the chosen one and writes the
 * settings. The database combo also refreshes its list from the server whenever it drops down.
 */
#include "app/frm_MySQL_Login.h"

#include "app/DialogControls.h"
#include "app/uSaveSettings.h"

#include "platform/vcl/Dialogs.h"
#include "sql/Database.h"
#include "sql/SqlError.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panels.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

#include <algorithm>
#include <iterator>

namespace zentra {

namespace {

// System databases that the list never offers.
const char* const kHiddenDatabases[] = {"information_schema", "mysql", "performance_schema"};

QString askWithInputDialog(QWidget* owner, const QString& caption, const QString& prompt, const QString& initial)
{
    // Without a screen the initial text is the answer, as if it had been confirmed.
    if (vcl::isHeadless())
        return initial;
    bool ok = false;
    const QString text = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, initial, &ok);
    // Cancelling also returns the initial text, so the caller always gets a name; cancelling the
    // create prompt gives "orrery".
    return ok ? text : initial;
}

QString quotedName(const QString& name)
{
    QString quoted = name;
    // Backticks inside are doubled, so a`b becomes `a``b`, one identifier for MySQL.
    quoted.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

class HostMySQLLoginConnection : public MySQLLoginConnection {
public:
    explicit HostMySQLLoginConnection(sql::MySqlConnection& connection) : connection_(connection) {}

    bool open(const MySQLServerParams& params, QString& error) override
    {
        // openServer checks that the port is within 0..65535 before calling this, so the unsigned
        // cast keeps the value.
        sql::MySqlSettings settings{params.host, static_cast<unsigned>(params.port), params.user, params.password,
                                    params.database};
        // The saved timeouts are filled into the settings before connecting.
        ReadMySqlTimeouts(settings);
        connection_.setSettings(settings);
        return attempt(error, [&] { connection_.connect(); });
    }
    bool isOpen() const override { return connection_.connected(); }
    bool databaseNames(QStringList& names, QString& error) override
    {
        return attempt(error, [&] { names = connection_.listDatabases(); });
    }
    bool execute(const QString& sqlText, QString& error) override
    {
        return attempt(error, [&] { connection_.execute(sqlText); });
    }
    bool useDatabase(const QString& name, QString& error) override
    {
        // A failed USE leaves the stored settings unchanged.
        if (!attempt(error, [&] { connection_.execute(QStringLiteral("USE ") + quotedName(name)); }))
            return false;
        // A later reconnect comes back to the same database.
        sql::MySqlSettings settings = connection_.settings();
        settings.database = name;
        connection_.setSettings(settings);
        return true;
    }
    void close() override { connection_.disconnect(); }

private:
    template <class F>
    static bool attempt(QString& error, F&& action)
    {
        try {
            action();
            return true;
        } catch (const sql::SqlError& e) {
            error = e.message();
            return false;
        }
    }

    sql::MySqlConnection& connection_;
};

} // namespace

std::unique_ptr<MySQLLoginConnection> hostMySQLLoginConnection()
{
    // The adapter works on the connection sql::db().mysql() returns, so the dialog's login is the
    // connection the rest of the program uses.
    return std::make_unique<HostMySQLLoginConnection>(sql::db().mysql());
}

QString createDatabaseStatement(const QString& name)
{
    return QStringLiteral("CREATE DATABASE ") + quotedName(name) + QStringLiteral(" DEFAULT CHARACTER SET utf8;");
}

const vcl::ClassInfo& TfrmMySQLLogin::staticClassInfo()
{
    // Connect is registered for scripts, so a script can run the login itself.
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TfrmMySQLLogin>("TfrmMySQLLogin", &vcl::TForm::staticClassInfo())
            .method("Connect", "function Connect: Boolean",
                    [](TfrmMySQLLogin& f, QVariantList&) { return QVariant(f.Connect()); })
            .build();
    return info;
}

TfrmMySQLLogin::TfrmMySQLLogin(vcl::TComponent* owner) : vcl::TForm(owner)
{
    staticClassInfo();
    SetName(QStringLiteral("frmMySQLLogin"));
    SetCaption(QStringLiteral("Connect"));
    SetBorderStyle(vcl::bsSingle);
    SetBorderIcons(vcl::setOf({vcl::biSystemMenu}));
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(361);
    SetClientHeight(288);
    // The login steps go through connection_ and inputBox rather than calling the adapter and
    // QInputDialog directly; hostConnection_ owns the default adapter.
    hostConnection_ = hostMySQLLoginConnection();
    connection_ = hostConnection_.get();
    inputBox = [this](const QString& caption, const QString& prompt, const QString& initial) {
        return askWithInputDialog(Widget(), caption, prompt, initial);
    };

    Panel1 = placeControl<vcl::TPanel>(this, this, "Panel1", {8, 8, 345, 272});
    Panel1->SetBevelOuter(vcl::bvRaised);
    Panel1->SetCaption(QString());
    const char* const captions[] = {"Server (host)", "Port", "User", "Password", "Database"};
    // Label rows are 36 px apart from y 20, each 4 px below its field's top: the User label sits
    // at 92 beside edUser at 88.
    for (int row = 0; row < 5; ++row) {
        auto* label = new vcl::TLabel(this);
        label->SetParent(Panel1);
        label->SetBounds(16, 20 + row * 36, 110, 20);
        label->SetCaption(QString::fromLatin1(captions[row]));
    }
    edServer = placeControl<vcl::TEdit>(this, Panel1, "edServer", {130, 16, 196, 24});
    edPort = placeControl<vcl::TEdit>(this, Panel1, "edPort", {130, 52, 80, 24});
    edPort->SetNumbersOnly(true);
    // 3306 is MySQL's default port; readSettings may replace it later.
    edPort->SetText(QStringLiteral("3306"));
    edUser = placeControl<vcl::TEdit>(this, Panel1, "edUser", {130, 88, 196, 24});
    edPassword = placeControl<vcl::TEdit>(this, Panel1, "edPassword", {130, 124, 196, 24});
    edPassword->SetPasswordChar(QStringLiteral("*"));
    cbDatabase = placeControl<vcl::TComboBox>(this, Panel1, "cbDatabase", {130, 160, 196, 24});
    bConnect = placeControl<vcl::TButton>(this, Panel1, "bConnect", {150, 228, 86, 28});
    bConnect->SetCaption(QStringLiteral("Connect"));
    bConnect->SetDefault(true);
    bCancel = placeControl<vcl::TButton>(this, Panel1, "bCancel", {242, 228, 86, 28});
    bCancel->SetCaption(QStringLiteral("Cancel"));
    bCancel->SetCancel(true);
    chbSavePassword = placeControl<vcl::TCheckBox>(this, Panel1, "chbSavePassword", {16, 196, 130, 20});
    chbSavePassword->SetCaption(QStringLiteral("Save password"));
    chbSavePassword->SetAlignment(vcl::taLeftJustify);
    // Tab order follows the list: fields top to bottom, then the two buttons, then the checkbox
    // last even though it sits above the buttons.
    int order = 0;
    for (vcl::TWinControl* control : std::initializer_list<vcl::TWinControl*>{
             edServer, edPort, edUser, edPassword, cbDatabase, bConnect, bCancel, chbSavePassword})
        control->SetTabOrder(order++);

    // The list is fetched from the server before it drops down; a script's
    // own OnDropDown still runs after that.
    cbDatabase->Combo()->onDropDown = [this, ownReaction = cbDatabase->Combo()->onDropDown] {
        dropDown();
        ownReaction();
    };
    bConnect->OnClick = [this](vcl::TComponent*) { connectClicked(); };
    bCancel->OnClick = [this](vcl::TComponent*) { cancelClicked(); };
}

ConnectionFields TfrmMySQLLogin::fields() const
{
    return {edServer->Text(), edPort->Text(), edUser->Text(), edPassword->Text(), cbDatabase->Text(),
            chbSavePassword->Checked()};
}

void TfrmMySQLLogin::setFields(const ConnectionFields& fields)
{
    edServer->SetText(fields.server);
    edPort->SetText(fields.port);
    edUser->SetText(fields.user);
    edPassword->SetText(fields.password);
    cbDatabase->SetText(fields.database);
    chbSavePassword->SetChecked(fields.savePassword);
}

void TfrmMySQLLogin::readSettings()
{
    // The current texts are passed in, so whatever ReadConnectionSettings leaves untouched keeps
    // its control default, such as port 3306.
    ConnectionFields current = fields();
    ReadConnectionSettings(current);
    setFields(current);
}

void TfrmMySQLLogin::showError(const QString& text)
{
    vcl::messageBox(Widget(), text, QCoreApplication::applicationName(), vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
}

bool TfrmMySQLLogin::openServer(const QString& database)
{
    bool isNumber = false;
    const int port = edPort->Text().toInt(&isNumber);
    // Example: "70000", or an empty port, fails here before any connection is attempted.
    if (!isNumber || port < 0 || port > 65535) {
        showError(QStringLiteral("'%1' is not a valid port number.").arg(edPort->Text()));
        return false;
    }
    QString error;
    if (!connection_->open({edServer->Text(), port, edUser->Text(), edPassword->Text(), database}, error)) {
        showError(error);
        return false;
    }
    // Success is answered by the connection's own state after a successful open.
    return connection_->isOpen();
}

bool TfrmMySQLLogin::fillDatabaseList()
{
    QStringList names;
    QString error;
    if (!connection_->databaseNames(names, error)) {
        showError(error);
        return false;
    }
    // Only the first case-insensitive match of each system name is removed.
    for (const char* hidden : kHiddenDatabases) {
        const auto found = std::find_if(names.begin(), names.end(), [hidden](const QString& name) {
            return name.compare(QLatin1String(hidden), Qt::CaseInsensitive) == 0;
        });
        if (found != names.end())
            names.erase(found);
    }
    // The typed name stays while the list under it is replaced.
    QComboBox* combo = cbDatabase->Combo();
    const QString typed = combo->currentText();
    combo->clear();
    combo->addItems(names);
    // Clearing the index and then setting the edit text keeps a typed name that is not in the
    // list: "shop" stays "shop" on a server without it.
    combo->setCurrentIndex(-1);
    combo->setEditText(typed);
    return true;
}

void TfrmMySQLLogin::dropDown()
{
    if (openServer(QString()))
        fillDatabaseList();
}

void TfrmMySQLLogin::connectClicked()
{
    // The server is always opened without a database first, so the list can be read even when the
    // typed database does not exist.
    if (!openServer(QString()) || !fillDatabaseList())
        return;
    QComboBox* combo = cbDatabase->Combo();
    // Creating a database is offered only for an empty list, and only on a Yes answer.
    if (combo->count() == 0
        && vcl::messageBox(Widget(), QStringLiteral("On the server has not yet created a database. Create it now?"),
                           QStringLiteral("Error"), vcl::MsgButtons::YesNo) == vcl::MsgResult::Yes) {
        const QString name = inputBox(QStringLiteral("Create database"), QStringLiteral("Enter name of database"),
                                      QStringLiteral("orrery"));
        QString error;
        if (!connection_->execute(createDatabaseStatement(name), error)) {
            showError(error);
            return;
        }
        if (!fillDatabaseList())
            return;
        // The new name is selected if the refreshed list has it exactly. Otherwise the edit text
        // is cleared, which leads to the "Please select a database" message below.
        const int index = combo->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(index);
        if (index < 0)
            combo->setEditText(QString());
    }
    const QString chosen = combo->currentText();
    // The chosen name must match a list entry exactly, case included: "Shop" is not found when the
    // server lists "shop".
    if (combo->findText(chosen, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        if (!chosen.isEmpty()) {
            vcl::showMessage(QStringLiteral("Database ") + chosen + QStringLiteral(" not found."));
        } else {
            vcl::showMessage(QStringLiteral("Please select a database."));
            if (!vcl::isHeadless())
                combo->QComboBox::showPopup();
        }
        return;
    }
    QString error;
    if (!connection_->useDatabase(chosen, error)) {
        showError(error);
        return;
    }
    // The settings are written only after USE succeeded, so a failed login never overwrites the
    // saved ones.
    finish(vcl::mrOk);
    WriteConnectionSettings(fields(), Widget());
}

void TfrmMySQLLogin::cancelClicked()
{
    // Cancel closes the server connection opened for the list, leaving MySQL unconnected.
    connection_->close();
    finish(vcl::mrCancel);
}

void TfrmMySQLLogin::finish(vcl::TModalResult result)
{
    SetModalResult(result);
    // A modelessly shown dialog is closed here; a modal one ends through its modal result.
    if (!Modal())
        Close();
}

void TfrmMySQLLogin::SetVisible(bool visible)
{
    // Focus moves only when the form goes from hidden to shown, not on a repeated
    // SetVisible(true).
    const bool showing = visible && !Visible();
    vcl::TForm::SetVisible(visible);
    if (!showing)
        return;
    // Focus goes to the first empty field in the order server, port, user, password, then the
    // database combo; with all of them filled it stays where it is.
    for (vcl::TEdit* field : {edServer, edPort, edUser, edPassword})
        if (field->Text().isEmpty()) {
            field->SetFocus();
            return;
        }
    if (cbDatabase->Text().isEmpty())
        cbDatabase->SetFocus();
}

bool TfrmMySQLLogin::connectHeadless()
{
    const ConnectionFields saved = fields();
    // The fields here are those readSettings loaded, since nobody can type them without a screen.
    if (!saved.savePassword) {
        vcl::showMessage(QStringLiteral("The MySQL password is not saved, so a start without a screen cannot log in."));
        return false;
    }
    if (saved.database.isEmpty()) {
        vcl::showMessage(QStringLiteral("Please select a database."));
        return false;
    }
    // The saved database goes straight into the open. No list is fetched and no USE is issued, and
    // the settings are not written again.
    return openServer(saved.database);
}

bool TfrmMySQLLogin::Connect()
{
    if (vcl::isHeadless())
        return connectHeadless();
    // Only an OK result counts; closing the dialog any other way answers false.
    return ShowModal() == vcl::mrOk;
}

} // namespace zentra
