#pragma once
// Turns ":name" parameter markers into the "?" placeholders of MySQL
// prepared statements. Markers inside quoted texts, quoted names and
// comments are left alone.
#include <QString>
#include <QStringList>

namespace sql {

struct PositionalStatement {
    QString text;      // the statement with "?" in place of every marker
    QStringList names; // the marker names, in order of appearance, without ':'
};

PositionalStatement toPositionalParameters(const QString& sqlText);

} // namespace sql
