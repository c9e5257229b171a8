#pragma once
// The SQL value of what a user typed into a grid cell or the input line,
// by the column's field type: a looked-up record id, 1 or 0 for yes and no,
// numbers with a full stop, dates in the one form every engine reads, quoted
// text, NULL for nothing. A number, date or time that does not read raises
// rtl::EConvertError.
#include <QString>

namespace grid {
class GridColumn;
}

namespace zentra::controls {

QString GridSqlValue(const grid::GridColumn& column, const QString& value);

// Whether the record is still in its table (true when that cannot be told).
bool RecordStillStored(const QString& table, int id);
// What the user is told about a record deleted elsewhere.
QString RecordGoneText();

} // namespace zentra::controls
