#pragma once
// Patterns with which the database itself formats date and time columns
// (SQLite strftime, MySQL DATE_FORMAT), chosen from the name of a date
// format such as "dd/mm/yyyy", with the program's date and time separators.
#include <QString>

namespace sql {

// `formatName` is compared lowercased; an unknown name gives the pattern for
// the column type: month/day/year for "DATE", hours:minutes:seconds for
// "TIME", empty for other types.
QString SQLiteDatePattern(const QString& formatName, const QString& columnType);
QString MySQLDatePattern(const QString& formatName, const QString& columnType);

} // namespace sql
