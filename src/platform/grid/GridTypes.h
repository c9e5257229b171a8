#pragma once
// Enumerations and small value types shared by the grid's model, columns and view.
#include <QColor>
#include <QFlags>
#include <QString>
#include <cstdint>

namespace grid {

enum class ColumnKind {
    Text,
    Number,
    Date,
    Time,
    DateTime,
    List,      // lookup list: each cell holds an item number, shown as the item's text
    CheckBox,  // boolean
    Picture,   // one image per cell, owned by the grid
    RowNumber, // shows the row index + 1; holds nothing
    Tree,      // text with the tree's indent and expand buttons
};

inline bool isDateKind(ColumnKind kind)
{
    return kind == ColumnKind::Date || kind == ColumnKind::Time || kind == ColumnKind::DateTime;
}

inline bool isTextKind(ColumnKind kind)
{
    return kind == ColumnKind::Text || kind == ColumnKind::Tree;
}

enum class SortType { Text, Numeric, Date };
enum class SortDirection { None, Ascending, Descending };

enum class FooterFormula { None, Average, Count, Distinct, Maximum, Minimum, Sum };
// Float: the footer mask is a number mask applied to the value; Text: the
// value is shown as the column shows its cells.
enum class FooterMaskKind { Text, Float };

// Grid options, saved and restored as one set.
enum GridOption : unsigned {
    goInput = 1u << 0,           // the input line under the header
    goSecondClickEdit = 1u << 1, // a click on the selected cell starts editing
    goFooter = 1u << 2,          // the footer row under the rows
    goSelectFullRow = 1u << 3,   // the whole row shows as selected
    goMultiSelect = 1u << 4,     // several rows may be selected (Ctrl, Shift)
    goGridLines = 1u << 5,       // thin lines between cells
    goEditing = 1u << 6,         // in-place editing is allowed at all
    goRowMoving = 1u << 7,       // the user may drag a row to another place
    goHeader = 1u << 8,          // the column header is shown
};
Q_DECLARE_FLAGS(GridOptions, GridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridOptions)

enum ColumnOption : unsigned {
    coEditing = 1u << 0,  // editable in place
    coCanInput = 1u << 1, // takes a value on the input line
    coCanSort = 1u << 2,  // a header click sorts by it
};
Q_DECLARE_FLAGS(ColumnOptions, ColumnOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ColumnOptions)

// Which lines separate the cells (drawn only while goGridLines is on).
enum class GridLines { Both, Horizontal, Vertical };

// How the column captions are drawn: the platform's own header, or one of
// the fixed looks a project may ask for.
enum class HeaderStyle { Native, FlatBorders, Office2007, Office2010, OldStyle, Outlook, Vista };
// How the cells of the sorted column stand out: not at all, a shade darker,
// clearly darker, or white.
enum class SortedShade { None, Light, Darker, White };

// How the grid looks beyond its columns. Invalid colours and heights of 0
// keep the look the platform gives.
struct GridLook {
    QColor gridLines;
    GridLines lines = GridLines::Both;
    QColor selection;
    QColor inactiveSelection;
    QColor highlightedText;
    bool boldSelection = false;
    bool hideSelection = false;   // no selection shown while the grid has no focus
    bool blendedSelection = false; // the selection lets the cell colour show through
    int headerHeight = 0;
    int footerHeight = 0;
    int inputHeight = 0;
    HeaderStyle headerStyle = HeaderStyle::Native;
    SortedShade sortedShade = SortedShade::None;
    bool scrollBarsAsNeeded = true; // false: both scroll bars always shown
    bool wheelScrolls = true;
    bool hideFocus = false;            // no focus frame on the current cell
    bool indicateSelectedCell = false; // the current cell framed inside a selected row
    bool hintMarks = false;            // a corner mark on cells that carry a hint
    bool raisedLines = false;          // grid lines drawn light above and left, dark below and right
    bool dontFillCells = false;        // cells show no background colour of their own
    bool highlightSlideCells = false;  // in slides, each value sits in a framed box
};

// What Home and End do: go to the first or last row, or to the first or
// last column of the current row (Ctrl+Home and Ctrl+End always go to the
// first and last row).
enum class HomeEnd { TopBottom, LeftRight };
// Where Enter moves the current cell once an edit is accepted, or when no
// editor is open.
enum class MoveDirection { None, Up, Down, Left, Right };

// How the grid answers the keys that could edit it or leave it.
struct KeyBehaviour {
    bool readOnly = false;  // neither cells nor the input line can be edited
    bool wantTabs = false;  // Tab moves between cells instead of to the next control
    bool tabLeaves = true;  // with wantTabs: Tab past the last cell (Shift+Tab before the first) leaves the grid
    HomeEnd homeEnd = HomeEnd::TopBottom;
    MoveDirection enterMoves = MoveDirection::Down;
};

// One item of a list column: the text shown and the record id it stands for.
struct ListItem {
    QString text;
    int64_t id = -1;
};

// Days since 1899-12-30, the fraction being the time of day: the date-time
// representation the number and date formatting of the runtime works with.
using DateTimeValue = double;

} // namespace grid
