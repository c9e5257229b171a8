#pragma once
// The --check mode: the project starts headless and every problem it meets is
// collected, so that the program can print them one a line at the end. The
// message boxes are answered with their default button, as headless. Every
// box the runtime shows itself is a problem, and so are error and warning
// boxes the script shows; the script's other boxes (information, questions)
// are part of the project working and not reported.
#include <QStringList>

namespace zentra {

class CheckReport {
public:
    // Starts collecting; replaces the way message boxes are answered.
    void begin();
    void add(const QString& problem);
    // Printed after the problems; warnings alone do not fail the check.
    void addWarning(const QString& warning);
    const QStringList& problems() const { return problems_; }
    const QStringList& warnings() const { return warnings_; }
    // Prints every problem, then every warning ("Warning: ..."), on standard
    // output, one a line; returns the exit code.
    int finish() const;

private:
    QStringList problems_;
    QStringList warnings_;
};

// A problem as one line: line breaks of a message become " / ".
QString oneLine(const QString& text);

} // namespace zentra
