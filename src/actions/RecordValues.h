#pragma once
// The columns and values of one record as the controls of a form hold them:
// the column list and value list of an INSERT, the assignments of an
// UPDATE, and the binary parameters (pictures and files) both need.
#include "sql/Connection.h"

#include <QStringList>

namespace zentra::controls {
class TdbButton;
class TdbDateTimePicker;
}

namespace zentra::forms {
class TAForm;
}

namespace zentra::actions {

struct RecordValues {
    QStringList columns;     // insert: quoted column names
    QStringList values;      // insert: SQL literals, one per column
    QStringList assignments; // update: column "=" literal
    sql::Params params;      // binary values named in the statement
    QString refusal;         // set when a control holds a value that cannot be written
    QString refusalCaption;
};

enum class RecordUse { Insert, Update };

// Reads the controls named in `names` (list order; unknown names and other
// classes are skipped) of the save button's form. A read-only counter gets
// its next number first when inserting.
RecordValues collectRecordValues(controls::TdbButton* saveButton, const QStringList& names, RecordUse use);

// A date-time picker's value as an SQL literal ("NULL" when unchecked), after
// the adjustments its column asks for (a time picker takes the day of its
// calendar control, a DATE column keeps the day, a TIME column the time);
// they change what the picker shows as well.
QString pickerValue(controls::TdbDateTimePicker* picker, forms::TAForm* form);

// The statements themselves, with the engine's identifier quote.
QString insertStatement(const QString& table, const RecordValues& values);
QString updateStatement(const QString& table, const RecordValues& values, int id);

} // namespace zentra::actions
