#pragma once
// The parts of a grid that scripts reach as objects: its columns (each of
// the class of its kind), a column's header and footer, a row and a cell.
// Each part stands for a place in the grid; when that place is gone (the
// grid reloaded its columns, the row was removed) using the part is an
// error the script sees, never a crash.
#include "platform/vcl/Component.h"
#include "platform/vcl/Font.h"

#include <QPointer>
#include <QScrollBar>
#include <map>
#include <memory>

namespace grid {
class GridColumn;
class GridModel;
} // namespace grid

namespace rtl {
class TStrings;
}

namespace zentra::controls {

class TdbStringGridEx;
class TNxCustomColumn;
class TRow;
class TCell;

// A grid's columns, reached as Columns.
class TNxColumns : public vcl::TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TNxColumns(TdbStringGridEx& grid);

    int Count() const;
    // The column at index, as an object of its kind's class; raises an
    // error for an index out of range.
    TNxCustomColumn* Item(int index);
    TNxCustomColumn* LastAdded();
    void Delete(int index);
    void Clear();
    // Adds a column of the kind named by its class name at pos (the end for an out-of-range pos).
    TNxCustomColumn* Insert(const QString& className, int pos);
    // Adds a column of source's kind and settings at the end. A column the
    // script made itself becomes that new column; a column of a grid is copied.
    TNxCustomColumn* Add(TNxCustomColumn* source);

    // The part standing for a column of the grid, made on first use.
    TNxCustomColumn* partOf(grid::GridColumn* column);
    // Row[i] and Cell[c, r]: one part per place, kept until the rows change.
    TRow* rowPart(int row);
    TCell* cellPart(int col, int row);

private:
    void forgetRowParts();
    std::map<int, TRow*> m_rows;
    std::map<std::pair<int, int>, TCell*> m_cells;
    grid::GridModel& model() const;
    QPointer<TdbStringGridEx> m_grid;
    int m_lastAdded = -1;
};

class TColumnPart : public vcl::TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TColumnPart(TNxCustomColumn& column);

protected:
    grid::GridColumn& target() const;
    TNxCustomColumn* m_column;
};

class TColumnHeader : public TColumnPart {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    using TColumnPart::TColumnPart;
    QString Caption() const;
    void SetCaption(const QString& caption);
    int Alignment() const;
    void SetAlignment(int alignment);
};

class TColumnFooter : public TColumnPart {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    using TColumnPart::TColumnPart;
    int FormulaKind() const;
    void SetFormulaKind(int kind);
    // The value of the last calculation as a number (0 when it is none).
    double FormulaValue() const;
    void SetFormulaValue(double) {}
    QString Caption() const;
    QString TextBefore() const;
    void SetTextBefore(const QString& text);
    QString TextAfter() const;
    void SetTextAfter(const QString& text);
    QString FormatMask() const;
    void SetFormatMask(const QString& mask);
    int FormatMaskKind() const;
    void SetFormatMaskKind(int kind);
    int Alignment() const;
    void SetAlignment(int alignment);
};

class TNxCustomColumn : public vcl::TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    TNxCustomColumn(TdbStringGridEx& grid, grid::GridColumn& column);
    // A column a script made and has not yet added to a grid: it keeps its
    // settings until Columns.Add takes it.
    TNxCustomColumn(int kind, QObject* owner);
    ~TNxCustomColumn() override;
    // The column of a grid this part stands for from now on.
    void attach(TdbStringGridEx& grid, grid::GridColumn& column);
    bool detached() const { return m_own != nullptr; }

    // The grid column, or an error when the grid no longer has it.
    grid::GridColumn& target() const;
    bool stillThere() const;
    grid::GridColumn* column() const { return m_column; }
    TdbStringGridEx* grid() const { return m_grid; }

    int Index() const;
    int Width() const;
    void SetWidth(int width);
    bool Visible() const;
    void SetVisible(bool visible);
    int Alignment() const;
    void SetAlignment(int alignment);
    vcl::TColor Color() const;
    void SetColor(vcl::TColor color);
    vcl::TFont* Font() const { return m_font; }
    TColumnHeader* Header() const { return m_header; }
    TColumnFooter* Footer() const { return m_footer; }
    vcl::TSet Options() const;
    void SetOptions(vcl::TSet options);
    bool Sorted() const;
    int SortKind() const;
    void SetSortKind(int kind);
    int SortType() const;
    void SetSortType(int type);
    int SlideWidth() const { return Width(); }
    QString FormatMask() const;
    void SetFormatMask(const QString& mask);
    QString TableName() const;
    QString FieldName() const;
    QString FieldType() const;
    QString ForeignKey() const;
    QString ForeignKeyFull() const;

private:
    void watchFont();
    QPointer<TdbStringGridEx> m_grid;
    std::unique_ptr<grid::GridColumn> m_own;
    grid::GridColumn* m_column;
    vcl::TFont* m_font;
    TColumnHeader* m_header;
    TColumnFooter* m_footer;
};

// One class per column kind, so scripts can tell them apart with `is`
// (their meta-object is the base's: a macro is not seen by moc).
#define ZENTRA_COLUMN_CLASS(Name)                                                                 \
    class Name : public TNxCustomColumn {                                                         \
        VCL_CLASS_INFO                                                                            \
    public:                                                                                       \
        using TNxCustomColumn::TNxCustomColumn;                                                   \
    };

ZENTRA_COLUMN_CLASS(TNxTextColumn)
ZENTRA_COLUMN_CLASS(TNxNumberColumn)
ZENTRA_COLUMN_CLASS(TNxDateColumn)
ZENTRA_COLUMN_CLASS(TNxTimeColumn)
ZENTRA_COLUMN_CLASS(TNxGraphicColumn)
ZENTRA_COLUMN_CLASS(TNxIncrementColumn)
ZENTRA_COLUMN_CLASS(TNxTreeColumn)

#undef ZENTRA_COLUMN_CLASS

// A lookup list column: its items, each with the record id it stands for as
// the item's object.
class TNxListColumn : public TNxCustomColumn {
    VCL_CLASS_INFO
public:
    using TNxCustomColumn::TNxCustomColumn;
    ~TNxListColumn() override;
    rtl::TStrings* Items() const;

private:
    mutable std::unique_ptr<rtl::TStrings> m_items;
};

// A check box column: raises OnChange when the user checks or clears one of its cells.
class TNxCheckBoxColumn : public TNxCustomColumn {
    VCL_CLASS_INFO
public:
    using TNxCustomColumn::TNxCustomColumn;
    vcl::TNotifyEvent OnChange;
};

// A column of the kind a class name gives (a text column for an unknown
// name), made by a script with no grid yet.
TNxCustomColumn* newDetachedColumn(const QString& className, QObject* owner);

// Row[i] of a grid.
class TRow : public vcl::TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    TRow(TdbStringGridEx& grid, int row);

    int RowHeight() const;
    void SetRowHeight(int height);
    bool Selected() const;
    void SetSelected(bool selected);
    bool Visible() const;
    void SetVisible(bool visible);
    // The record id the row carries.
    int ID() const;
    void SetID(int id);
    int Level() const;

private:
    void check() const;
    grid::GridModel& model() const;
    QPointer<TdbStringGridEx> m_grid;
    int m_row;
};

// Cell[col, row] of a grid.
class TCell : public vcl::TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    TCell(TdbStringGridEx& grid, int col, int row);

    vcl::TColor Color() const;
    void SetColor(vcl::TColor color);
    vcl::TColor TextColor() const;
    void SetTextColor(vcl::TColor color);
    vcl::TSet FontStyle() const;
    void SetFontStyle(vcl::TSet style);
    QString Hint() const;
    void SetHint(const QString& hint);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    double AsDateTime() const;
    void SetAsDateTime(double value);
    double AsFloat() const;
    void SetAsFloat(double value);
    int AsInteger() const;
    void SetAsInteger(int value);
    QString AsString() const;
    void SetAsString(const QString& value);
    bool Empty() const;
    void SetEmpty(bool empty);
    // The address of the script object hung on the cell, 0 when none; it
    // moves with the cell when rows are sorted or moved.
    quintptr ObjectReference() const;
    void SetObjectReference(quintptr object);

private:
    grid::GridModel& model() const;
    void check() const;
    QPointer<TdbStringGridEx> m_grid;
    int m_col;
    int m_row;
};

// A grid's scroll bar: its position, set by scripts to scroll.
class TNxScrollBar : public vcl::TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    TNxScrollBar(QScrollBar* bar, QObject* parent);
    int Position() const;
    void SetPosition(int position);
    int Max() const;

private:
    QPointer<QScrollBar> m_bar;
};

} // namespace zentra::controls
