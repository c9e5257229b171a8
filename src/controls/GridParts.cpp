#include "controls/GridParts.h"

#include "controls/GridControls.h"
#include "platform/grid/DataGrid.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Colors.h"

#include <stdexcept>

namespace zentra::controls {

namespace {

using grid::ColumnKind;
using grid::GridColumn;

[[noreturn]] void fail(const std::string& message)
{
    throw std::runtime_error(message);
}

Qt::Alignment toQt(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

int fromQt(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    return 0;
}

QColor colorOf(vcl::TColor color)
{
    return color == vcl::clNone ? QColor() : vcl::toQColor(color);
}

vcl::TColor tcolorOf(const QColor& color, vcl::TColor fallback)
{
    return color.isValid() ? vcl::TColor(color.red() | (color.green() << 8) | (color.blue() << 16)) : fallback;
}

// Bits of the script's column option names that the grid knows.
constexpr int coCanInputBit = 2, coCanSortBit = 3, coEditingBit = 6;

// The part of a column's kind; Args are those of a TNxCustomColumn constructor.
template <class... Args>
TNxCustomColumn* makePart(ColumnKind kind, Args&&... args)
{
    switch (kind) {
    case ColumnKind::Number: return new TNxNumberColumn(std::forward<Args>(args)...);
    case ColumnKind::Date:
    case ColumnKind::DateTime: return new TNxDateColumn(std::forward<Args>(args)...);
    case ColumnKind::Time: return new TNxTimeColumn(std::forward<Args>(args)...);
    case ColumnKind::List: return new TNxListColumn(std::forward<Args>(args)...);
    case ColumnKind::CheckBox: return new TNxCheckBoxColumn(std::forward<Args>(args)...);
    case ColumnKind::Picture: return new TNxGraphicColumn(std::forward<Args>(args)...);
    case ColumnKind::RowNumber: return new TNxIncrementColumn(std::forward<Args>(args)...);
    case ColumnKind::Tree: return new TNxTreeColumn(std::forward<Args>(args)...);
    case ColumnKind::Text: break;
    }
    return new TNxTextColumn(std::forward<Args>(args)...);
}

TNxCustomColumn* makePart(TdbStringGridEx& grid, GridColumn& column)
{
    return makePart(column.kind(), grid, column);
}

// The column kind a script class name stands for; a text column for any other name.
ColumnKind kindOfClass(const QString& className)
{
    static const std::pair<const char*, ColumnKind> kinds[] = {
        {"TNxTextColumn", ColumnKind::Text},       {"TNxNumberColumn", ColumnKind::Number},
        {"TNxDateColumn", ColumnKind::Date},       {"TNxTimeColumn", ColumnKind::Time},
        {"TNxListColumn", ColumnKind::List},       {"TNxCheckBoxColumn", ColumnKind::CheckBox},
        {"TNxGraphicColumn", ColumnKind::Picture}, {"TNxIncrementColumn", ColumnKind::RowNumber},
        {"TNxTreeColumn", ColumnKind::Tree},
    };
    for (const auto& [name, kind] : kinds)
        if (className.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return kind;
    return ColumnKind::Text;
}

// Everything a column is set to, without its cells.
void copySettings(const GridColumn& from, GridColumn& to)
{
    to.setCaption(from.caption());
    to.setWidth(from.width());
    to.setVisible(from.visible());
    to.setOptions(from.options());
    to.setAlignment(from.alignment());
    to.setHeaderAlignment(from.headerAlignment());
    to.setColor(from.color());
    to.setTextColor(from.textColor());
    to.setFont(from.font());
    to.setSortType(from.sortType());
    to.setItems(from.items());
    to.setFormatMask(from.formatMask());
    to.setFooter(from.footer());
    to.texts = from.texts;
}

} // namespace

// ---- TNxColumns

TNxColumns::TNxColumns(TdbStringGridEx& grid) : vcl::TPersistent(&grid), m_grid(&grid)
{
    const auto forget = [this] { forgetRowParts(); };
    grid::GridModel& rows = grid.Grid()->gridModel();
    QObject::connect(&rows, &QAbstractItemModel::modelReset, this, forget);
    QObject::connect(&rows, &QAbstractItemModel::rowsInserted, this, forget);
    QObject::connect(&rows, &QAbstractItemModel::layoutChanged, this, forget);
    // A check box the user changed raises its column's OnChange, with the grid as the sender.
    QObject::connect(&rows, &grid::GridModel::cellEdited, this, [this](int col, int) {
        GridColumn* column = m_grid ? model().column(col) : nullptr;
        if (!column || column->kind() != ColumnKind::CheckBox)
            return;
        for (QObject* child : children())
            if (auto* part = dynamic_cast<TNxCheckBoxColumn*>(child); part && part->column() == column && part->OnChange)
                part->OnChange(m_grid);
    });
}

grid::GridModel& TNxColumns::model() const
{
    if (!m_grid)
        fail("The grid no longer exists");
    return m_grid->Grid()->gridModel();
}

int TNxColumns::Count() const
{
    return model().columnTotal();
}

TNxCustomColumn* TNxColumns::Item(int index)
{
    GridColumn* column = model().column(index);
    if (!column)
        fail("Column index out of bounds (" + std::to_string(index) + ")");
    return partOf(column);
}

TNxCustomColumn* TNxColumns::LastAdded()
{
    GridColumn* column = model().column(m_lastAdded >= 0 ? m_lastAdded : model().columnTotal() - 1);
    return column ? partOf(column) : nullptr;
}

void TNxColumns::Delete(int index)
{
    if (!model().column(index))
        fail("Column index out of bounds (" + std::to_string(index) + ")");
    model().deleteColumn(index);
}

void TNxColumns::Clear()
{
    model().clearColumns();
}

TNxCustomColumn* TNxColumns::Insert(const QString& className, int pos)
{
    grid::GridModel& rows = model();
    rows.addColumn(kindOfClass(className));
    int at = rows.columnTotal() - 1;
    // Columns carry their cells: a column asked for before the end is moved there by re-adding the ones after it.
    if (pos >= 0 && pos < at) {
        for (int col = pos; col < at; ++col) {
            GridColumn& moved = rows.addColumn(rows.column(pos)->kind());
            copySettings(*rows.column(pos), moved);
            for (int row = 0; row < rows.rowTotal(); ++row)
                if (!rows.cellIsEmpty(pos, row))
                    rows.setCellText(rows.columnTotal() - 1, row, rows.cellText(pos, row));
            rows.deleteColumn(pos);
        }
        at = pos;
    }
    m_lastAdded = at;
    return partOf(rows.column(at));
}

TNxCustomColumn* TNxColumns::Add(TNxCustomColumn* source)
{
    if (!source)
        fail("Columns.Add needs a column");
    const GridColumn& settings = source->target();
    grid::GridModel& rows = model();
    GridColumn& added = rows.addColumn(settings.kind());
    copySettings(settings, added);
    m_lastAdded = rows.columnTotal() - 1;
    if (!source->detached())
        return partOf(&added);
    source->attach(*m_grid, added);
    source->setParent(this);
    return source;
}

TNxCustomColumn* newDetachedColumn(const QString& className, QObject* owner)
{
    return makePart(kindOfClass(className), int(kindOfClass(className)), owner);
}

TNxCustomColumn* TNxColumns::partOf(GridColumn* column)
{
    for (QObject* child : children())
        if (auto* part = qobject_cast<TNxCustomColumn*>(child); part && part->column() == column && part->stillThere())
            return part;
    // Parts of columns that are gone go with them.
    QList<TNxCustomColumn*> gone;
    for (QObject* child : children())
        if (auto* part = qobject_cast<TNxCustomColumn*>(child); part && !part->stillThere())
            gone << part;
    qDeleteAll(gone);
    TNxCustomColumn* part = makePart(*m_grid, *column);
    part->setParent(this);
    return part;
}

TRow* TNxColumns::rowPart(int row)
{
    auto& part = m_rows[row];
    if (!part) {
        part = new TRow(*m_grid, row);
        part->setParent(this);
    }
    return part;
}

TCell* TNxColumns::cellPart(int col, int row)
{
    auto& part = m_cells[{col, row}];
    if (!part) {
        part = new TCell(*m_grid, col, row);
        part->setParent(this);
    }
    return part;
}

void TNxColumns::forgetRowParts()
{
    for (auto& [row, part] : m_rows)
        delete part;
    for (auto& [place, part] : m_cells)
        delete part;
    m_rows.clear();
    m_cells.clear();
}

// ---- columns and their parts

TNxCustomColumn::TNxCustomColumn(TdbStringGridEx& grid, GridColumn& column)
    : m_grid(&grid), m_column(&column), m_font(new vcl::TFont(this)), m_header(new TColumnHeader(*this)),
      m_footer(new TColumnFooter(*this))
{
    watchFont();
}

TNxCustomColumn::TNxCustomColumn(int kind, QObject* owner)
    : vcl::TPersistent(owner), m_own(std::make_unique<GridColumn>(ColumnKind(kind))), m_column(m_own.get()),
      m_font(new vcl::TFont(this)), m_header(new TColumnHeader(*this)), m_footer(new TColumnFooter(*this))
{
    watchFont();
}

TNxCustomColumn::~TNxCustomColumn() = default;

void TNxCustomColumn::watchFont()
{
    if (m_column->font())
        m_font->SetName(m_column->font()->family());
    m_font->OnChange = [this] {
        if (!stillThere())
            return;
        m_column->setFont(m_font->toQFont());
        m_column->setTextColor(colorOf(m_font->Color()));
    };
}

void TNxCustomColumn::attach(TdbStringGridEx& grid, GridColumn& column)
{
    m_grid = &grid;
    m_column = &column;
    m_own.reset();
}

bool TNxCustomColumn::stillThere() const
{
    if (m_own)
        return true;
    if (!m_grid)
        return false;
    const grid::GridModel& model = m_grid->Grid()->gridModel();
    for (int col = 0; col < model.columnTotal(); ++col)
        if (model.column(col) == m_column)
            return true;
    return false;
}

GridColumn& TNxCustomColumn::target() const
{
    if (!stillThere())
        fail("The column no longer exists: the grid has reloaded its columns");
    return *m_column;
}

int TNxCustomColumn::Index() const
{
    if (m_own)
        return -1;
    const grid::GridModel& model = m_grid->Grid()->gridModel();
    for (int col = 0; col < model.columnTotal(); ++col)
        if (model.column(col) == &target())
            return col;
    return -1;
}

int TNxCustomColumn::Width() const { return target().width(); }
void TNxCustomColumn::SetWidth(int width) { target().setWidth(std::max(width, 0)); }
bool TNxCustomColumn::Visible() const { return target().visible(); }
void TNxCustomColumn::SetVisible(bool visible) { target().setVisible(visible); }
int TNxCustomColumn::Alignment() const { return fromQt(target().alignment()); }
void TNxCustomColumn::SetAlignment(int alignment) { target().setAlignment(toQt(alignment)); }
vcl::TColor TNxCustomColumn::Color() const { return tcolorOf(target().color(), vcl::clWindow); }
void TNxCustomColumn::SetColor(vcl::TColor color) { target().setColor(colorOf(color)); }

vcl::TSet TNxCustomColumn::Options() const
{
    const GridColumn& c = target();
    vcl::TSet set = 0;
    if (c.hasOption(grid::coCanInput))
        set |= 1u << coCanInputBit;
    if (c.hasOption(grid::coCanSort))
        set |= 1u << coCanSortBit;
    if (c.hasOption(grid::coEditing))
        set |= 1u << coEditingBit;
    return set;
}

void TNxCustomColumn::SetOptions(vcl::TSet options)
{
    GridColumn& c = target();
    c.setOption(grid::coCanInput, vcl::inSet(options, coCanInputBit));
    c.setOption(grid::coCanSort, vcl::inSet(options, coCanSortBit));
    c.setOption(grid::coEditing, vcl::inSet(options, coEditingBit));
}

bool TNxCustomColumn::Sorted() const
{
    return m_grid && m_grid->Grid()->sortedColumn() == Index();
}

int TNxCustomColumn::SortKind() const
{
    return Sorted() && m_grid->Grid()->sortDirection() == grid::SortDirection::Descending ? 1 : 0;
}

void TNxCustomColumn::SetSortKind(int kind)
{
    if (Sorted())
        m_grid->Grid()->sortByColumn(Index(), kind == 1 ? grid::SortDirection::Descending : grid::SortDirection::Ascending);
}

int TNxCustomColumn::SortType() const
{
    switch (target().sortType()) {
    case grid::SortType::Numeric: return 4;
    case grid::SortType::Date: return 5;
    case grid::SortType::Text: break;
    }
    return 0;
}

void TNxCustomColumn::SetSortType(int type)
{
    target().setSortType(type == 4 ? grid::SortType::Numeric : type == 5 ? grid::SortType::Date : grid::SortType::Text);
}

QString TNxCustomColumn::FormatMask() const { return target().formatMask(); }
void TNxCustomColumn::SetFormatMask(const QString& mask) { target().setFormatMask(mask); }
QString TNxCustomColumn::TableName() const { return target().texts.TableName; }
QString TNxCustomColumn::FieldName() const { return target().texts.FieldName; }
QString TNxCustomColumn::FieldType() const { return target().texts.FieldType; }
QString TNxCustomColumn::ForeignKey() const { return target().texts.ForeignKey; }
QString TNxCustomColumn::ForeignKeyFull() const { return target().texts.ForeignKeyFull; }

TColumnPart::TColumnPart(TNxCustomColumn& column) : vcl::TPersistent(&column), m_column(&column) {}

GridColumn& TColumnPart::target() const
{
    return m_column->target();
}

QString TColumnHeader::Caption() const { return target().caption(); }
void TColumnHeader::SetCaption(const QString& caption) { target().setCaption(caption); }
int TColumnHeader::Alignment() const { return fromQt(target().headerAlignment()); }
void TColumnHeader::SetAlignment(int alignment) { target().setHeaderAlignment(toQt(alignment)); }

namespace {

// Changes one setting of a column's footer and shows the footer row when a formula is set.
template <class Change>
void changeFooter(TdbStringGridEx* grid, GridColumn& column, Change change)
{
    grid::FooterSettings footer = column.footer();
    change(footer);
    column.setFooter(footer);
    if (grid && footer.formula != grid::FooterFormula::None)
        grid->Grid()->setOption(grid::goFooter, true);
}

} // namespace

int TColumnFooter::FormulaKind() const { return int(target().footer().formula); }
void TColumnFooter::SetFormulaKind(int kind)
{
    const auto formula = kind >= 0 && kind <= int(grid::FooterFormula::Sum) ? grid::FooterFormula(kind)
                                                                            : grid::FooterFormula::None;
    changeFooter(m_column->grid(), target(), [formula](grid::FooterSettings& f) { f.formula = formula; });
}
double TColumnFooter::FormulaValue() const { return target().footerValue(); }
QString TColumnFooter::Caption() const { return target().footerText(); }
QString TColumnFooter::TextBefore() const { return target().footer().textBefore; }
void TColumnFooter::SetTextBefore(const QString& text)
{
    changeFooter(nullptr, target(), [&text](grid::FooterSettings& f) { f.textBefore = text; });
}
QString TColumnFooter::TextAfter() const { return target().footer().textAfter; }
void TColumnFooter::SetTextAfter(const QString& text)
{
    changeFooter(nullptr, target(), [&text](grid::FooterSettings& f) { f.textAfter = text; });
}
QString TColumnFooter::FormatMask() const { return target().footer().mask; }
void TColumnFooter::SetFormatMask(const QString& mask)
{
    changeFooter(nullptr, target(), [&mask](grid::FooterSettings& f) { f.mask = mask; });
}
int TColumnFooter::FormatMaskKind() const { return int(target().footer().maskKind); }
void TColumnFooter::SetFormatMaskKind(int kind)
{
    changeFooter(nullptr, target(), [kind](grid::FooterSettings& f) {
        f.maskKind = kind == 1 ? grid::FooterMaskKind::Float : grid::FooterMaskKind::Text;
    });
}
int TColumnFooter::Alignment() const { return fromQt(target().footer().alignment); }
void TColumnFooter::SetAlignment(int alignment)
{
    changeFooter(nullptr, target(), [alignment](grid::FooterSettings& f) { f.alignment = toQt(alignment); });
}

// ---- rows and cells

TRow::TRow(TdbStringGridEx& grid, int row) : m_grid(&grid), m_row(row) {}

grid::GridModel& TRow::model() const
{
    check();
    return m_grid->Grid()->gridModel();
}

void TRow::check() const
{
    if (!m_grid || m_row < 0 || m_row >= m_grid->Grid()->rowCount())
        fail("Row index out of bounds (" + std::to_string(m_row) + ")");
}

int TRow::RowHeight() const
{
    const int own = model().rowHeight(m_row);
    return own > 0 ? own : m_grid->Grid()->rowHeight();
}
void TRow::SetRowHeight(int height) { model().setRowHeight(m_row, height); }
bool TRow::Selected() const { check(); return m_grid->Grid()->isRowSelected(m_row); }
void TRow::SetSelected(bool selected) { check(); m_grid->Grid()->setRowSelected(m_row, selected); }
bool TRow::Visible() const { return !model().isRowHidden(m_row); }
void TRow::SetVisible(bool visible) { model().setRowHidden(m_row, !visible); }
int TRow::ID() const { check(); return m_grid->dbIndexToID(m_row); }
void TRow::SetID(int id) { model().setRowId(m_row, id); }
int TRow::Level() const { return model().rowLevel(m_row); }

TCell::TCell(TdbStringGridEx& grid, int col, int row) : m_grid(&grid), m_col(col), m_row(row) {}

void TCell::check() const
{
    if (!m_grid)
        fail("The grid no longer exists");
    const grid::GridModel& rows = m_grid->Grid()->gridModel();
    if (!rows.column(m_col))
        fail("Column index out of bounds (" + std::to_string(m_col) + ")");
    if (m_row < 0 || m_row >= rows.rowTotal())
        fail("Row index out of bounds (" + std::to_string(m_row) + ")");
}

grid::GridModel& TCell::model() const
{
    check();
    return m_grid->Grid()->gridModel();
}

namespace {

template <class Change>
void changeStyle(grid::GridModel& model, int col, int row, Change change)
{
    grid::GridModel::CellStyle style = model.cellStyle(col, row);
    change(style);
    model.setCellStyle(col, row, style);
}

} // namespace

vcl::TColor TCell::Color() const { return tcolorOf(model().cellStyle(m_col, m_row).color, vcl::clWindow); }
void TCell::SetColor(vcl::TColor color)
{
    changeStyle(model(), m_col, m_row, [color](auto& s) { s.color = colorOf(color); });
}
vcl::TColor TCell::TextColor() const { return tcolorOf(model().cellStyle(m_col, m_row).textColor, vcl::clWindowText); }
void TCell::SetTextColor(vcl::TColor color)
{
    changeStyle(model(), m_col, m_row, [color](auto& s) { s.textColor = colorOf(color); });
}
vcl::TSet TCell::FontStyle() const { return vcl::TSet(model().cellStyle(m_col, m_row).fontStyle); }
void TCell::SetFontStyle(vcl::TSet style)
{
    changeStyle(model(), m_col, m_row, [style](auto& s) { s.fontStyle = int(style & 15u); });
}
QString TCell::Hint() const { return model().cellStyle(m_col, m_row).hint; }
void TCell::SetHint(const QString& hint)
{
    changeStyle(model(), m_col, m_row, [&hint](auto& s) { s.hint = hint; });
}
bool TCell::AsBoolean() const
{
    const QString text = model().cellText(m_col, m_row);
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
void TCell::SetAsBoolean(bool value) { model().setCellInt(m_col, m_row, value ? 1 : 0); }
double TCell::AsDateTime() const { return model().cellDateTime(m_col, m_row); }
void TCell::SetAsDateTime(double value) { model().setCellDateTime(m_col, m_row, value); }
double TCell::AsFloat() const { return model().cellDouble(m_col, m_row); }
void TCell::SetAsFloat(double value) { model().setCellDouble(m_col, m_row, value); }
int TCell::AsInteger() const { return int(model().cellInt(m_col, m_row)); }
void TCell::SetAsInteger(int value) { model().setCellInt(m_col, m_row, value); }
QString TCell::AsString() const { return model().displayText(m_col, m_row); }
void TCell::SetAsString(const QString& value)
{
    if (!model().setCellText(m_col, m_row, value))
        fail("'" + value.toStdString() + "' does not fit the column");
}
bool TCell::Empty() const { return model().cellIsEmpty(m_col, m_row); }
void TCell::SetEmpty(bool empty)
{
    if (empty)
        model().setCellEmpty(m_col, m_row);
}

namespace {

// A list column's items as a string list; each item's object is the record id it stands for.
class ListColumnItems : public rtl::TStrings {
public:
    explicit ListColumnItems(const TNxCustomColumn& column) : m_column(column) {}
    const char* ClassName() const override { return "TNxListColumnItems"; }

    int Count() const override { return int(m_column.target().items().size()); }
    std::u16string Get(int index) const override { return item(index).text.toStdU16String(); }
    void Put(int index, std::u16string_view s) override
    {
        change(index, [s](grid::ListItem& item) { item.text = QString::fromUtf16(s.data(), qsizetype(s.size())); });
    }
    rtl::ObjectRef GetObject(int index) const override { return item(index).id; }
    void PutObject(int index, rtl::ObjectRef object) override
    {
        change(index, [object](grid::ListItem& item) { item.id = object; });
    }
    void InsertObject(int index, std::u16string_view s, rtl::ObjectRef object) override
    {
        QVector<grid::ListItem> items = m_column.target().items();
        if (index < 0 || index > items.size())
            fail("List index out of bounds (" + std::to_string(index) + ")");
        items.insert(index, grid::ListItem{QString::fromUtf16(s.data(), qsizetype(s.size())), object});
        m_column.target().setItems(std::move(items));
    }
    void Delete(int index) override
    {
        item(index);
        QVector<grid::ListItem> items = m_column.target().items();
        items.removeAt(index);
        m_column.target().setItems(std::move(items));
    }
    void Clear() override { m_column.target().setItems({}); }

private:
    const grid::ListItem& item(int index) const
    {
        const QVector<grid::ListItem>& items = m_column.target().items();
        if (index < 0 || index >= items.size())
            fail("List index out of bounds (" + std::to_string(index) + ")");
        return items[index];
    }
    template <class Change>
    void change(int index, Change change)
    {
        item(index);
        QVector<grid::ListItem> items = m_column.target().items();
        change(items[index]);
        m_column.target().setItems(std::move(items));
    }
    const TNxCustomColumn& m_column;
};

} // namespace

TNxListColumn::~TNxListColumn() = default;

rtl::TStrings* TNxListColumn::Items() const
{
    if (!m_items)
        m_items = std::make_unique<ListColumnItems>(*this);
    return m_items.get();
}

quintptr TCell::ObjectReference() const { return model().cellStyle(m_col, m_row).reference; }
void TCell::SetObjectReference(quintptr object)
{
    changeStyle(model(), m_col, m_row, [object](auto& s) { s.reference = object; });
}

TNxScrollBar::TNxScrollBar(QScrollBar* bar, QObject* parent) : vcl::TPersistent(parent), m_bar(bar) {}
int TNxScrollBar::Position() const { return m_bar ? m_bar->value() : 0; }
void TNxScrollBar::SetPosition(int position)
{
    if (m_bar)
        m_bar->setValue(position);
}
int TNxScrollBar::Max() const { return m_bar ? m_bar->maximum() : 0; }

// ---- reflection tables

const vcl::ClassInfo& TNxScrollBar::staticClassInfo()
{
    using T = TNxScrollBar;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TNxScrollBar", &vcl::TPersistent::staticClassInfo())
        .property("Position", &T::Position, &T::SetPosition)
        .readOnly("Max", &T::Max)
        .build();
    return info;
}

const vcl::ClassInfo& TNxColumns::staticClassInfo()
{
    static const vcl::ClassInfo& info = vcl::ClassBuilder<TNxColumns>("TNxColumns", &vcl::TPersistent::staticClassInfo())
        .readOnly("Count", &TNxColumns::Count)
        .build();
    return info;
}

const vcl::ClassInfo& TColumnPart::staticClassInfo()
{
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TColumnPart>("TColumnPart", &vcl::TPersistent::staticClassInfo()).build();
    return info;
}

const vcl::ClassInfo& TColumnHeader::staticClassInfo()
{
    using T = TColumnHeader;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TColumnHeader", &TColumnPart::staticClassInfo())
        .property("Caption", &T::Caption, &T::SetCaption)
        .enumeration("Alignment", "TAlignment", &T::Alignment, &T::SetAlignment)
        .build();
    return info;
}

const vcl::ClassInfo& TColumnFooter::staticClassInfo()
{
    using T = TColumnFooter;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TColumnFooter", &TColumnPart::staticClassInfo())
        .enumeration("FormulaKind", "TFormulaKind", &T::FormulaKind, &T::SetFormulaKind)
        .property("FormulaValue", &T::FormulaValue, &T::SetFormulaValue)
        .readOnly("Caption", &T::Caption)
        .property("TextBefore", &T::TextBefore, &T::SetTextBefore)
        .property("TextAfter", &T::TextAfter, &T::SetTextAfter)
        .property("FormatMask", &T::FormatMask, &T::SetFormatMask)
        .enumeration("FormatMaskKind", "TFormatMaskKind", &T::FormatMaskKind, &T::SetFormatMaskKind)
        .enumeration("Alignment", "TAlignment", &T::Alignment, &T::SetAlignment)
        .build();
    return info;
}

const vcl::ClassInfo& TNxCustomColumn::staticClassInfo()
{
    using T = TNxCustomColumn;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TNxCustomColumn", &vcl::TPersistent::staticClassInfo())
        .readOnly("Index", &T::Index)
        .readOnly("Position", &T::Index)
        .property("Width", &T::Width, &T::SetWidth)
        .property("Visible", &T::Visible, &T::SetVisible)
        .enumeration("Alignment", "TAlignment", &T::Alignment, &T::SetAlignment)
        .color("Color", &T::Color, &T::SetColor)
        .object("Font", "TFont", &T::Font)
        .object("Header", "TColumnHeader", &T::Header)
        .object("Footer", "TColumnFooter", &T::Footer)
        .setProperty("Options", "TColumnOptions", "TColumnOption", &T::Options, &T::SetOptions)
        .readOnly("Sorted", &T::Sorted)
        .enumeration("SortKind", "TSortKind", &T::SortKind, &T::SetSortKind)
        .enumeration("SortType", "TSortType", &T::SortType, &T::SetSortType)
        .readOnly("SlideWidth", &T::SlideWidth)
        .property("FormatMask", &T::FormatMask, &T::SetFormatMask)
        .readOnly("TableName", &T::TableName)
        .readOnly("FieldName", &T::FieldName)
        .readOnly("FieldType", &T::FieldType)
        .readOnly("ForeignKey", &T::ForeignKey)
        .readOnly("ForeignKeyFull", &T::ForeignKeyFull)
        .build();
    return info;
}

// The kind classes add nothing to their base: a format mask, for one, is every column's.
#define ZENTRA_COLUMN_INFO(Name)                                                                              \
    const vcl::ClassInfo& Name::staticClassInfo()                                                             \
    {                                                                                                         \
        static const vcl::ClassInfo& info =                                                                   \
            vcl::ClassBuilder<Name>(#Name, &TNxCustomColumn::staticClassInfo()).build();                      \
        return info;                                                                                          \
    }

ZENTRA_COLUMN_INFO(TNxTextColumn)
ZENTRA_COLUMN_INFO(TNxNumberColumn)
ZENTRA_COLUMN_INFO(TNxDateColumn)
ZENTRA_COLUMN_INFO(TNxTimeColumn)
ZENTRA_COLUMN_INFO(TNxGraphicColumn)
ZENTRA_COLUMN_INFO(TNxIncrementColumn)
ZENTRA_COLUMN_INFO(TNxTreeColumn)
#undef ZENTRA_COLUMN_INFO

const vcl::ClassInfo& TNxListColumn::staticClassInfo()
{
    static const vcl::ClassInfo& info = vcl::ClassBuilder<TNxListColumn>("TNxListColumn", &TNxCustomColumn::staticClassInfo())
        .strings("Items", &TNxListColumn::Items)
        .build();
    return info;
}

const vcl::ClassInfo& TNxCheckBoxColumn::staticClassInfo()
{
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TNxCheckBoxColumn>("TNxCheckBoxColumn", &TNxCustomColumn::staticClassInfo())
            .event("OnChange", &TNxCheckBoxColumn::OnChange)
            .build();
    return info;
}

const vcl::ClassInfo& TRow::staticClassInfo()
{
    using T = TRow;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TRow", &vcl::TPersistent::staticClassInfo())
        .property("RowHeight", &T::RowHeight, &T::SetRowHeight)
        .property("Selected", &T::Selected, &T::SetSelected)
        .property("Visible", &T::Visible, &T::SetVisible)
        .property("ID", &T::ID, &T::SetID)
        .readOnly("Level", &T::Level)
        .build();
    return info;
}

const vcl::ClassInfo& TCell::staticClassInfo()
{
    using T = TCell;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TCell", &vcl::TPersistent::staticClassInfo())
        .color("Color", &T::Color, &T::SetColor)
        .color("TextColor", &T::TextColor, &T::SetTextColor)
        .setProperty("FontStyle", "TFontStyles", "TFontStyle", &T::FontStyle, &T::SetFontStyle)
        .property("Hint", &T::Hint, &T::SetHint)
        .property("AsBoolean", &T::AsBoolean, &T::SetAsBoolean)
        .floatProperty("AsDateTime", "TDateTime", &T::AsDateTime, &T::SetAsDateTime)
        .property("AsFloat", &T::AsFloat, &T::SetAsFloat)
        .property("AsInteger", &T::AsInteger, &T::SetAsInteger)
        .property("AsString", &T::AsString, &T::SetAsString)
        .property("Empty", &T::Empty, &T::SetEmpty)
        .build();
    return info;
}

} // namespace zentra::controls
