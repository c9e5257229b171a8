#pragma once
// Grid to spreadsheet: the visible columns of a grid, their captions as the
// first row, written as an .xlsx workbook in the temporary folder and opened
// with the program the desktop associates with it.
#include <QString>

namespace zentra::controls {
class TdbStringGridEx;
}

namespace zentra::actions {

struct XlsxSheet;

// The sheet of the grid's visible columns: numbers as numbers, dates with a
// date format, list and text cells as shown; empty cells stay empty.
XlsxSheet GridSheet(const controls::TdbStringGridEx& grid);

// Writes the grid's sheet and opens it; without a screen (headless) only
// writes it and says where. Returns the file written, or empty when the grid
// has no visible column or the file could not be written (which is reported).
QString GridToExcel(controls::TdbStringGridEx* grid);

} // namespace zentra::actions
