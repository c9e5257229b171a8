#include "app/uSaveSettings.h"

#include "app/SettingsLocation.h"
#include "app/state/AppState.h"
#include "lang/LangText.h"
#include "lang/uLang.h"
#include "platform/map/Geocoder.h"
#include "platform/map/MapDisplay.h"
#include "platform/os/KeyStore.h"
#include "platform/os/SecretStore.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/Dialogs.h"
#include "sql/MySqlConnection.h"

#include <QAction>
#include <QFile>
#include <limits>

namespace zentra {

namespace {

const char* const kGrids = "Grids";
const char* const kOptions = "Options";
const char* const kMySQL = "mysql";
const QString kPasswordValue = QStringLiteral("fordata");
const QString kScrambleKeyValue = QStringLiteral("ScrambleKey");
// Used when the user has set no ScrambleKey of their own.
const QString kDefaultScrambleKey = QStringLiteral("Zq7#Lp2Vx9!Rz4Kd8Tm3Wn6Hc");

HostMenuItems& hostMenu()
{
    static HostMenuItems items;
    return items;
}

std::string utf8(const QString& s) { return s.toStdString(); }

rtl::IniFile readSettings()
{
    rtl::IniFile ini;
    ini.load(std::string(QFile::encodeName(settingsFilePath()).constData()));
    return ini;
}

bool writeSettings(const rtl::IniFile& ini)
{
    return ini.save(std::string(QFile::encodeName(settingsFilePath()).constData()));
}

void reportUnwritable(QWidget* owner, const QString& caption)
{
    vcl::messageBox(owner, QStringLiteral("Settings file error\rUnable to write to ") + settingsFilePath(), caption,
                    vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
}

bool saveOrReport(const rtl::IniFile& ini, QWidget* owner)
{
    if (writeSettings(ini))
        return true;
    reportUnwritable(owner, LangText(Lang().Error, "Error"));
    return false;
}

std::string gridKey(const GridLayoutTarget& grid, const QString& suffix)
{
    return utf8(grid.layoutFormName() + QLatin1Char('.') + grid.layoutGridName() + QLatin1Char('.') + suffix);
}

std::optional<int> readInt(const rtl::IniFile& ini, const char* section, const std::string& key)
{
    if (!ini.hasKey(section, key))
        return std::nullopt;
    const auto value = rtl::parseInteger(ini.readString(section, key));
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

void applyVisibility(const rtl::IniFile& ini, const char* key, QAction* item)
{
    if (item && ini.hasKey(kOptions, key))
        item->setVisible(ini.readBool(kOptions, key, true));
}

QString shiftText(const QString& text, const QString& key, int sign)
{
    QString out = text;
    const qsizetype length = key.size();
    for (qsizetype j = 1; j <= out.size(); ++j) {
        const char16_t shift = key[j % length].unicode();
        const char16_t c = out[j - 1].unicode();
        out[j - 1] = QChar(static_cast<char16_t>(sign > 0 ? c + shift : c - shift));
    }
    return out;
}

} // namespace

QString settingsFilePath()
{
    return appState().settingsFolder + QStringLiteral("settings.ini");
}

void LoadGridLayout(const std::vector<GridLayoutTarget*>& grids)
{
    const rtl::IniFile ini = readSettings();
    for (GridLayoutTarget* grid : grids) {
        const int count = readInt(ini, kGrids, gridKey(*grid, QStringLiteral("ColCount"))).value_or(0);
        if (count > 0 && count <= kMaxSavedGridColumns)
            grid->appendTextColumns(count);
        for (int i = 0; i < grid->layoutColumnCount(); ++i)
            if (const auto width = readInt(ini, kGrids, gridKey(*grid, QString::number(i))))
                grid->setLayoutColumnWidth(i, *width);
    }
}

bool SaveGridLayout(const std::vector<GridLayoutTarget*>& grids)
{
    // Find out whether the file can be written before changing anything in it.
    if (!rtl::canReplaceFile(std::string(QFile::encodeName(settingsFilePath()).constData()))) {
        reportUnwritable(nullptr, QStringLiteral("Error"));
        return false;
    }
    rtl::IniFile ini = readSettings();
    for (const GridLayoutTarget* grid : grids) {
        if (!grid->layoutUsed())
            continue;
        const int count = grid->layoutColumnCount();
        ini.writeInteger(kGrids, gridKey(*grid, QStringLiteral("ColCount")), count);
        for (int i = 0; i < count; ++i)
            ini.writeInteger(kGrids, gridKey(*grid, QString::number(i)), grid->layoutColumnWidth(i));
    }
    if (writeSettings(ini))
        return true;
    reportUnwritable(nullptr, QStringLiteral("Error"));
    return false;
}

void SetHostMenuItems(const HostMenuItems& items)
{
    hostMenu() = items;
}

QString ReadOptions()
{
    const rtl::IniFile ini = readSettings();
    const HostMenuItems& menu = hostMenu();
    applyVisibility(ini, "VisibleOptions", menu.options);
    applyVisibility(ini, "VisibleReport", menu.report);
    applyVisibility(ini, "VisibleDBLocation", menu.settings);
    return QString::fromStdString(ini.readString(kOptions, "server"));
}

void ReadMapSettings()
{
    const rtl::IniFile ini = readSettings();
    map::setDefaultTileUrl(QString::fromStdString(ini.readString("Map", "TileServer")));
    // Satellite, hybrid and terrain tiles (TMapType order).
    const char* const typeKeys[] = {"SatelliteTileServer", "HybridTileServer", "TerrainTileServer"};
    for (int type = 1; type <= 3; ++type)
        map::setTileUrl(type, QString::fromStdString(ini.readString("Map", typeKeys[type - 1])));
    map::setDefaultGeocoderUrl(QString::fromStdString(ini.readString("Map", "Geocoder")));
}

bool WriteDatabaseLocation(const DatabaseLocationChoice& choice, QWidget* owner)
{
    rtl::IniFile ini = readSettings();
    if (choice.appFolder)
        ini.eraseKey(kOptions, "server");
    if (choice.databaseFile && !choice.fileName.isEmpty())
        ini.writeString(kOptions, "server", utf8(choice.fileName));
    if (!saveOrReport(ini, owner))
        return false;
    vcl::messageBox(owner, Lang().Restart_the_program_to_apply_the_settings, Lang().Info, vcl::MsgButtons::Ok,
                    vcl::MsgIcon::Information);
    return true;
}

void ReadConnectionSettings(ConnectionFields& fields)
{
    const rtl::IniFile ini = readSettings();
    appState().setEngine(ini.readString(kOptions, "DBMS", "sqlite") == "mysql");
    if (!appState().isMySQL)
        return;
    fields.server = QString::fromStdString(ini.readString(kMySQL, "host"));
    fields.port = QString::number(ini.readInteger(kMySQL, "port", 3306));
    fields.user = QString::fromStdString(ini.readString(kMySQL, "username"));
    fields.database = QString::fromStdString(ini.readString(kMySQL, "database"));
    fields.savePassword = ini.readBool(kMySQL, "savepassword", false);
    if (fields.savePassword)
        fields.password = ScramblePassword(QString(), PasswordMode::Read);
}

void ReadMySqlTimeouts(sql::MySqlSettings& settings)
{
    const rtl::IniFile ini = readSettings();
    auto seconds = [&](const char* key, unsigned& value) {
        const long long v = ini.readInteger(kMySQL, key, 0);
        if (v > 0 && v <= 24 * 3600)
            value = static_cast<unsigned>(v);
    };
    seconds("connecttimeout", settings.connectTimeout);
    seconds("readtimeout", settings.readTimeout);
    seconds("writetimeout", settings.writeTimeout);
}

bool WriteConnectionSettings(const ConnectionFields& fields, QWidget* owner)
{
    rtl::IniFile ini = readSettings();
    if (appState().isMySQL)
        ini.writeString(kOptions, "DBMS", "mysql");
    bool portIsNumber = false;
    const int port = fields.port.trimmed().toInt(&portIsNumber);
    ini.writeString(kMySQL, "host", utf8(fields.server));
    ini.writeInteger(kMySQL, "port", portIsNumber ? port : 3306);
    ini.writeString(kMySQL, "username", utf8(fields.user));
    ini.writeString(kMySQL, "database", utf8(fields.database));
    ini.writeBool(kMySQL, "savepassword", fields.savePassword);
    const bool saved = saveOrReport(ini, owner);
    if (fields.savePassword)
        ScramblePassword(fields.password, PasswordMode::Store);
    return saved;
}

QString scrambleKey()
{
    const auto key = os::KeyStore().readString(userSettingsKey(), kScrambleKeyValue);
    return key && !key->isEmpty() ? *key : kDefaultScrambleKey;
}

QString scrambleText(const QString& text, const QString& key)
{
    return key.isEmpty() ? text : shiftText(text, key, +1);
}

QString unscrambleText(const QString& text, const QString& key)
{
    return key.isEmpty() ? text : shiftText(text, key, -1);
}

QString ScramblePassword(const QString& text, PasswordMode mode)
{
    os::KeyStore keys;
    os::SecretStore secrets(keys);
    const QString key = scrambleKey();
    if (mode == PasswordMode::Read)
        return unscrambleText(secrets.lookup(userSettingsKey(), kPasswordValue).value_or(QString()), key);
    const QString scrambled = scrambleText(text, key);
    secrets.store(userSettingsKey(), kPasswordValue, scrambled);
    return scrambled;
}

} // namespace zentra
