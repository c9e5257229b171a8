#pragma once
// The data grid: a view over a GridModel with a sortable multi-line header,
// an optional input line under the header for typing a new row, an optional
// footer with a value per column, in-place editors by column kind, row or
// cell selection and tree rows. Row and column numbers are those of the
// model (GridModel); -1 means none.
//
// A reload keeps what the user set:
//   GridState kept = grid.saveState();
//   GridModel& rows = grid.gridModel();
//   rows.beginUpdate();
//   rows.clearColumns();
//   rows.addColumn(ColumnKind::Number).setFormatMask("#,##0.00");
//   ... for each record: int r = rows.addRow(); rows.setCellDouble(0, r, value); ...
//   rows.endUpdate();
//   rows.recalculateFooters();
//   grid.restoreState(kept);
#include "platform/grid/FrozenColumns.h"
#include "platform/grid/GridModel.h"

#include <QFrame>
#include <QPointer>

class QAbstractItemView;
class QTreeView;
class QKeyEvent;
class QLabel;

namespace grid {

class GridDelegate;
class GridHeader;
class GridView;
class InputLine;
class FooterBar;
class SlideView;

// What a reload keeps: column widths, the sorted column and the selected row.
struct GridState {
    QVector<int> widths;
    int sortColumn = -1;
    SortDirection sortDirection = SortDirection::None;
    int selectedRow = -1;
};

class DataGrid : public QFrame {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    GridModel& gridModel() { return *m_model; }
    const GridModel& gridModel() const { return *m_model; }
    // The item view showing the rows (for what this class does not cover).
    QTreeView& view() const;

    // Shortcuts to the model.
    int rowCount() const { return m_model->rowTotal(); }
    int columnCount() const { return m_model->columnTotal(); }
    GridColumn* column(int index) const { return m_model->column(index); }
    GridColumn& addColumn(ColumnKind kind) { return m_model->addColumn(kind); }

    GridLook look() const { return m_look; }
    void setLook(const GridLook& look);

    // Each row as a card (see SlideView) instead of the rows under a header.
    void setSlides(bool on);
    bool slides() const;
    // The cards' view, made on the first switch to slides; nullptr before.
    SlideView* slideView() const { return m_slides; }

    // Read-only, Tab, Home/End and Enter; see KeyBehaviour.
    KeyBehaviour keyBehaviour() const { return m_keys; }
    void setKeyBehaviour(const KeyBehaviour& keys);

    GridOptions options() const { return m_options; }
    void setOptions(GridOptions options);
    void setOption(GridOption option, bool on);

    // Selection. The selected row is the current row when it is selected
    // (focus alone does not select a row).
    int selectedRow() const;
    // -1 clears the selection; an unknown row leaves it as it is.
    void setSelectedRow(int row);
    int selectedColumn() const;
    void selectCell(int col, int row);
    int selectedCount() const { return int(selectedRows().size()); }
    // Every selected row, in shown order.
    std::vector<int> selectedRows() const;
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    void scrollToRow(int row);

    // Sorting by a column (as a header click does), or back to load order.
    void sortByColumn(int col, SortDirection direction);
    int sortedColumn() const { return m_model->sortedColumn(); }
    SortDirection sortDirection() const { return m_model->sortDirection(); }

    // Left edge of a column as shown (scrolling included), -1 when none.
    int columnLeft(int col) const;
    // The first `count` columns stay in place while the others scroll
    // sideways; 0 lets every column scroll.
    void setFixedColumns(int count);
    int fixedColumns() const { return m_frozen.count; }
    // Width of the columns kept in place, 0 when none.
    int fixedWidth() const;

    // Height of every row; 0 restores the height the font gives.
    void setRowHeight(int height);
    int rowHeight() const;
    // Widths of every column, in order.
    QVector<int> columnWidths() const;
    // Sets the widths of the columns that exist.
    void setColumnWidths(const QVector<int>& widths);
    // Fits each visible column to its caption and the texts of its first
    // rows, plus extra pixels.
    void fitColumnWidths(int extra = 0);

    GridState saveState() const;
    // Widths of the columns both states have; the sorted column again when it
    // still exists; the old selected row, or the last row when it lies past
    // the end (none stays none).
    void restoreState(const GridState& state);

    // Editing.
    bool isEditing() const;
    // Takes the open editor's value (with the edit events); the editor stays open.
    void applyEditing();
    // Closes the open editor, keeping what applyEditing took.
    void endEditing();
    // Opens the editor of a cell showing `text` (a refused value the user
    // may put right); false when the cell cannot be edited.
    bool editCell(int col, int row, const QString& text);
    // The input line (or its editor) has the keyboard focus.
    bool inputSelected() const;
    // Runs the input line's accept event; when it accepts, the entered values
    // become a new row. The input values are cleared when a row was added.
    void acceptInput();
    void clearInput();

    // Moves a row as the user's drag does (goRowMoving): asks onRowMove, then
    // moves the row to the place of the row at `to`, selects it there and
    // signals rowMoved. False when refused or when the row cannot go there.
    bool moveRowByUser(int from, int to);

    // A caption line over the header; hidden while the text is empty.
    void setCaption(const QString& caption);
    QString caption() const;

    // Tree rows.
    void expandRow(int row);
    void collapseRow(int row);
    bool isRowExpanded(int row) const;
    void expandAllRows();
    void collapseAllRows();
    // Expands every ancestor of the row so that it can be seen.
    void expandNode(int row);

    // Geometry, in the grid widget's coordinates.
    int headerSize() const;
    int inputSize() const;
    QRect cellRect(int col, int row) const;
    // The cell under a point as (column, row); (-1, -1) when none.
    QPair<int, int> cellAt(const QPoint& point) const;

    // Events that may be refused or changed by the handler.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> onKeyDown; // key 0 swallows it
    std::function<void(QChar& key)> onKeyPress;                               // a null char swallows it
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> onKeyUp;
    std::function<void(int col, int row, bool& accept)> onBeforeEdit;
    std::function<void(int col, int row, QString& value)> onApplyEditText;
    std::function<void(int col, int row, QString& value, bool& accept)> onEditAccept;
    std::function<void(bool& accept)> onInputAccept;
    std::function<void(int from, int to, bool& accept)> onRowMove;

signals:
    void selectCellChanged(int col, int row);
    void selectedRowChanged(int row);
    void cellClicked(int col, int row);
    void cellDoubleClicked(int col, int row);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void headerClicked(int col);
    void headerDoubleClicked(int col);
    void footerClicked(int col);
    // A cell of the input line was chosen for typing.
    void inputCellSelected(int col);
    void columnResized(int col);
    void afterSort(int col);
    void afterEdit(int col, int row);
    void rowExpanded(int row);
    void rowCollapsed(int row);
    // The user moved a row: its index before and after.
    void rowMoved(int from, int to);

private:
    friend class GridView;
    friend class SlideView;
    // Handlers of the inner view's events; each returns true when it consumed the event.
    bool handleKeyPress(QKeyEvent* event);
    bool handleKeyRelease(QKeyEvent* event);
    bool allowEdit(const QModelIndex& index);
    void editorOpened(QWidget* editor);
    // Enter and Tab in a cell's editor: the edit is applied and the editor
    // closed; Enter then moves as keyBehaviour says (not after a refused
    // edit), Tab moves to the next cell or leaves the grid.
    void editorKey(QWidget* editor, int key);
    // Home, End and Enter on the rows (no editor open); true when handled.
    bool navigationKey(int key, Qt::KeyboardModifiers modifiers);
    // Tab with wantTabs: the next or previous cell, row after row; false
    // when Tab is to leave the grid.
    bool tabToCell(bool forward);
    void moveCurrent(MoveDirection direction);
    // The nearest shown column after (step 1) or before (step -1) col; -1 when none.
    int shownColumnFrom(int col, int step) const;

    void applyColumnLayout(int col);
    void applyAllColumnLayouts();
    void applyRowLook(int row);
    void applyRowLooks();
    void onHeaderClicked(int col);
    // The header's sort arrow follows the model's sorted column.
    void showSortIndicator();
    void onCurrentChanged(const QModelIndex& current);
    void reportSelectedRow();
    bool runEditHook(int col, int row, QString& value);
    void onSectionResized(int col, int size);
    // The view that shows a cell of this column (the fixed part or the main view).
    GridView* viewOfColumn(int col) const;
    // The view holding the open editor.
    GridView* editorView() const;
    // Gives the fixed part the main view's settings, columns and place.
    void followInFrozen();
    void placeFrozen();
    void wireView(GridView* view, GridHeader* header, GridDelegate* delegate, InputLine* input);
    // Another view of this grid's rows: the same model and the same selection.
    void shareRows(QAbstractItemView& view);
    int treeColumn() const;

    GridModel* m_model;
    GridView* m_view;
    GridHeader* m_header;
    GridDelegate* m_delegate;
    InputLine* m_input;
    FooterBar* m_footer;
    GridOptions m_options;
    KeyBehaviour m_keys;
    GridLook m_look;
    QPointer<QWidget> m_editor;
    QLabel* m_caption;
    FrozenPart m_frozen;
    SlideView* m_slides = nullptr;
    bool m_syncingWidths = false;
    int m_reportedRow = -1;
};

} // namespace grid
