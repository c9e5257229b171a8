#pragma once
// The --check mode: the project starts headless and every problem it meets is
// collected, so that the program can print them one a line at the end. The
// message boxes are answered with their default button, as headless. Error
// and warning boxes are problems; so are the runtime's own plain boxes. A
// plain or information box the script shows, and every question, is part of
// the project working and not reported.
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
