#pragma once
// The query grid and the tree grid: a data grid in a control, with the
// settings the form file gives it, the record id of each row in a hidden
// last column, and the events a project script may bind.
#include "controls/DbMembers.h"
#include "platform/vcl/EventAdapters.h"
#include "platform/vcl/WinControl.h"

#include <QSet>

namespace grid {
class DataGrid;
}

namespace vcl {
class TMenuItem;
class TPopupMenu;
} // namespace vcl

// A setting of the grid's look: stored, then shown at once.
#define ZENTRA_LOOK_MEMBER(Type, Name, initial)  \
public:                                          \
    Type Name() const { return m_##Name; }       \
    void Set##Name(Type value)                   \
    {                                            \
        m_##Name = value;                        \
        applyLook();                             \
    }                                            \
                                                 \
private:                                         \
    Type m_##Name = initial;

// A setting of how the grid answers keys: stored, then in force at once.
#define ZENTRA_KEYS_MEMBER(Type, Name, initial)  \
public:                                          \
    Type Name() const { return m_##Name; }       \
    void Set##Name(Type value)                   \
    {                                            \
        m_##Name = value;                        \
        applyKeys();                             \
    }                                            \
                                                 \
private:                                         \
    Type m_##Name = initial;

namespace zentra::controls {

// Events of a cell (column, row) and of a column or row.
using TCellEvent = std::function<void(vcl::TComponent* Sender, int ACol, int ARow)>;
using TColumnEvent = std::function<void(vcl::TComponent* Sender, int ACol)>;
// Editing and row-moving events; the script may refuse through Accept or change Value.
// A cell about to be edited: the same shape as a cell about to be selected,
// so the script refuses it through the one var flag (and one event adapter).
using TBeforeEditEvent = vcl::TSelectCellEvent;
using TApplyEditTextEvent = std::function<void(vcl::TComponent* Sender, int ACol, int ARow, QString& Value)>;
using TEditAcceptEvent =
    std::function<void(vcl::TComponent* Sender, int ACol, int ARow, const QString& Value, bool& Accept)>;
// These three share their shapes (and so their script adapters) with the
// close-query, before-edit and cell events.
using TInputAcceptEvent = std::function<void(vcl::TComponent* Sender, bool& Accept)>;
using TRowMoveEvent = std::function<void(vcl::TComponent* Sender, int FromPos, int ToPos, bool& Accept)>;
using TAfterRowMoveEvent = std::function<void(vcl::TComponent* Sender, int FromPos, int ToPos)>;
using TSortColumnEvent = std::function<void(vcl::TComponent* Sender, int ACol, bool Ascending)>;

class GridFindDialog;
struct GridReloadState;
class TNxColumns;
class TNxScrollBar;

class TdbStringGridEx : public vcl::TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbStringGridEx(vcl::TComponent* owner);
    ~TdbStringGridEx() override;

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
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_VALUE_MEMBER(bool, dbAutoExecute, false)
    ZENTRA_VALUE_MEMBER(bool, dbSortAsc, true)
    ZENTRA_LOOK_MEMBER(bool, EnableVisualStyles, true)
    ZENTRA_LOOK_MEMBER(bool, HideScrollBar, true)
    ZENTRA_VALUE_MEMBER(bool, KeepUserSort, false)
    ZENTRA_LOOK_MEMBER(bool, MouseWheelEnabled, true)
    ZENTRA_KEYS_MEMBER(bool, ReadOnly, false)
    ZENTRA_KEYS_MEMBER(bool, TabLeaveControl, true)
    ZENTRA_VALUE_MEMBER(bool, WantReturns, false)
    ZENTRA_KEYS_MEMBER(bool, WantTabs, false)
    ZENTRA_VALUE_MEMBER(bool, AllowCreateEmpty, false)
    ZENTRA_VALUE_MEMBER(bool, AllowEdit, false)
    ZENTRA_LOOK_MEMBER(int, FooterSize, 18)
    ZENTRA_LOOK_MEMBER(int, HeaderSize, 18)
    ZENTRA_LOOK_MEMBER(int, InputSize, 16)
    ZENTRA_LOOK_MEMBER(vcl::TColor, GridLinesColor, vcl::clBtnFace)
    ZENTRA_LOOK_MEMBER(vcl::TColor, HighlightedTextColor, vcl::clWindowText)
    ZENTRA_LOOK_MEMBER(vcl::TColor, InactiveSelectionColor, vcl::clBtnFace)
    ZENTRA_LOOK_MEMBER(vcl::TColor, SelectionColor, vcl::clHighlight)
    ZENTRA_LOOK_MEMBER(int, GridLinesStyle, 2)
    ZENTRA_LOOK_MEMBER(int, HeaderStyle, 0)
    ZENTRA_KEYS_MEMBER(int, HomeEndBehaviour, 0)
    ZENTRA_KEYS_MEMBER(int, SelectionMoveDirection, 2)
    ZENTRA_LOOK_MEMBER(int, SortedStyle, 0)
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
    // 0 (gsReport): rows under a header; 1 (gsSlides): each row as a card.
    int GridStyle() const;
    void SetGridStyle(int style);
    // The first columns, kept in place while the others scroll sideways.
    int FixedCols() const;
    void SetFixedCols(int count);
    // The rows scroll by themselves while the mouse drags a selection past an edge.
    bool AutoScroll() const;
    void SetAutoScroll(bool on);
    // The caption line over the header; none while empty.
    QString Caption() const;
    void SetCaption(const QString& caption);
    // Setting it turns the input line on or off.
    bool AllowCreate() const { return m_allowCreate; }
    void SetAllowCreate(bool allow);
    // Setting it shows and enables the menu's delete item.
    bool AllowDelete() const { return m_allowDelete; }
    void SetAllowDelete(bool allow);
    // Setting it lets a second click on the selected cell start editing.
    bool SecondClickEdit() const { return m_secondClickEdit; }
    void SetSecondClickEdit(bool on);
    // The grid's context menu; scripts hide or disable its items.
    vcl::TPopupMenu* dbPopupMenu() const { return m_menu; }
    // The columns, rows and cells as script objects; made on first use.
    TNxColumns* Columns() const;
    TNxScrollBar* VertScrollBar() const;
    TNxScrollBar* HorzScrollBar() const;

    // The form file's option sets, bit i for the i-th name of their types.
    vcl::TSet Options() const { return m_options; }
    void SetOptions(vcl::TSet options);
    vcl::TSet AppearanceOptions() const { return m_appearanceOptions; }
    void SetAppearanceOptions(vcl::TSet options)
    {
        m_appearanceOptions = options;
        applyLook();
    }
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
    virtual int dbIndexToID(int row) const;
    // The parts of dbGeneralTable before and after its first "."; both empty without one.
    QString dbGetFKTable() const;
    QString dbGetFKName() const;

    // Builds the SELECT from the grid's settings and the criteria controls
    // named in dbListControls, runs it and loads the rows; the SQL text is
    // kept in dbGetSqlStatement. Does nothing without dbGeneralTable or
    // dbListFields. Errors are offered to the script's "OnSQLException",
    // then shown; the grid then stays empty.
    virtual void dbExecute();
    // Runs dbSQL and shows whatever it returns; gives back the SQL text run
    // (callers that keep it store it in dbGetSqlStatement).
    QString dbSQLExecute();
    // Removes all rows and columns.
    void dbClear();
    // Removes all rows and captions the columns from dbListFieldsNames.
    void dbFillColumnsName();
    // Frees the pictures of every picture cell.
    void FreeGraphicCells();

    // The user's commands (menu, keys, double click).
    // Clicks every enabled show-record button of the form whose
    // dbResultControl names this grid, unless the menu's show item is disabled.
    void ShowRecord();
    // Asks, deletes the selected record and refreshes the grid.
    void DeleteSelectedRecord();
    void CopyCell();
    void CopyRow();
    void CopyAll();
    // Ctrl+click: the text of the cell under a point of the control.
    void CopyCellAt(int x, int y);
    // Opens the find dialog, starting before the first cell.
    void OpenFind();
    // One find-next request: selects the next cell whose stored value holds
    // text; false when none is left (the next search starts again at the top).
    bool FindNext(const QString& text, bool matchCase);
    // Closing the find dialog: the option set as it was, the position reset.
    void CloseFind();
    GridFindDialog* FindDialog() const { return m_findDialog; }

    // The input line was accepted: inserts its values as a new record.
    void NextGridInputAccept(bool& accept);
    // A cell edit was accepted: writes the value to the row's record.
    void NextGridEditAccept(int col, int row, const QString& value, bool& accept);

    // Raised at the end of every load (the host runs dbOnChange).
    vcl::TNotifyEvent OnChange;

    TCellEvent OnCellClick;
    TCellEvent OnCellDoubleClick;
    TColumnEvent OnHeaderClick;
    TColumnEvent OnHeaderDoubleClick;
    TColumnEvent OnFooterClick;
    TColumnEvent OnColumnResize;
    TColumnEvent OnAfterSort;
    TSortColumnEvent OnSortColumn;
    TBeforeEditEvent OnBeforeEdit;
    TApplyEditTextEvent OnApplyEditText;
    TEditAcceptEvent OnEditAccept;
    TInputAcceptEvent OnInputAccept;
    TColumnEvent OnInputSelectCell;
    TRowMoveEvent OnRowMove;
    TAfterRowMoveEvent OnAfterRowMove;
    TCellEvent OnLoadProgress;

protected:
    QWidget* formWidget() const;
    // Rows are in: the grid counts as used, its footers are shown, the kept
    // widths (of a search, or of free SQL), sort and selection come back,
    // and OnChange runs.
    void rowsLoaded(const GridReloadState& kept, bool searchWidths);
    bool wantsKey(int virtualKey) const override;
    // The grid's own keys after the script's key events: Enter, Ctrl+F, Del, Ctrl+Shift+C.
    virtual bool gridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    virtual void gridDoubleClick();
    vcl::TMenuItem* addMenuItem(const char* name, const char* caption, int shortCut, std::function<void()> command);
    // While set, reloads of this grid are skipped: a cell it just wrote is
    // already shown, and refreshing every view of the table must not reload it.
    bool m_keepRows = false;

private:
    // Shows the colours, lines, selection and part heights set.
    void applyLook();
    // Puts the read-only, Tab, Home/End and Enter settings in force.
    void applyKeys();
    void buildGridMenu();
    void wireEditing();
    void showRequiredHint(const QPoint& gridPoint);

    vcl::TSet m_options = 0;
    vcl::TSet m_appearanceOptions = 0;
    bool m_allowCreate = false;
    bool m_allowDelete = false;
    bool m_secondClickEdit = true;
    vcl::TPopupMenu* m_menu = nullptr;
    mutable TNxColumns* m_columns = nullptr;
    mutable TNxScrollBar* m_vertScrollBar = nullptr;
    mutable TNxScrollBar* m_horzScrollBar = nullptr;
    GridFindDialog* m_findDialog = nullptr;
    int m_findCol = -1;
    int m_findRow = 0;
    unsigned m_optionsBeforeFind = 0;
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
    // The tree's table, derived from dbForeignKey.
    QString dbGetTableName() const;
    void ExpandAll();
    void CollapseAll();
    void ExpandNode(int row);

    // Builds and runs the tree's query and places every record under its
    // parent; records whose parent is never placed are left out.
    void dbExecute() override;
    // The id carried by the row itself; -1 for the "None" row or no row.
    int dbIndexToID(int row) const override;

    // The menu's commands on the selected row.
    void AddRecord(bool child);
    void EditRecord();
    void DeleteRecordFromMenu();
    // Deletes the record and its whole subtree, children first.
    void DeleteRecord(int id);

    TColumnEvent OnExpand; // the row expanded

protected:
    bool gridKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void gridDoubleClick() override;

private:
    void buildTreeMenu();
    void refreshAndSelect(int id);
    bool deleteSubtree(int id, QSet<int>& visited);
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

template <>
struct EventAdapter<zentra::controls::TApplyEditTextEvent> {
    static constexpr const char* typeName = "TApplyEditTextEvent";
    static constexpr const char* parameters = "Sender: TObject; ACol, ARow: Integer; var Value: WideString";
    static zentra::controls::TApplyEditTextEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, int col, int row, QString& value) {
            QVariantList args{col, row, value};
            h(sender, args);
            if (args.size() > 2)
                value = args[2].toString();
        };
    }
};

template <>
struct EventAdapter<zentra::controls::TEditAcceptEvent> {
    static constexpr const char* typeName = "TEditAcceptEvent";
    static constexpr const char* parameters =
        "Sender: TObject; ACol, ARow: Integer; Value: WideString; var Accept: Boolean";
    static zentra::controls::TEditAcceptEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, int col, int row, const QString& value, bool& accept) {
            QVariantList args{col, row, value, accept};
            h(sender, args);
            if (args.size() > 3)
                accept = args[3].toBool();
        };
    }
};

template <>
struct EventAdapter<zentra::controls::TSortColumnEvent> {
    static constexpr const char* typeName = "TSortColumnEvent";
    static constexpr const char* parameters = "Sender: TObject; ACol: Integer; Ascending: Boolean";
    static zentra::controls::TSortColumnEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, int col, bool ascending) {
            QVariantList args{col, ascending};
            h(sender, args);
        };
    }
};

} // namespace vcl
