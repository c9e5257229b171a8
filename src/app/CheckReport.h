#pragma once
// The --check mode: every message box shown while the project starts is a
// problem. The boxes are answered with their default button, as headless, and
// collected so that the program can print them one a line at the end.
#include <QStringList>

namespace zentra {

class CheckReport {
public:
    // Starts collecting; replaces the way message boxes are answered.
    void begin();
    void add(const QString& problem);
    const QStringList& problems() const { return problems_; }
    // Prints every problem on standard output, one a line; returns the exit code.
    int finish() const;

private:
    QStringList problems_;
};

// A problem as one line: line breaks of a message become " / ".
QString oneLine(const QString& text);

} // namespace zentra
