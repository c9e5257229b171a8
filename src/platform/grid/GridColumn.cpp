/*
 * Builds a column with defaults chosen by its kind and routes each setter through changed(), which
 * calls the callback the model installs. The kind fixes storage for good: text and tree store
 * text; number, date and time kinds store reals; list and checkbox store integers; picture and
 * row-number store nothing. Setters affecting width, visibility or tree drawing pass layout as
 * true. Until a callback is installed, changes are simply kept.
 */
#include "platform/grid/GridColumn.h"

namespace grid {

namespace {

StorageType storageOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::Tree: return StorageType::Text;
    case ColumnKind::Number:
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::DateTime: return StorageType::Real;
    case ColumnKind::List:
    case ColumnKind::CheckBox: return StorageType::Integer;
    case ColumnKind::Picture:
    case ColumnKind::RowNumber: return StorageType::None;
    }
    return StorageType::None;
}

SortType sortTypeOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Number:
    case ColumnKind::CheckBox:
    case ColumnKind::RowNumber: return SortType::Numeric;
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::DateTime: return SortType::Date;
    default: return SortType::Text;
    }
}

} // namespace

GridColumn::GridColumn(ColumnKind kind)
    : m_kind(kind), m_sortType(sortTypeOf(kind)), m_cells(storageOf(kind))
{
    // Input and sorting are allowed by default. Number columns are right-aligned and checkbox
    // columns centred. Picture and row-number columns are centred and get no options at all.
    m_options = coCanInput | coCanSort;
    if (kind == ColumnKind::Number)
        m_alignment = Qt::AlignRight | Qt::AlignVCenter;
    if (kind == ColumnKind::CheckBox || kind == ColumnKind::Picture || kind == ColumnKind::RowNumber)
        m_alignment = Qt::AlignCenter;
    if (kind == ColumnKind::Picture || kind == ColumnKind::RowNumber)
        m_options = {};
}

bool GridColumn::kindIsEditable() const
{
    return m_kind != ColumnKind::Picture && m_kind != ColumnKind::RowNumber;
}

void GridColumn::changed(bool layout)
{
    if (m_notify)
        m_notify(layout);
}

void GridColumn::setCaption(const QString& caption)
{
    m_caption = caption;
    changed();
}

void GridColumn::setColor(const QColor& color)
{
    m_color = color;
    changed();
}

void GridColumn::setTextColor(const QColor& color)
{
    m_textColor = color;
    changed();
}

void GridColumn::setFont(const std::optional<QFont>& font)
{
    m_font = font;
    changed();
}

void GridColumn::setHeaderAlignment(Qt::Alignment alignment)
{
    m_headerAlignment = alignment;
    changed();
}

void GridColumn::setWidth(int width)
{
    // Negative widths are ignored, and setting the same width again sends no notice.
    if (width < 0 || width == m_width)
        return;
    m_width = width;
    changed(true);
}

void GridColumn::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    changed();
}

void GridColumn::setVisible(bool visible)
{
    // An unchanged visibility sends no notice.
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed(true);
}

void GridColumn::setOptions(ColumnOptions options)
{
    m_options = options;
    changed();
}

void GridColumn::setOption(ColumnOption option, bool on)
{
    // Goes through setOptions, so one change sends exactly one notice.
    setOptions(on ? (m_options | option) : (m_options & ~ColumnOptions(option)));
}

void GridColumn::setFormatMask(const QString& mask)
{
    m_formatMask = mask;
    changed();
}

void GridColumn::setTextBefore(const QString& text)
{
    m_textBefore = text;
    changed();
}

void GridColumn::setTextAfter(const QString& text)
{
    m_textAfter = text;
    changed();
}

void GridColumn::setItems(QVector<ListItem> items)
{
    m_items = std::move(items);
    changed();
}

int GridColumn::itemIndexOfId(int64_t id) const
{
    // A linear search that returns the first item with the id.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == id)
            return i;
    return -1;
}

void GridColumn::setShowLines(bool on)
{
    m_showLines = on;
    changed(true);
}

void GridColumn::setExpandLock(bool on)
{
    m_expandLock = on;
    changed(true);
}

void GridColumn::setInputValue(const QString& value)
{
    m_inputValue = value;
    changed();
}

void GridColumn::setInputCaption(const QString& caption)
{
    m_inputCaption = caption;
    changed();
}

void GridColumn::setFooter(const FooterSettings& footer)
{
    m_footer = footer;
    changed();
}

} // namespace grid
