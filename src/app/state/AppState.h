#pragma once
// Process-wide start-up state. Set by the start-up sequence and fixed after
// it, except where noted; read by every layer above the platform.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QWidget;

namespace zentra {

// What the runtime asks of the loaded project script: call a procedure or
// function by name. A name with no routine behind it does nothing and gives
// an invalid (null) QVariant. Objects travel as QVariant holding a QObject*.
class ScriptCalls {
public:
    virtual ~ScriptCalls() = default;
    virtual bool hasRoutine(const QString& name) const = 0;
    // `args` receives the values the routine assigned to its var parameters.
    virtual QVariant callFunction(const QString& name, QVariantList& args) = 0;
    // Whether the last callFunction() ended in a script error; an event
    // handler then skips the rest of its work.
    virtual bool lastCallFailed() const { return false; }
    // Runs the finalization sections of the script's units as the program ends.
    virtual void finalizeUnits() {}
};

struct AppState {
    QString projectFolder;       // with trailing '/'
    QString settingsFolder;      // with trailing '/'
    QString databaseFile;
    bool isMySQL = false;
    QChar quoteChar = QLatin1Char('"');
    bool databaseReady = false;
    bool scriptEnabled = false;
    bool disableConnectDialog = false;
    bool debugRun = false;       // first command-line argument was "/debug"
    QString executableName;      // file name of the running executable, keys the per-user store
    QStringList scriptArguments; // the user's arguments after the runtime's own: ParamStr(1)...
    QWidget* hostForm = nullptr; // owner of the start-up message boxes
    ScriptCalls* script = nullptr; // the loaded project script, or none

    // Sets the engine and the identifier quote that goes with it.
    void setEngine(bool mysql)
    {
        isMySQL = mysql;
        quoteChar = mysql ? QLatin1Char('`') : QLatin1Char('"');
    }
};

AppState& appState();

} // namespace zentra
