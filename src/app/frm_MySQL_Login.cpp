#include "app/frm_MySQL_Login.h"

#include "app/uSaveSettings.h"

#include "platform/vcl/Dialogs.h"
#include "sql/Database.h"
#include "sql/SqlError.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace zentra {

namespace {

// System databases that the list never offers.
const char* const kHiddenDatabases[] = {"information_schema", "mysql", "performance_schema"};

template <class T, class... Args>
T* named(const char* name, Args&&... args)
{
    T* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString askWithInputDialog(QWidget* owner, const QString& caption, const QString& prompt, const QString& initial)
{
    if (vcl::isHeadless())
        return initial;
    bool ok = false;
    const QString text = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? text : initial;
}

QString quotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

class HostMySQLLoginConnection : public MySQLLoginConnection {
public:
    explicit HostMySQLLoginConnection(sql::MySqlConnection& connection) : connection_(connection) {}

    bool open(const MySQLServerParams& params, QString& error) override
    {
        sql::MySqlSettings settings{params.host, static_cast<unsigned>(params.port), params.user, params.password,
                                    params.database};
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
    return std::make_unique<HostMySQLLoginConnection>(sql::db().mysql());
}

QString createDatabaseStatement(const QString& name)
{
    return QStringLiteral("CREATE DATABASE ") + quotedName(name) + QStringLiteral(" DEFAULT CHARACTER SET utf8;");
}

void DropDownComboBox::showPopup()
{
    emit aboutToDropDown();
    QComboBox::showPopup();
}

TfrmMySQLLogin::TfrmMySQLLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMySQLLogin"));
    setWindowTitle(QStringLiteral("Connect"));
    setFixedSize(361, 288);
    hostConnection_ = hostMySQLLoginConnection();
    connection_ = hostConnection_.get();
    inputBox = [this](const QString& caption, const QString& prompt, const QString& initial) {
        return askWithInputDialog(this, caption, prompt, initial);
    };

    Panel1 = named<QFrame>("Panel1", this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    edServer = named<QLineEdit>("edServer");
    edPort = named<QLineEdit>("edPort");
    edPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edPort));
    edPort->setText(QStringLiteral("3306"));
    edUser = named<QLineEdit>("edUser");
    edPassword = named<QLineEdit>("edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    cbDatabase = named<DropDownComboBox>("cbDatabase");
    cbDatabase->setEditable(true);
    cbDatabase->setInsertPolicy(QComboBox::NoInsert);
    bConnect = named<QPushButton>("bConnect", QStringLiteral("Connect"));
    bConnect->setDefault(true);
    bCancel = named<QPushButton>("bCancel", QStringLiteral("Cancel"));
    chbSavePassword = named<QCheckBox>("chbSavePassword", QStringLiteral("Save password"));
    chbSavePassword->setLayoutDirection(Qt::RightToLeft);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server (host)"), edServer);
    form->addRow(QStringLiteral("Port"), edPort);
    form->addRow(QStringLiteral("User"), edUser);
    form->addRow(QStringLiteral("Password"), edPassword);
    form->addRow(QStringLiteral("Database"), cbDatabase);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chbSavePassword);
    buttons->addStretch();
    buttons->addWidget(bConnect);
    buttons->addWidget(bCancel);
    auto* panel = new QVBoxLayout(Panel1);
    panel->addLayout(form);
    panel->addStretch();
    panel->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);

    QWidget::setTabOrder(edServer, edPort);
    QWidget::setTabOrder(edPort, edUser);
    QWidget::setTabOrder(edUser, edPassword);
    QWidget::setTabOrder(edPassword, cbDatabase);
    QWidget::setTabOrder(cbDatabase, bConnect);
    QWidget::setTabOrder(bConnect, bCancel);
    QWidget::setTabOrder(bCancel, chbSavePassword);

    connect(cbDatabase, &DropDownComboBox::aboutToDropDown, this, &TfrmMySQLLogin::dropDown);
    connect(bConnect, &QPushButton::clicked, this, &TfrmMySQLLogin::connectClicked);
    connect(bCancel, &QPushButton::clicked, this, &TfrmMySQLLogin::cancelClicked);
}

ConnectionFields TfrmMySQLLogin::fields() const
{
    return {edServer->text(), edPort->text(), edUser->text(), edPassword->text(), cbDatabase->currentText(),
            chbSavePassword->isChecked()};
}

void TfrmMySQLLogin::setFields(const ConnectionFields& fields)
{
    edServer->setText(fields.server);
    edPort->setText(fields.port);
    edUser->setText(fields.user);
    edPassword->setText(fields.password);
    cbDatabase->setEditText(fields.database);
    chbSavePassword->setChecked(fields.savePassword);
}

void TfrmMySQLLogin::readSettings()
{
    ConnectionFields current = fields();
    ReadConnectionSettings(current);
    setFields(current);
}

void TfrmMySQLLogin::showError(const QString& text)
{
    vcl::messageBox(this, text, QCoreApplication::applicationName(), vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
}

bool TfrmMySQLLogin::openServer(const QString& database)
{
    bool isNumber = false;
    const int port = edPort->text().toInt(&isNumber);
    if (!isNumber || port < 0 || port > 65535) {
        showError(QStringLiteral("'%1' is not a valid port number.").arg(edPort->text()));
        return false;
    }
    QString error;
    if (!connection_->open({edServer->text(), port, edUser->text(), edPassword->text(), database}, error)) {
        showError(error);
        return false;
    }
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
    for (const char* hidden : kHiddenDatabases) {
        const auto found = std::find_if(names.begin(), names.end(), [hidden](const QString& name) {
            return name.compare(QLatin1String(hidden), Qt::CaseInsensitive) == 0;
        });
        if (found != names.end())
            names.erase(found);
    }
    // The typed name stays while the list under it is replaced.
    const QString typed = cbDatabase->currentText();
    cbDatabase->clear();
    cbDatabase->addItems(names);
    cbDatabase->setCurrentIndex(-1);
    cbDatabase->setEditText(typed);
    return true;
}

void TfrmMySQLLogin::dropDown()
{
    if (openServer(QString()))
        fillDatabaseList();
}

void TfrmMySQLLogin::connectClicked()
{
    if (!openServer(QString()) || !fillDatabaseList())
        return;
    if (cbDatabase->count() == 0
        && vcl::messageBox(this, QStringLiteral("On the server has not yet created a database. Create it now?"),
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
        const int index = cbDatabase->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        cbDatabase->setCurrentIndex(index);
        if (index < 0)
            cbDatabase->setEditText(QString());
    }
    const QString chosen = cbDatabase->currentText();
    if (cbDatabase->findText(chosen, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        if (!chosen.isEmpty()) {
            vcl::showMessage(QStringLiteral("Database ") + chosen + QStringLiteral(" not found."));
        } else {
            vcl::showMessage(QStringLiteral("Please select a database."));
            if (!vcl::isHeadless())
                cbDatabase->QComboBox::showPopup();
        }
        return;
    }
    QString error;
    if (!connection_->useDatabase(chosen, error)) {
        showError(error);
        return;
    }
    accept();
    WriteConnectionSettings(fields(), this);
}

void TfrmMySQLLogin::cancelClicked()
{
    connection_->close();
    reject();
}

void TfrmMySQLLogin::keyPressEvent(QKeyEvent* event)
{
    // Esc is the Cancel button, which also disconnects; the window's close
    // button only closes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        bCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmMySQLLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QString texts[] = {edServer->text(), edPort->text(), edUser->text(), edPassword->text(),
                             cbDatabase->currentText()};
    QWidget* const widgets[] = {edServer, edPort, edUser, edPassword, cbDatabase};
    for (size_t i = 0; i < std::size(texts); ++i)
        if (texts[i].isEmpty()) {
            widgets[i]->setFocus();
            break;
        }
}

bool TfrmMySQLLogin::connectHeadless()
{
    const ConnectionFields saved = fields();
    if (!saved.savePassword) {
        vcl::showMessage(QStringLiteral("The MySQL password is not saved, so a start without a screen cannot log in."));
        return false;
    }
    if (saved.database.isEmpty()) {
        vcl::showMessage(QStringLiteral("Please select a database."));
        return false;
    }
    return openServer(saved.database);
}

bool TfrmMySQLLogin::Connect()
{
    if (vcl::isHeadless())
        return connectHeadless();
    return exec() == QDialog::Accepted;
}

} // namespace zentra
