#pragma once
// The editors of each column kind, shared by in-place editing and the
// input line: a line edit for texts and numbers, date and time editors,
// a drop-down list for list columns.
#include "platform/grid/GridColumn.h"

#include <QVariant>

class QWidget;

namespace grid {

// nullptr for kinds that are not edited through an editor (check boxes,
// pictures, row numbers).
QWidget* createCellEditor(const GridColumn& column, QWidget* parent);
// Loads a value as cellText() writes it (empty for an empty cell), or a
// date or time as the column shows it (the input line keeps that form).
void setEditorValue(QWidget* editor, const GridColumn& column, const QString& storedText);
// The text the user entered: a list column gives the item number, a date or
// time column the value as the column shows it, other kinds the typed text.
QString editorText(QWidget* editor, const GridColumn& column);
// The date or time value of a date, time or date-time editor, else an invalid QVariant.
QVariant editorDateTime(QWidget* editor, const GridColumn& column);

} // namespace grid
