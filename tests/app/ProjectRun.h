#pragma once
// Runs the zentra executable on a project folder made for a test, the way a
// user would, and captures what it printed.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct RunResult {
    int exitCode = -1;
    QString out;
    QString err;
};

class TestProject {
public:
    TestProject();
    bool valid() const { return dir_.isValid(); }
    QString path() const { return dir_.path() + QLatin1Char('/'); }
    // The user's configuration folder (XDG_CONFIG_HOME) of the runs.
    QString configPath() const { return config_.path(); }
    void write(const QString& relativePath, const QByteArray& content) const;
    // Copies the project files under `folder` into this one; a database and
    // settings left there by an earlier run stay behind.
    void copyFrom(const QString& folder) const;
    // Writes Script/<probeName> and names it in the main script's uses line
    // right after `afterUnit` (quoted, as the line has it); false when the
    // script does not name that unit.
    bool addProbeUnit(const QByteArray& afterUnit, const QString& probeName, const QByteArray& probeText) const;
    bool exists(const QString& relativePath) const;
    // Runs "zentra [args...] --project DIR" with a private config folder.
    RunResult run(const QStringList& args, const QMap<QString, QString>& env = {}) const;

private:
    QTemporaryDir dir_;
    QTemporaryDir config_;
};

// A forms.xml with a host form and nothing else.
QByteArray minimalForms(const QString& hostAttributes = {});

// Copies the project folder `source` (with its subfolders) into `p`;
// "{OUTPUT}" in its files becomes `output`, the file its script writes.
void copyProjectFolder(const TestProject& p, const QString& source, const QString& output);
// The lines of a file without empty lines; trimmed: also without the blanks around them.
QStringList outputLines(const QString& path);
QStringList trimmedOutputLines(const QString& path);
