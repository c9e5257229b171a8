#pragma once
// The query grid and the tree grid: a data grid in a control, with the
// settings the form file gives it, the record id of each row in a hidden
// last column, and the events a project script may bind.
#include "controls/DbMembers.h"
#include "platform/vcl/EventAdapters.h"
#include "platform/vcl/WinControl.h"

namespace grid {
class DataGrid;
}

namespace zentra::controls {

// Events of a cell (column, row) and of a column or row.
using TCellEvent = std::function<void(vcl::TComponent* Sender, int ACol, int ARow)>;
using TColumnEvent = std::function<void(vcl::TComponent* Sender, int ACol)>;

class TdbStringGridEx : public vcl::TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbStringGridEx(vcl::TComponent* owner);

    grid::DataGrid* Grid() const;
    ZENTRA_TEXT_MEMBER(dbGeneralTable)
    ZENTRA_TEXT_MEMBER(dbListFields)
    ZENTRA_TEXT_MEMBER(dbListFieldsNames)
    ZENTRA_TEXT_MEMBER(dbListFooters)
    ZENTRA_TEXT_MEMBER(dbFilter)
    ZENTRA_TEXT_MEMBER(dbCustomOrderBy)
    ZENTRA_TEXT_MEMBER(dbSortField)
    ZENTRA_TEXT_MEMBER(dbListControls)
    ZENTRA_TEXT_MEMBER(dbParentTable)
    ZENTRA_VALUE_MEMBER(int, dbParentTableId, -1)
    ZENTRA_VALUE_MEMBER(int, dbLimit, 0)
    ZENTRA_VALUE_MEMBER(int, dbOffSet, 0)
    ZENTRA_TEXT_MEMBER(dbSQL)
    ZENTRA_TEXT_MEMBER(dbGetSqlStatement)
    ZENTRA_VALUE_MEMBER(bool, dbIfUsed, false)
    ZENTRA_TEXT_MEMBER(dbIncremSearch)
    ZENTRA_TEXT_MEMBER(Caption)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_VALUE_MEMBER(bool, dbAutoExecute, false)
    ZENTRA_VALUE_MEMBER(bool, dbSortAsc, true)
    ZENTRA_VALUE_MEMBER(bool, AutoScroll, false)
    ZENTRA_VALUE_MEMBER(bool, EnableVisualStyles, true)
    ZENTRA_VALUE_MEMBER(bool, HideScrollBar, true)
    ZENTRA_VALUE_MEMBER(bool, KeepUserSort, false)
    ZENTRA_VALUE_MEMBER(bool, MouseWheelEnabled, true)
    ZENTRA_VALUE_MEMBER(bool, ReadOnly, false)
    ZENTRA_VALUE_MEMBER(bool, TabLeaveControl, true)
    ZENTRA_VALUE_MEMBER(bool, WantReturns, false)
    ZENTRA_VALUE_MEMBER(bool, WantTabs, false)
    ZENTRA_VALUE_MEMBER(bool, AllowCreate, false)
    ZENTRA_VALUE_MEMBER(bool, AllowCreateEmpty, false)
    ZENTRA_VALUE_MEMBER(bool, AllowEdit, false)
    ZENTRA_VALUE_MEMBER(bool, AllowDelete, false)
    ZENTRA_VALUE_MEMBER(bool, SecondClickEdit, true)
    ZENTRA_VALUE_MEMBER(int, FixedCols, 0)
    ZENTRA_VALUE_MEMBER(int, FooterSize, 18)
    ZENTRA_VALUE_MEMBER(int, HeaderSize, 18)
    ZENTRA_VALUE_MEMBER(int, InputSize, 16)
    ZENTRA_VALUE_MEMBER(vcl::TColor, GridLinesColor, vcl::clBtnFace)
    ZENTRA_VALUE_MEMBER(vcl::TColor, HighlightedTextColor, vcl::clWindowText)
    ZENTRA_VALUE_MEMBER(vcl::TColor, InactiveSelectionColor, vcl::clBtnFace)
    ZENTRA_VALUE_MEMBER(vcl::TColor, SelectionColor, vcl::clHighlight)
    ZENTRA_VALUE_MEMBER(int, GridLinesStyle, 2)
    ZENTRA_VALUE_MEMBER(int, GridStyle, 0)
    ZENTRA_VALUE_MEMBER(int, HeaderStyle, 0)
    ZENTRA_VALUE_MEMBER(int, HomeEndBehaviour, 0)
    ZENTRA_VALUE_MEMBER(int, SelectionMoveDirection, 2)
    ZENTRA_VALUE_MEMBER(int, SortedStyle, 0)
    ZENTRA_TEXT_MEMBER(dbOnAfterSort)
    ZENTRA_TEXT_MEMBER(dbOnCellClick)
    ZENTRA_TEXT_MEMBER(dbOnCellDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnChange)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnColumnResize)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_TEXT_MEMBER(dbOnFooterClick)
    ZENTRA_TEXT_MEMBER(dbOnHeaderClick)
    ZENTRA_TEXT_MEMBER(dbOnHeaderDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)
    ZENTRA_TEXT_MEMBER(dbOnLoadProgress)
    ZENTRA_MOUSE_EVENT_MEMBERS
    ZENTRA_TEXT_MEMBER(dbOnApplyEditText)
    ZENTRA_TEXT_MEMBER(dbOnBeforeEdit)
    ZENTRA_TEXT_MEMBER(dbOnEditAccept)
    ZENTRA_TEXT_MEMBER(dbOnInputAccept)
    ZENTRA_TEXT_MEMBER(dbOnInputSelectCell)
    ZENTRA_TEXT_MEMBER(dbOnAfterRowMove)
    ZENTRA_TEXT_MEMBER(dbOnRowMove)
    ZENTRA_TEXT_MEMBER(dbOnResize)
    ZENTRA_TEXT_MEMBER(dbOnSortColumn)
public:
    // The form file's option sets, bit i for the i-th name of their types.
    vcl::TSet Options() const { return m_options; }
    void SetOptions(vcl::TSet options);
    vcl::TSet AppearanceOptions() const { return m_appearanceOptions; }
    void SetAppearanceOptions(vcl::TSet options) { m_appearanceOptions = options; }
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);

    // The record id of the selected row (its hidden last column), -1 when none.
    int dbItemID() const;
    // Selects the first row of that record id; -1 clears the selection, an
    // id no row carries leaves it as it is.
    void SetdbItemID(int id);
    // "NULL" when no row is selected, else the record id.
    QString sqlValue() const;
    // The record id in the key column of a row, -1 when it holds none.
    int dbIndexToID(int row) const;
    // The parts of dbGeneralTable before and after its first "."; both empty without one.
    QString dbGetFKTable() const;
    QString dbGetFKName() const;

    // Builds the SELECT from the grid's settings and the criteria controls
    // named in dbListControls, runs it and loads the rows; the SQL text is
    // kept in dbGetSqlStatement. Does nothing without dbGeneralTable or
    // dbListFields. Errors are offered to the script's "OnSQLException",
    // then shown; the grid then stays empty.
    void dbExecute();
    // Runs dbSQL and shows whatever it returns; gives back the SQL text run
    // (callers that keep it store it in dbGetSqlStatement).
    QString dbSQLExecute();
    // Removes all rows and columns.
    void dbClear();
    // Removes all rows and captions the columns from dbListFieldsNames.
    void dbFillColumnsName();
    // Frees the pictures of every picture cell.
    void FreeGraphicCells();

    // Raised at the end of every load (the host runs dbOnChange).
    vcl::TNotifyEvent OnChange;

    TCellEvent OnCellClick;
    TCellEvent OnCellDoubleClick;
    TColumnEvent OnHeaderClick;
    TColumnEvent OnHeaderDoubleClick;
    TColumnEvent OnFooterClick;
    TColumnEvent OnColumnResize;
    TColumnEvent OnAfterSort;

private:
    QWidget* formWidget() const;

    vcl::TSet m_options = 0;
    vcl::TSet m_appearanceOptions = 0;
};

class TdbTreeView : public TdbStringGridEx {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbTreeView(vcl::TComponent* owner);

    ZENTRA_TEXT_MEMBER(dbForeignKey)
    ZENTRA_TEXT_MEMBER(dbFieldParentID)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(Form)
    ZENTRA_VALUE_MEMBER(bool, ExpandLock, false)
    ZENTRA_VALUE_MEMBER(bool, FirstEmptyItem, false)
    ZENTRA_VALUE_MEMBER(bool, ShowLines, true)
    ZENTRA_TEXT_MEMBER(dbOnExpand)
public:
    // The column part of dbForeignKey ("table.column").
    QString dbForeignKeyShort() const;
    void ExpandAll();

    TColumnEvent OnExpand; // the row expanded
};

} // namespace zentra::controls

namespace vcl {

template <>
struct EventAdapter<zentra::controls::TCellEvent> {
    static constexpr const char* typeName = "TCellNotifyEvent";
    static constexpr const char* parameters = "Sender: TObject; ACol, ARow: Integer";
    static zentra::controls::TCellEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, int col, int row) {
            QVariantList args{col, row};
            h(sender, args);
        };
    }
};

template <>
struct EventAdapter<zentra::controls::TColumnEvent> {
    static constexpr const char* typeName = "TColumnNotifyEvent";
    static constexpr const char* parameters = "Sender: TObject; ACol: Integer";
    static zentra::controls::TColumnEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, int col) {
            QVariantList args{col};
            h(sender, args);
        };
    }
};

} // namespace vcl
