// The host's start-up sequence: message texts, settings location, forms,
// engine choice, database connection and schema, script, table catalogue.
#include "app/frm_MainZentra.h"
#include "app/frm_MySQL_Login.h"
#include "app/frm_Options.h"
#include "app/SettingsLocation.h"
#include "app/uSaveSettings.h"
#include "app/state/AppState.h"
#include "app/state/ProjectFiles.h"
#include "lang/uLang.h"
#include "platform/map/MapView.h"
#include "platform/vcl/Dialogs.h"
#include "sql/Database.h"
#include "sql/MySqlPrivileges.h"
#include "sql/SchemaBuilder.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"

#include <QApplication>
#include <QFileInfo>

namespace zentra {

namespace {

// Separates a message's heading from its detail in the boxes below.
const QChar CR(13);

// Executes the statements of a new database one by one; the first failure is
// shown and the rest are skipped.
void createSqliteTables(sql::Connection& connection)
{
    // The statements come from the project's tables.ini; an empty list executes nothing.
    const QStringList statements = sql::CreateTableStatements(projectFile(QStringLiteral("tables.ini")));
    for (const QString& statement : statements) {
        try {
            connection.execute(statement);
        } catch (const sql::SqlError& e) {
            vcl::showMessage(QStringLiteral("Exception raised with message: ") + e.message());
            return;
        }
    }
}

// The SQLite branch.
InitOutcome openSqliteDatabase(TfrmMainZentra* host)
{
    AppState& state = appState();
    // The project's sqlite.db is the default; a location saved in the options replaces it only
    // when that file exists.
    state.databaseFile = projectFile(QStringLiteral("sqlite.db"));

    const QString location = ReadOptions();
    if (!location.isEmpty()) {
        if (QFileInfo::exists(location)) {
            state.databaseFile = location;
        } else {
            vcl::messageBox(host->Widget(), Lang().The_database_file_is_not_found + CR + location, Lang().Error,
                            vcl::MsgButtons::Ok, vcl::MsgIcon::Information);
            // The options dialog is shown so the user can correct the location. Start-up ends here
            // without opening a database, running the script or loading the table catalogue.
            host->frmOptionsZentra->Show();
            return InitOutcome::EndedEarly;
        }
    }
    sql::SqliteConnection& connection = sql::db().sqlite();
    connection.setDatabase(state.databaseFile);
    // The busy cursor is restored before the error box and set again after it, so the box does not
    // show a busy cursor. The restore after the try then pairs with whichever set is active.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    try {
        connection.open();
    } catch (const sql::SqlError& e) {
        QApplication::restoreOverrideCursor();
        vcl::messageBox(host->Widget(), QStringLiteral("Exception raised with message") + e.message(), QStringLiteral("Orrery"));
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    QApplication::restoreOverrideCursor();

    // A failed open leaves the connection closed; start-up goes on, and the script still runs.
    if (connection.connected()) {
        try {
            // foreign_keys makes SQLite enforce foreign keys on this connection. busy_timeout
            // makes a statement wait up to 3000 ms for a lock held elsewhere instead of failing at
            // once.
            connection.execute(QStringLiteral("PRAGMA foreign_keys=ON;"));
            connection.execute(QStringLiteral("PRAGMA busy_timeout=3000;"));
        } catch (const sql::SqlError& e) {
            vcl::messageBox(host->Widget(), QStringLiteral("Exception raised with message") + e.message(), QStringLiteral("Orrery"));
        }
    }

    // The script runs before the tables are created, so in a new database its main block runs
    // against an empty file.
    if (state.scriptEnabled && !host->RunScript())
        return InitOutcome::Fatal;

    // Every start creates the tables the database lacks (a first start that
    // ended early leaves an empty file); existing tables are left as they are.
    createSqliteTables(connection);

    // databaseReady goes true before the probe query and back to false if the query fails. Counter
    // reads in HostFormServices and the dictionary fill in Init check it.
    state.databaseReady = true;
    try {
        connection.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = \"table\""));
    } catch (const sql::SqlError& e) {
        state.databaseReady = false;
        vcl::messageBox(host->Widget(), QStringLiteral("Exception raised with message: ") + CR + e.message(), QStringLiteral("Error"),
                        vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
    }
    return InitOutcome::Completed;
}

// The MySQL branch.
InitOutcome openMySqlDatabase(TfrmMainZentra* host)
{
    AppState& state = appState();
    // The database location page serves only the SQLite file, so the MySQL branch hides it.
    host->frmOptionsZentra->hideDatabaseLocationPage();
    // With the connect dialog disabled nothing connects here; only the script runs, and
    // databaseReady stays as it was.
    if (state.disableConnectDialog)
        return state.scriptEnabled && !host->RunScript() ? InitOutcome::Fatal : InitOutcome::Completed;
    bool connected = false;
    try {
        // Any exception from the dialog counts as not connected.
        connected = host->frmMySQLLogin->Connect();
    } catch (const std::exception&) {
    }
    // Without a screen nobody can log in later: say so instead of going on unconnected.
    if (!connected && vcl::isHeadless()) {
        vcl::showMessage(QStringLiteral("Can't connect to MySQL server"));
        return InitOutcome::EndedEarly;
    }
    if (state.scriptEnabled && !host->RunScript())
        return InitOutcome::Fatal;
    // The connection is checked again rather than trusting `connected`, since Connect is also
    // callable from the script that just ran.
    if (sql::db().mysql().connected()) {
        state.databaseReady = true;
        const std::optional<QSet<QString>> privileges = sql::CheckMySQLPrivileges();
        // When the privileges cannot be read the tables are created anyway; otherwise they are
        // created only with the CREATE privilege.
        if (!privileges || privileges->contains(QStringLiteral("CREATE")))
            sql::CreateMySQLTables();
    }
    return InitOutcome::Completed;
}

} // namespace

InitOutcome TfrmMainZentra::Init()
{
    AppState& state = appState();

    // Russian texts also translate the host menu and the options dialog; other locales keep the
    // built-in English captions.
    const bool russian = IsRussianLocale();
    FillLangTexts(russian);
    if (russian) {
        translateMenu();
        frmOptionsZentra->applyLanguage(true);
    }

    // The project folder is set first, so it stays the settings folder when the per-user folder
    // cannot be made.
    state.settingsFolder = state.projectFolder;
    ApplySettingsLocation(Widget());
    ReadMapSettings();
    map::installWebMapDisplay();

    // Forms come before the grid layout and the picture pack, both of which apply to the loaded
    // forms. A Fatal here skips the database entirely.
    if (!loadForms())
        return InitOutcome::Fatal;

    loadGridLayout();
    loadPicturePack();

    // Login settings are read before the MySQL branch can show the dialog.
    frmMySQLLogin->readSettings();

    const InitOutcome database = state.isMySQL ? openMySqlDatabase(this) : openSqliteDatabase(this);
    // EndedEarly and Fatal go straight to the caller: no table catalogue, dictionaries or Start
    // action.
    if (database != InitOutcome::Completed)
        return database;

    sql::LoadTableCatalogue(projectFile(QStringLiteral("tables.ini")));

    if (state.databaseReady)
        FillDictionaries(QString());

    // The Start action is set last, only with a script enabled, after the database and
    // dictionaries are in place.
    if (state.scriptEnabled)
        SetdbAction(QStringLiteral("Start"));
    return InitOutcome::Completed;
}

} // namespace zentra
