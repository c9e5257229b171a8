#pragma once
// Every operation on settings.ini (in appState().settingsFolder): grid column
// widths, the database location, the host menu switches, the database engine
// and the MySQL connection fields; and the saved MySQL password, which is kept
// scrambled in the user's secret store, never in settings.ini.
// The file is read afresh by each operation; an absent or unreadable file reads
// as if every key were absent.
#include <QPointer>
#include <QString>
#include <vector>

class QAction;
class QWidget;

namespace sql {
struct MySqlSettings;
}

namespace zentra {

QString settingsFilePath();

// What the grid layout operations need of a grid; the grid control implements it.
class GridLayoutTarget {
public:
    virtual ~GridLayoutTarget() = default;
    virtual QString layoutFormName() const = 0;
    virtual QString layoutGridName() const = 0;
    virtual int layoutColumnCount() const = 0;
    virtual void appendTextColumns(int count) = 0;
    virtual int layoutColumnWidth(int column) const = 0;
    virtual void setLayoutColumnWidth(int column, int width) = 0;
    // The grid has been loaded at least once in this run (dbIfUsed).
    virtual bool layoutUsed() const = 0;
};

// More columns than this in [Grids] is taken as a damaged file.
constexpr int kMaxSavedGridColumns = 1024;

// Gives each grid (all grids of all forms, in form and component order) the
// saved number of plain text columns and the saved widths.
void LoadGridLayout(const std::vector<GridLayoutTarget*>& grids);
// Saves column count and widths of the grids used in this run. When the file
// cannot be written, says so in a box and saves nothing; returns false.
bool SaveGridLayout(const std::vector<GridLayoutTarget*>& grids);

// The host's menu commands that [Options] can hide; null ones are skipped.
struct HostMenuItems {
    QPointer<QAction> options;   // VisibleOptions: the "Options" menu
    QPointer<QAction> report;    // VisibleReport: "Report designer"
    QPointer<QAction> settings;  // VisibleDBLocation: "Settings"
};
// The host registers its menu once; ReadOptions applies the switches to it.
void SetHostMenuItems(const HostMenuItems& items);

// [Options] server (empty when absent); applies the menu switches present.
QString ReadOptions();

// [Map] TileServer (a "{z}/{x}/{y}" address template) and Geocoder (the
// address of a geocoding service of the Nominatim kind): the services every
// map of the project uses; absent keys keep the built-in ones.
void ReadMapSettings();

// The options dialog's choice of database file.
struct DatabaseLocationChoice {
    bool appFolder = false;     // rbAppFolder checked
    bool databaseFile = false;  // rbDBFilename checked
    QString fileName;           // edFileName
};
// Removes or sets [Options] server, then tells that a restart is needed.
// When the file cannot be written, shows why and returns false.
bool WriteDatabaseLocation(const DatabaseLocationChoice& choice, QWidget* owner);

// The fields of the MySQL connection dialog.
struct ConnectionFields {
    QString server;
    QString port = QStringLiteral("3306");
    QString user;
    QString password;
    QString database;
    bool savePassword = false;
};
// Sets the engine (IsMySQL, QuoteChar) from [Options] DBMS; for MySQL fills
// `fields` from [mysql], with the saved password when savepassword is on.
void ReadConnectionSettings(ConnectionFields& fields);
// [mysql] connecttimeout, readtimeout, writetimeout: seconds the MySQL
// connection waits for the server; absent or not a positive number keeps the default.
void ReadMySqlTimeouts(sql::MySqlSettings& settings);
// Writes [Options] DBMS=mysql (MySQL only) and [mysql]; stores the password
// when savePassword. Shows why and returns false when the file cannot be written.
bool WriteConnectionSettings(const ConnectionFields& fields, QWidget* owner = nullptr);

// The key of the password scrambling: per-user value ScrambleKey beside the
// password, else a built-in text of 25 characters.
QString scrambleKey();
// Adds (scramble) or subtracts (unscramble) the key's code units, position j
// (from 1) taking key[j mod length], modulo 65536.
QString scrambleText(const QString& text, const QString& key);
QString unscrambleText(const QString& text, const QString& key);

enum class PasswordMode { Read, Store };
// Store: scrambles `text` and saves it; Read: the saved password unscrambled
// (`text` unused, empty when none is saved). Returns the resulting text.
QString ScramblePassword(const QString& text, PasswordMode mode);

} // namespace zentra
