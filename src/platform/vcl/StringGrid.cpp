#include "platform/vcl/StringGrid.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Colors.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <stdexcept>

namespace vcl {

namespace {

// Paints each cell through its grid, which adds what the script draws.
class CellPainter : public QStyledItemDelegate {
public:
    CellPainter(TDrawGrid& grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (m_grid.DefaultDrawing())
            QStyledItemDelegate::paint(painter, option, index);
        TSet state = 0;
        if (option.state & QStyle::State_Selected)
            state |= setOf({gdSelected});
        if (option.state & QStyle::State_HasFocus)
            state |= setOf({gdFocused});
        if (index.row() < m_grid.FixedRows() || index.column() < m_grid.FixedCols())
            state |= setOf({gdFixed});
        m_grid.paintCell(*painter, option.rect, index.column(), index.row(), state);
    }

private:
    TDrawGrid& m_grid;
};

} // namespace

const ClassInfo& TDrawGrid::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TDrawGrid>("TDrawGrid", &customClassInfo(u"TCustomDrawGrid"))
            .property("Col", &TDrawGrid::Col, &TDrawGrid::SetCol)
            .property("ColCount", &TDrawGrid::ColCount, &TDrawGrid::SetColCount)
            .property("DefaultColWidth", &TDrawGrid::DefaultColWidth, &TDrawGrid::SetDefaultColWidth)
            .property("DefaultRowHeight", &TDrawGrid::DefaultRowHeight, &TDrawGrid::SetDefaultRowHeight)
            .property("EditorMode", &TDrawGrid::Editing, &TDrawGrid::SetEditing)
            .property("FixedCols", &TDrawGrid::FixedCols, &TDrawGrid::SetFixedCols)
            .property("FixedRows", &TDrawGrid::FixedRows, &TDrawGrid::SetFixedRows)
            .property("LeftCol", &TDrawGrid::LeftCol, &TDrawGrid::SetLeftCol)
            .setProperty("Options", "TStringGridOptions", "TStringGridOption", &TDrawGrid::Options,
                         &TDrawGrid::SetOptions)
            .property("Row", &TDrawGrid::Row, &TDrawGrid::SetRow)
            .property("RowCount", &TDrawGrid::RowCount, &TDrawGrid::SetRowCount)
            .property("TopRow", &TDrawGrid::TopRow, &TDrawGrid::SetTopRow)
            .readOnly("VisibleColCount", &TDrawGrid::VisibleColCount)
            .readOnly("VisibleRowCount", &TDrawGrid::VisibleRowCount)
            .method("MouseToCell", "procedure MouseToCell(X, Y: Integer; var ACol, ARow: Integer)",
                    [](TDrawGrid& g, QVariantList& args) {
                        int col = -1, row = -1;
                        g.MouseToCell(args.value(0).toInt(), args.value(1).toInt(), col, row);
                        args = {args.value(0), args.value(1), col, row};
                        return QVariant();
                    })
            .method("CellRect", "function CellRect(ACol, ARow: Integer): TRect",
                    [](TDrawGrid& g, QVariantList& args) {
                        return QVariant(g.CellRect(args.value(0).toInt(), args.value(1).toInt()));
                    })
            .property("DefaultDrawing", &TDrawGrid::DefaultDrawing, &TDrawGrid::SetDefaultDrawing)
            .object("Canvas", "TCanvas", &TDrawGrid::Canvas)
            .event("OnSelectCell", &TDrawGrid::OnSelectCell)
            .event("OnDrawCell", &TDrawGrid::OnDrawCell)
            .creatable()
            .build();
    return info;
}

TDrawGrid::TDrawGrid(TComponent* owner)
    : TWinControl(owner, new QTableWidget(5, 5)), m_canvas(std::make_unique<TCanvas>([this] { return &m_cellImage; }))
{
    makeInputControl();
    Table()->setItemDelegate(new CellPainter(*this, Table()));
    Table()->horizontalHeader()->hide();
    Table()->verticalHeader()->hide();
    Table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table()->setSelectionMode(QAbstractItemView::SingleSelection);
    Table()->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Table()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetColor(clWindow);
    SetDefaultColWidth(m_defaultColWidth);
    SetDefaultRowHeight(m_defaultRowHeight);
    applyFixed();
    Table()->setCurrentCell(m_row, m_col);
    SetOptions(m_options);
    // A user's move asks OnSelectCell first and goes back when refused.
    QObject::connect(Table(), &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (m_moving || row < 0 || col < 0)
            return;
        if (moveTo(col, row)) {
            Click();
            return;
        }
        m_moving = true;
        Table()->setCurrentCell(m_row, m_col);
        m_moving = false;
    });
    QObject::connect(Table(), &QTableWidget::cellDoubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick(this);
    });
    SetBounds(0, 0, 320, 120);
}

TDrawGrid::~TDrawGrid() = default;

QRect TDrawGrid::CellRect(int col, int row) const
{
    checkCell(col, row);
    const QRect r = Table()->visualItemRect(Table()->item(row, col));
    const QRect cell = r.isValid() ? r : Table()->visualRect(Table()->model()->index(row, col));
    return cell.intersects(Table()->viewport()->rect()) ? cell : QRect();
}

void TDrawGrid::SetDefaultDrawing(bool v)
{
    m_defaultDrawing = v;
    if (Table())
        Table()->viewport()->update();
}

void TDrawGrid::paintCell(QPainter& painter, const QRect& rect, int col, int row, TSet state)
{
    if (!OnDrawCell)
        return;
    const QSize area = Table()->viewport()->size();
    if (m_cellImage.size() != area) {
        m_cellImage = QImage(area, QImage::Format_ARGB32_Premultiplied);
        m_cellImage.fill(Qt::transparent);
    }
    {
        QPainter clear(&m_cellImage);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        clear.fillRect(rect, Qt::transparent);
    }
    // the brush starts as the cell's own background, as the script expects
    m_canvas->Brush()->SetColor(inSet(state, gdSelected) ? clHighlight : inSet(state, gdFixed) ? clBtnFace : Color());
    OnDrawCell(this, col, row, rect, state);
    painter.drawImage(rect, m_cellImage, rect);
}

QTableWidget* TDrawGrid::Table() const
{
    return static_cast<QTableWidget*>(Widget());
}

void TDrawGrid::checkCell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        throw std::out_of_range("Grid index out of range (" + std::to_string(col) + ", " + std::to_string(row) + ")");
}

int TDrawGrid::ColCount() const { return Table() ? Table()->columnCount() : 0; }
int TDrawGrid::RowCount() const { return Table() ? Table()->rowCount() : 0; }

void TDrawGrid::SetColCount(int n)
{
    if (!Table())
        return;
    Table()->setColumnCount(std::max(1, n));
    for (int c = 0; c < ColCount(); ++c)
        if (Table()->columnWidth(c) == 0)
            Table()->setColumnWidth(c, m_defaultColWidth);
    SetFixedCols(std::min(m_fixedCols, ColCount() - 1));
    if (m_col >= ColCount())
        moveTo(ColCount() - 1, m_row);
}

void TDrawGrid::SetRowCount(int n)
{
    if (!Table())
        return;
    Table()->setRowCount(std::max(1, n));
    SetFixedRows(std::min(m_fixedRows, RowCount() - 1));
    if (m_row >= RowCount())
        moveTo(m_col, RowCount() - 1);
}

void TDrawGrid::SetFixedCols(int n)
{
    m_fixedCols = std::clamp(n, 0, ColCount() - 1);
    applyFixed();
}

void TDrawGrid::SetFixedRows(int n)
{
    m_fixedRows = std::clamp(n, 0, RowCount() - 1);
    applyFixed();
}

// Headings are drawn in the button face colour and cannot be chosen.
void TDrawGrid::applyFixed()
{
    if (!Table())
        return;
    const QColor face = toQColor(clBtnFace);
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) {
            const bool fixed = r < m_fixedRows || c < m_fixedCols;
            QTableWidgetItem* it = Table()->item(r, c);
            if (!it && !fixed)
                continue;
            if (!it) {
                it = new QTableWidgetItem;
                Table()->setItem(r, c, it);
            }
            it->setBackground(fixed ? QBrush(face) : QBrush());
            it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        }
}

bool TDrawGrid::moveTo(int col, int row)
{
    checkCell(col, row);
    bool allowed = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, allowed);
    if (!allowed)
        return false;
    m_col = col;
    m_row = row;
    m_moving = true;
    Table()->setCurrentCell(row, col);
    m_moving = false;
    return true;
}

void TDrawGrid::SetDefaultColWidth(int w)
{
    m_defaultColWidth = std::max(0, w);
    if (!Table())
        return;
    Table()->horizontalHeader()->setDefaultSectionSize(m_defaultColWidth);
    for (int c = 0; c < ColCount(); ++c)
        Table()->setColumnWidth(c, m_defaultColWidth);
}

void TDrawGrid::SetDefaultRowHeight(int h)
{
    m_defaultRowHeight = std::max(0, h);
    if (!Table())
        return;
    Table()->verticalHeader()->setMinimumSectionSize(1);
    Table()->verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    for (int r = 0; r < RowCount(); ++r)
        Table()->setRowHeight(r, m_defaultRowHeight);
}

int TDrawGrid::ColWidth(int col) const
{
    checkCell(col, 0);
    return Table()->columnWidth(col);
}

void TDrawGrid::SetColWidth(int col, int w)
{
    checkCell(col, 0);
    Table()->setColumnWidth(col, std::max(0, w));
}

int TDrawGrid::RowHeight(int row) const
{
    checkCell(0, row);
    return Table()->rowHeight(row);
}

void TDrawGrid::SetRowHeight(int row, int h)
{
    checkCell(0, row);
    Table()->setRowHeight(row, std::max(0, h));
}

int TDrawGrid::TopRow() const
{
    return Table() ? std::max(m_fixedRows, Table()->rowAt(0)) : m_fixedRows;
}

void TDrawGrid::SetTopRow(int row)
{
    checkCell(0, row);
    Table()->verticalScrollBar()->setValue(Table()->rowViewportPosition(row) + Table()->verticalScrollBar()->value());
}

int TDrawGrid::LeftCol() const
{
    return Table() ? std::max(m_fixedCols, Table()->columnAt(0)) : m_fixedCols;
}

void TDrawGrid::SetLeftCol(int col)
{
    checkCell(col, 0);
    Table()->horizontalScrollBar()->setValue(Table()->columnViewportPosition(col)
                                             + Table()->horizontalScrollBar()->value());
}

int TDrawGrid::VisibleColCount() const
{
    if (!Table())
        return 0;
    const int last = Table()->columnAt(Table()->viewport()->width() - 1);
    return (last < 0 ? ColCount() - 1 : last) - LeftCol() + 1;
}

int TDrawGrid::VisibleRowCount() const
{
    if (!Table())
        return 0;
    const int last = Table()->rowAt(Table()->viewport()->height() - 1);
    return (last < 0 ? RowCount() - 1 : last) - TopRow() + 1;
}

void TDrawGrid::SetEditing(bool v)
{
    m_editing = v;
    if (!Table())
        return;
    const bool editable = v || (m_options & setOf({goEditing}));
    Table()->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TDrawGrid::SetOptions(TSet options)
{
    m_options = options;
    if (!Table())
        return;
    const auto has = [options](TStringGridOption o) { return (options & setOf({o})) != 0; };
    Table()->setSelectionBehavior(has(goRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    Table()->setSelectionMode(has(goRangeSelect) && !has(goRowSelect) ? QAbstractItemView::ContiguousSelection
                                                                       : QAbstractItemView::SingleSelection);
    Table()->setShowGrid(has(goVertLine) || has(goHorzLine));
    Table()->setTabKeyNavigation(has(goTabs));
    Table()->horizontalHeader()->setSectionsMovable(has(goColMoving));
    Table()->verticalHeader()->setSectionsMovable(has(goRowMoving));
    Table()->horizontalHeader()->setSectionResizeMode(has(goColSizing) ? QHeaderView::Interactive
                                                                        : QHeaderView::Fixed);
    Table()->verticalHeader()->setSectionResizeMode(has(goRowSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
    SetEditing(m_editing);
}

void TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    col = row = -1;
    if (!Table())
        return;
    const QPoint p = Table()->viewport()->mapFrom(Table(), QPoint(x, y));
    const int c = Table()->columnAt(p.x());
    const int r = Table()->rowAt(p.y());
    if (c >= 0 && r >= 0) {
        col = c;
        row = r;
    }
}

const ClassInfo& TStringGrid::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TStringGrid>("TStringGrid", &TDrawGrid::staticClassInfo())
                                       .creatable()
                                       .build();
    return info;
}

TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) {}

TStringGrid::~TStringGrid() = default;

QString TStringGrid::Cell(int col, int row) const
{
    checkCell(col, row);
    const QTableWidgetItem* it = Table()->item(row, col);
    return it ? it->text() : QString();
}

void TStringGrid::SetCell(int col, int row, const QString& text)
{
    checkCell(col, row);
    QTableWidgetItem* it = Table()->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        Table()->setItem(row, col, it);
    }
    it->setText(text);
}

} // namespace vcl

namespace vcl {

namespace {

// The object of a cell is kept with its item.
constexpr int kObjectRole = Qt::UserRole + 1;

} // namespace

rtl::ObjectRef TStringGrid::Object(int col, int row) const
{
    checkCell(col, row);
    const QTableWidgetItem* it = Table()->item(row, col);
    return it ? it->data(kObjectRole).toLongLong() : 0;
}

void TStringGrid::SetObject(int col, int row, rtl::ObjectRef object)
{
    checkCell(col, row);
    QTableWidgetItem* it = Table()->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        Table()->setItem(row, col, it);
    }
    it->setData(kObjectRole, qlonglong(object));
}

TStringGridStrings* TStringGrid::Cols(int col)
{
    checkCell(col, 0);
    auto& line = m_cols[col];
    if (!line)
        line = std::make_unique<TStringGridStrings>(this, true, col);
    return line.get();
}

TStringGridStrings* TStringGrid::Rows(int row)
{
    checkCell(0, row);
    auto& line = m_rows[row];
    if (!line)
        line = std::make_unique<TStringGridStrings>(this, false, row);
    return line.get();
}

int TStringGridStrings::Count() const
{
    return m_column ? m_grid->RowCount() : m_grid->ColCount();
}

std::u16string TStringGridStrings::Get(int index) const
{
    return m_grid->Cell(col(index), row(index)).toStdU16String();
}

void TStringGridStrings::Put(int index, std::u16string_view s)
{
    m_grid->SetCell(col(index), row(index), QString::fromUtf16(s.data(), qsizetype(s.size())));
}

rtl::ObjectRef TStringGridStrings::GetObject(int index) const
{
    return m_grid->Object(col(index), row(index));
}

void TStringGridStrings::PutObject(int index, rtl::ObjectRef object)
{
    m_grid->SetObject(col(index), row(index), object);
}

void TStringGridStrings::InsertObject(int index, std::u16string_view s, rtl::ObjectRef object)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("Grid index out of range (" + std::to_string(index) + ")");
    Put(index, s);
    PutObject(index, object);
}

void TStringGridStrings::Delete(int index)
{
    InsertObject(index, {}, 0);
}

void TStringGridStrings::Clear()
{
    for (int i = 0; i < Count(); ++i)
        Delete(i);
}

int TStringGridStrings::AddObject(std::u16string_view s, rtl::ObjectRef object)
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i).empty() && GetObject(i) == 0) {
            InsertObject(i, s, object);
            return i;
        }
    throw std::out_of_range("The grid line has no empty cell left");
}

} // namespace vcl
