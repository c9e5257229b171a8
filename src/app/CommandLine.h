#pragma once
// The command line: "/debug" as first argument marks a designer test run;
// --project DIR, --headless, --check, --script-timeout SECONDS, --dump-forms,
// --api[=json], --help, --version; the rest belongs to the project script.
#include <QString>
#include <QStringList>

namespace zentra {

struct CommandLine {
    bool debugRun = false;
    bool headless = false;
    bool check = false;
    bool help = false;
    bool version = false;
    QString projectDir;   // empty: chosen by projectFolderFor()
    bool dumpForms = false;
    int scriptTimeout = 60;   // --check: seconds a script may run without a break
    QString api;          // "markdown" or "json" when the script reference is asked for
    QString error;        // a bad argument, said in words
    // Arguments that are not the runtime's own, and all after "--": the
    // project script's command line.
    QStringList scriptArguments;

    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};

// The project folder: the --project argument; else the executable's folder when
// it holds forms.xml; else the current folder. Absolute, with a trailing '/'.
QString projectFolderFor(const CommandLine& cl, const QString& executableDir);

} // namespace zentra
