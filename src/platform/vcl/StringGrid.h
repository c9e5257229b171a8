#pragma once
// TDrawGrid and TStringGrid: a table of ColCount columns and RowCount rows,
// the first FixedCols columns and FixedRows rows drawn as headings. Col and
// Row are the current cell; before it moves (by the user or the program)
// OnSelectCell may refuse the cell. TStringGrid keeps a text per cell.
// Indexes outside the grid throw std::out_of_range.
#include "platform/vcl/WinControl.h"

class QTableWidget;

namespace vcl {

class TDrawGrid : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TDrawGrid(TComponent* owner);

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

    // False (and no move) when OnSelectCell refuses the cell.
    bool moveTo(int col, int row);
    QTableWidget* Table() const;

    TSelectCellEvent OnSelectCell;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    bool clicksFromMouse() const override { return false; }
    void checkCell(int col, int row) const;

private:
    void applyFixed();

    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_col = 1;
    int m_row = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    bool m_editing = false;
    bool m_moving = false;
};

class TStringGrid : public TDrawGrid {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TStringGrid(TComponent* owner);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
};

} // namespace vcl
