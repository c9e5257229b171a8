#pragma once
// The MySQL connection dialog: server, port, user, password, a database picked
// from the server's list (or created when the server has none), then connect.
// On success the connection is open on the chosen database and the fields are
// saved to settings.ini.
//
// It is a form of the component model, so scripts reach it and its controls
// by name (frmMySQLLogin.edServer) like a project form.
#include "app/uSaveSettings.h"
#include "platform/vcl/Form.h"

#include <functional>
#include <memory>

namespace vcl {
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TPanel;
} // namespace vcl

namespace zentra {

struct MySQLServerParams {
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database;  // empty: connect to the server only
};

// What the dialog needs of the host's MySQL connection. Each failing call puts
// the server's or the client library's words into `error`.
class MySQLLoginConnection {
public:
    virtual ~MySQLLoginConnection() = default;
    // Closes any open session, then connects with `params`.
    virtual bool open(const MySQLServerParams& params, QString& error) = 0;
    virtual bool isOpen() const = 0;
    virtual bool databaseNames(QStringList& names, QString& error) = 0;
    virtual bool execute(const QString& sql, QString& error) = 0;
    // Makes `name` the current database of the open session.
    virtual bool useDatabase(const QString& name, QString& error) = 0;
    virtual void close() = 0;
};

// The host's MySQL connection (sql::db().mysql()) as the dialog uses it.
std::unique_ptr<MySQLLoginConnection> hostMySQLLoginConnection();

// "CREATE DATABASE `name` DEFAULT CHARACTER SET utf8;" with any backquote of
// the name doubled, so the name can never end the identifier early.
QString createDatabaseStatement(const QString& name);

class TfrmMySQLLogin : public vcl::TForm {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TfrmMySQLLogin(vcl::TComponent* owner = nullptr);

    // The connection to work on; by default the host's MySQL connection.
    void setConnection(MySQLLoginConnection* connection) { connection_ = connection ? connection : hostConnection_.get(); }

    ConnectionFields fields() const;
    void setFields(const ConnectionFields& fields);
    // ReadConnectionSettings into the dialog's fields (sets the engine too).
    void readSettings();

    // Shows the dialog modally; true when it closed with OK. Headless: no
    // dialog; connects with the saved fields when the password is saved, else cancels.
    bool Connect();
    // The focus goes to the first empty field when the dialog shows.
    void SetVisible(bool visible) override;

    // Asks for a database name (caption, prompt, initial text); headless and
    // Cancel give the initial text. Replaceable for tests.
    std::function<QString(const QString&, const QString&, const QString&)> inputBox;

    vcl::TPanel* Panel1;
    vcl::TEdit* edServer;
    vcl::TEdit* edPort;
    vcl::TEdit* edUser;
    vcl::TEdit* edPassword;
    vcl::TComboBox* cbDatabase;
    vcl::TButton* bConnect;
    vcl::TButton* bCancel;
    vcl::TCheckBox* chbSavePassword;

private:
    bool openServer(const QString& database);
    bool fillDatabaseList();
    void dropDown();
    void connectClicked();
    void cancelClicked();
    bool connectHeadless();
    void showError(const QString& text);
    void finish(vcl::TModalResult result);

    std::unique_ptr<MySQLLoginConnection> hostConnection_;
    MySQLLoginConnection* connection_ = nullptr;
};

} // namespace zentra
