#pragma once
// Distributing one record of a query result into the controls of its edit
// form, class by class, and the pieces of that work the picture and file
// controls and the linked lookup lists contribute.
#include <QList>
#include <QString>

namespace sql {
class ResultSet;
}

namespace vcl {
class TComponent;
}

namespace zentra::controls {
class TdbButton;
}

namespace zentra::forms {
class TAForm;
}

namespace zentra::actions {

struct RecordContext {
    int id = -1;
    controls::TdbButton* button = nullptr; // the button that asked for the record
    QString generalTable;                  // the table as the caller named it
    QString g;                             // the button's dbGeneralTable
};

// The result column of `rows` a control bound to `table`.`field` reads: a
// plain column of G, or the joined column "table.field"; -1 when none.
int matchingColumn(const sql::ResultSet& rows, const QString& g, const QString& table, const QString& field);

// Empties the data controls of a form before a record is shown: edits,
// counters and memos cleared, lookups and trees to -1, pickers to now and
// unchecked, calendars to today, maps without markers, pictures and files cleared.
void emptyDataControls(forms::TAForm* target);

// Fills every component of `target` from the current row of `rows`.
void fillControls(forms::TAForm* target, const sql::ResultSet& rows, const RecordContext& record);

// The columns a picture or file control reads (its column and the file name
// companion); empty for other components.
struct FileColumn {
    QString table;
    QString field;
};
QList<FileColumn> fileColumns(vcl::TComponent* component);

} // namespace zentra::actions
