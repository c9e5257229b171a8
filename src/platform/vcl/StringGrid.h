#pragma once
// TDrawGrid and TStringGrid: a table of ColCount columns and RowCount rows,
// the first FixedCols columns and FixedRows rows drawn as headings. Col and
// Row are the current cell; before it moves (by the user or the program)
// OnSelectCell may refuse the cell. TStringGrid keeps a text and an object
// per cell, and shows each row and column as a list of strings (Rows, Cols).
// Indexes outside the grid throw std::out_of_range.
#include "platform/rtl/Strings.h"
#include "platform/vcl/WinControl.h"

#include <map>
#include <memory>

#include <QImage>

class QPainter;
class QTableWidget;

namespace vcl {

class TCanvas;

// What the user may do with a grid. goRowMoving has the same ordinal as in
// the data grid's options, whose element of that name scripts share.
enum TStringGridOption {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSizing,
    goColSizing, goAlwaysShowEditor, goColMoving, goEditing, goTabs, goRowSelect, goRowMoving, goThumbTracking,
    goFixedColClick, goFixedRowClick, goFixedHotTrack
};

class TDrawGrid : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TDrawGrid(TComponent* owner);
    ~TDrawGrid() override;

    int ColCount() const;
    void SetColCount(int n);
    int RowCount() const;
    void SetRowCount(int n);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int n);
    int Col() const { return m_col; }
    void SetCol(int col) { moveTo(col, m_row); }
    int Row() const { return m_row; }
    void SetRow(int row) { moveTo(m_col, row); }
    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int h);
    int ColWidth(int col) const;
    void SetColWidth(int col, int w);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int h);
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    void SetLeftCol(int col);
    int VisibleColCount() const;
    int VisibleRowCount() const;
    bool Editing() const { return m_editing; }
    void SetEditing(bool v);
    TSet Options() const { return m_options; }
    void SetOptions(TSet options);
    // The cell under a point of the control, or -1, -1 when there is none.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // Where a cell is drawn, in the coordinates of Canvas and OnDrawCell;
    // empty while it is scrolled out of sight.
    QRect CellRect(int col, int row) const;
    // Off: cells show only what OnDrawCell draws on Canvas.
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool v);
    TCanvas* Canvas() const { return m_canvas.get(); }
    // Draws one cell: the default look unless switched off, then OnDrawCell's drawing.
    void paintCell(QPainter& painter, const QRect& rect, int col, int row, TSet state);

    // False (and no move) when OnSelectCell refuses the cell.
    bool moveTo(int col, int row);
    QTableWidget* Table() const;

    TSelectCellEvent OnSelectCell;
    TDrawCellEvent OnDrawCell;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    bool clicksFromMouse() const override { return false; }
    void checkCell(int col, int row) const;

private:
    void applyFixed();

    TSet m_options = setOf({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect});
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_col = 1;
    int m_row = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    bool m_editing = false;
    bool m_moving = false;
    bool m_defaultDrawing = true;
    // What OnDrawCell draws through Canvas, the size of the visible area.
    QImage m_cellImage;
    std::unique_ptr<TCanvas> m_canvas;
};

class TStringGrid;

// One row or column of a string grid as a list: as many lines as the grid
// has cells there. Adding fills the first empty cell; deleting empties one.
class TStringGridStrings : public rtl::TStrings {
public:
    TStringGridStrings(TStringGrid* grid, bool column, int index) : m_grid(grid), m_column(column), m_index(index) {}
    const char* ClassName() const override { return "TStringGridStrings"; }

    int Count() const override;
    std::u16string Get(int index) const override;
    void Put(int index, std::u16string_view s) override;
    rtl::ObjectRef GetObject(int index) const override;
    void PutObject(int index, rtl::ObjectRef object) override;
    // A line count is the grid's: only a line past the last filled one can be "inserted".
    void InsertObject(int index, std::u16string_view s, rtl::ObjectRef object) override;
    void Delete(int index) override;
    void Clear() override;
    int AddObject(std::u16string_view s, rtl::ObjectRef object) override;

private:
    int col(int i) const { return m_column ? m_index : i; }
    int row(int i) const { return m_column ? i : m_index; }

    TStringGrid* m_grid;
    bool m_column;
    int m_index;
};

class TStringGrid : public TDrawGrid {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    rtl::ObjectRef Object(int col, int row) const;
    void SetObject(int col, int row, rtl::ObjectRef object);
    // The lists of one column and one row; they live as long as the grid.
    TStringGridStrings* Cols(int col);
    TStringGridStrings* Rows(int row);

private:
    std::map<int, std::unique_ptr<TStringGridStrings>> m_cols, m_rows;
};

} // namespace vcl
