#include "controls/GridLoader.h"

#include "app/state/AppState.h"
#include "controls/CurrencyText.h"
#include "controls/PictureBytes.h"
#include "lang/LangText.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/rtl/FormatSettings.h"
#include "sql/LookupItems.h"
#include "sql/SqlDialect.h"
#include "sql/StoredDateTime.h"
#include "sql/TableCatalogue.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace zentra::controls {

namespace {

using grid::ColumnKind;
using grid::DataGrid;
using grid::GridColumn;

// How the cells of a search column are written.
enum class CellRule { RowNumber, Lookup, Integer, Real, Currency, DateTime, Boolean, Picture, CalcNumber, Text };

struct ColumnPlan {
    CellRule rule = CellRule::Text;
    int lookupKey = -1; // result column "M.id_T" of a lookup column
};

bool isRowNumberName(const QString& name)
{
    if (appState().isMySQL)
        return name.startsWith(QLatin1String("$autoinc"));
    return name.startsWith(QLatin1String("\"$autoinc\""));
}

// Position of a result column of that name (letter case ignored), or -1.
int indexOfName(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList captionList(const QString& captions, const QStringList& names)
{
    return captions.isEmpty() ? names : captions.split(QLatin1Char(','));
}

QStringList columnNames(const sql::RowValues& columns)
{
    QStringList names;
    for (int c = 0; c < columns.columnCount(); ++c)
        names << columns.columnName(c);
    return names;
}

// Numbers read from text: the process-wide settings first, then the text with
// its separators turned to the working one, then the database's own form
// with a full stop (MySQL sends DECIMAL values as text).
std::optional<double> parseNumber(const QString& text, QChar workingSeparator)
{
    if (auto value = numberFromText(text))
        return value;
    QString changed = text;
    if (workingSeparator == QLatin1Char(','))
        changed.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        changed.replace(QLatin1Char(','), QLatin1Char('.'));
    if (auto value = numberFromText(changed))
        return value;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A floating-point or large-integer result column, judged by the value the
// engine delivered in the first row.
bool isNumber(sql::ValueType type)
{
    return type == sql::ValueType::Integer || type == sql::ValueType::Real;
}

QString textOf(const sql::RowValues& values, int col)
{
    return QString::fromUtf8(values.utf8(col));
}

std::optional<qint64> integerOf(const sql::RowValues& values, int col)
{
    switch (values.type(col)) {
    case sql::ValueType::Integer: return values.integer(col);
    case sql::ValueType::Real: {
        const double value = values.real(col);
        if (value == std::trunc(value) && std::fabs(value) < 9.2e18)
            return qint64(value);
        return std::nullopt;
    }
    case sql::ValueType::Text: {
        bool ok = false;
        const qint64 value = values.utf8(col).toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

// The record id as the key column's text, without a string in between.
void writeKey(grid::GridModel& model, int col, int row, qint64 id)
{
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(id));
    model.setCellTextUtf8(col, row, QByteArrayView(digits, length));
}

void addKeyColumn(DataGrid& view)
{
    GridColumn& key = view.addColumn(ColumnKind::Text);
    key.setWidth(0);
    key.setVisible(false);
    key.setOptions({});
    key.texts.FieldName = QStringLiteral("KEY");
}

void setEditable(GridColumn& column, bool allowEdit)
{
    column.setOption(grid::coEditing, allowEdit);
}

ColumnPlan addSearchColumn(DataGrid& view, const GridQuery& query, int index, const QStringList& names,
                           bool numericValue, const GridLoadSettings& settings)
{
    const GridQueryColumn& source = query.columns[index];
    const QString& type = source.type;
    const QString& main = query.mainTable;
    ColumnPlan plan;
    if (isRowNumberName(names[index])) {
        GridColumn& column = view.addColumn(ColumnKind::RowNumber);
        column.setWidth(5);
        column.texts.FieldType = QStringLiteral("AUTOINC");
        plan.rule = CellRule::RowNumber;
        return plan;
    }
    GridColumn* column = nullptr;
    if (settings.tree && index == 0) {
        column = &view.addColumn(ColumnKind::Tree);
        column->setShowLines(settings.showLines);
        column->setExpandLock(settings.expandLock);
        column->setOption(grid::coCanSort, false);
        column->texts.FieldType = QStringLiteral("TEXT");
        column->texts.TableName = source.table;
        column->texts.FieldName = source.field;
        column->setWidth(5);
        return plan;
    }
    const bool lookup = source.table.compare(main, Qt::CaseInsensitive) != 0
        && sql::FieldExists(main, QStringLiteral("id_") + source.table)
        && !(type == QLatin1String("CALC")
             && sql::CalcExpression(source.table, source.field).contains(QLatin1String("select "), Qt::CaseInsensitive));
    if (lookup) {
        column = &view.addColumn(ColumnKind::List);
        QList<sql::LookupItem> items;
        sql::LoadLookupItems(source.table, source.field, items, true, type);
        QVector<grid::ListItem> listItems;
        for (const sql::LookupItem& item : items)
            listItems.push_back({item.text, item.id});
        column->setItems(listItems);
        column->texts.FieldType = QStringLiteral("FK");
        column->texts.ForeignKey = QStringLiteral("id_") + source.table;
        column->texts.ForeignKeyFull = main + QStringLiteral(".id_") + source.table;
        setEditable(*column, settings.allowEdit);
        plan.rule = CellRule::Lookup;
        const QString keyName = main + QStringLiteral(".id_") + source.table;
        plan.lookupKey = indexOfName(names, keyName);
    } else if (type == QLatin1String("BOOLEAN")) {
        column = &view.addColumn(ColumnKind::List);
        column->setItems({{QString(), -1}, {LangText(Lang().Yes, "Yes"), 1}, {LangText(Lang().No, "No"), 0}});
        setEditable(*column, settings.allowEdit);
        plan.rule = CellRule::Boolean;
    } else if (type == QLatin1String("CURRENCY")) {
        column = &view.addColumn(ColumnKind::Number);
        column->setAllowFractions(true);
        column->setAllowSign(true);
        column->setFormatMask(sql::NumberFormat(source.table, source.field));
        column->setTextBefore(sql::FieldAttribute(source.table, source.field, 1));
        column->setTextAfter(sql::FieldAttribute(source.table, source.field, 2));
        grid::FooterSettings footer = column->footer();
        footer.mask = column->formatMask();
        footer.maskKind = grid::FooterMaskKind::Float;
        footer.alignment = column->alignment();
        column->setFooter(footer);
        setEditable(*column, settings.allowEdit);
        plan.rule = CellRule::Currency;
    } else if (type == QLatin1String("DATETIME") || type == QLatin1String("DATE")) {
        column = &view.addColumn(type == QLatin1String("DATE") ? ColumnKind::Date : ColumnKind::DateTime);
        setEditable(*column, settings.allowEdit);
        plan.rule = CellRule::DateTime;
    } else if (type == QLatin1String("TIME")) {
        column = &view.addColumn(ColumnKind::Time);
        setEditable(*column, settings.allowEdit);
        plan.rule = CellRule::DateTime;
    } else if (type == QLatin1String("INTEGER") || type == QLatin1String("REAL")) {
        const bool real = type == QLatin1String("REAL");
        column = &view.addColumn(ColumnKind::Number);
        column->setAllowFractions(real);
        column->setAllowSign(true);
        grid::FooterSettings footer = column->footer();
        footer.alignment = column->alignment();
        column->setFooter(footer);
        setEditable(*column, settings.allowEdit);
        plan.rule = real ? CellRule::Real : CellRule::Integer;
    } else if (type == QLatin1String("CALC")) {
        if (numericValue) {
            column = &view.addColumn(ColumnKind::Number);
            column->setAllowFractions(true);
            column->setAllowSign(true);
            grid::FooterSettings footer = column->footer();
            footer.maskKind = grid::FooterMaskKind::Float;
            footer.alignment = Qt::AlignRight | Qt::AlignVCenter;
            column->setFooter(footer);
            plan.rule = CellRule::CalcNumber;
        } else {
            column = &view.addColumn(ColumnKind::Text);
        }
        column->setOption(grid::coCanInput, false);
        column->setInputCaption(LangText(Lang().Calculated_field, "Calculated field"));
    } else if (type == QLatin1String("COUNTER")) {
        column = &view.addColumn(ColumnKind::Text);
        column->setSortType(grid::SortType::Numeric);
        column->setOption(grid::coCanInput, false);
        column->setInputCaption(LangText(Lang().Counter_field, "Counter"));
        plan.rule = CellRule::Integer;
    } else if (type == QLatin1String("IMAGE")) {
        column = &view.addColumn(ColumnKind::Picture);
        plan.rule = CellRule::Picture;
    } else {
        column = &view.addColumn(ColumnKind::Text);
        setEditable(*column, settings.allowEdit);
    }
    if (!lookup && type != QLatin1String("CALC") && type != QLatin1String("COUNTER") && type != QLatin1String("IMAGE")
        && column->kind() == ColumnKind::Text)
        column->texts.FieldType = QStringLiteral("TEXT");
    else if (!lookup)
        column->texts.FieldType = type;
    column->texts.TableName = source.table;
    column->texts.FieldName = source.field;
    column->setWidth(5);
    if (settings.tree)
        column->setOption(grid::coCanSort, false);
    if (settings.rightToLeft)
        column->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return plan;
}

// A number cell from an engine's number or from text (left as it is, or
// emptied, when the text reads as no number).
void writeNumber(grid::GridModel& model, int col, int row, const sql::RowValues& values, int source, QChar separator,
                 bool keepOnFailure)
{
    switch (values.type(source)) {
    case sql::ValueType::Integer: model.setCellDouble(col, row, double(values.integer(source))); return;
    case sql::ValueType::Real: model.setCellDouble(col, row, values.real(source)); return;
    case sql::ValueType::Null: return;
    default: break;
    }
    const QString text = textOf(values, source);
    if (text.isEmpty())
        return;
    if (auto number = parseNumber(text, separator))
        model.setCellDouble(col, row, *number);
    else if (!keepOnFailure)
        model.setCellEmpty(col, row);
}

void writePicture(grid::GridModel& model, int col, int row, const sql::RowValues& values, int source)
{
    if (values.type(source) != sql::ValueType::Bytes)
        return;
    const QByteArrayView bytes = values.utf8(source);
    const QImage picture = DecodePicture(QByteArray(bytes.data(), bytes.size()));
    if (!picture.isNull())
        model.setCellPicture(col, row, picture);
}

void writeSearchCell(grid::GridModel& model, const ColumnPlan& plan, int col, int row, const sql::RowValues& values,
                     QChar separator)
{
    if (plan.rule == CellRule::RowNumber)
        return;
    const sql::ValueType type = values.type(col);
    if (type == sql::ValueType::Null) {
        if (plan.rule == CellRule::Boolean)
            model.setCellInt(col, row, 0);
        return;
    }
    switch (plan.rule) {
    case CellRule::Lookup: {
        const auto id = plan.lookupKey < 0 ? std::nullopt : integerOf(values, plan.lookupKey);
        const int item = id ? model.column(col)->itemIndexOfId(*id) : -1;
        if (item >= 0)
            model.setCellInt(col, row, item);
        return;
    }
    case CellRule::Integer:
        if (const auto value = integerOf(values, col))
            model.setCellInt(col, row, *value);
        return;
    case CellRule::Real:
    case CellRule::CalcNumber:
    case CellRule::Currency:
        writeNumber(model, col, row, values, col, separator, plan.rule == CellRule::Currency);
        return;
    case CellRule::DateTime: {
        const rtl::TDateTime value = sql::ParseStoredDateTime(textOf(values, col));
        // MySQL's zero date stands for no date.
        if (appState().isMySQL && value == 0)
            return;
        model.setCellDateTime(col, row, value);
        return;
    }
    case CellRule::Boolean: {
        const QByteArrayView text = values.utf8(col);
        if (text == "1" || text == "True")
            model.setCellInt(col, row, 1);
        else if (text == "0" || text == "False")
            model.setCellInt(col, row, 2);
        return;
    }
    case CellRule::Picture:
        writePicture(model, col, row, values, col);
        return;
    case CellRule::Text:
    case CellRule::RowNumber:
        model.setCellTextUtf8(col, row, values.utf8(col));
        return;
    }
}

QChar systemSeparator()
{
    return QChar(rtl::formatSettings().DecimalSeparator);
}

} // namespace

QString CaptionText(QString caption, bool commas)
{
    caption.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
    if (commas)
        caption.replace(QLatin1String(";comma"), QLatin1String(","));
    return caption;
}

SearchRowsLoader::SearchRowsLoader(DataGrid& view, const GridQuery& query, const GridLoadSettings& settings)
    : m_grid(view), m_query(query), m_settings(settings),
      m_separator(query.fullStopNumbers ? QLatin1Char('.') : systemSeparator())
{
    m_grid.gridModel().beginUpdate();
}

SearchRowsLoader::~SearchRowsLoader()
{
    m_grid.gridModel().endUpdate();
}

void SearchRowsLoader::start(const sql::RowValues& columns)
{
    m_names = columnNames(columns);
    m_idColumn = int(m_names.size()) - m_query.joinCount - 1;
    m_listColumns = std::max(0, std::min(int(m_query.columns.size()), m_idColumn));
}

void SearchRowsLoader::ensureColumns(const sql::RowValues* firstRow)
{
    if (!m_built)
        buildColumns(firstRow);
}

void SearchRowsLoader::buildColumns(const sql::RowValues* firstRow)
{
    m_built = true;
    for (int i = 0; i < m_listColumns; ++i) {
        const bool numeric = firstRow && isNumber(firstRow->type(i));
        const ColumnPlan plan = addSearchColumn(m_grid, m_query, i, m_names, numeric, m_settings);
        m_rules << int(plan.rule);
        m_lookupKeys << plan.lookupKey;
    }
    if (!m_settings.tree)
        addKeyColumn(m_grid);
    QStringList captions = captionList(m_settings.captions, m_names);
    captions << QString();
    for (int i = 0; i < std::min(int(captions.size()), m_grid.columnCount()); ++i)
        m_grid.column(i)->setCaption(CaptionText(captions[i], true));
}

void SearchRowsLoader::row(const sql::RowValues& values)
{
    if (!m_built)
        buildColumns(&values);
    grid::GridModel& model = m_grid.gridModel();
    const int row = placeRow ? placeRow(model) : model.addRow();
    m_lastRow = row;
    if (row < 0)
        return;
    for (int col = 0; col < m_listColumns; ++col)
        writeSearchCell(model, {CellRule(m_rules[col]), m_lookupKeys[col]}, col, row, values, m_separator);
    if (m_idColumn < 0)
        return;
    if (const auto id = integerOf(values, m_idColumn)) {
        if (m_settings.tree)
            model.setRowId(row, *id);
        else
            writeKey(model, m_listColumns, row, *id);
    }
}

void SearchRowsLoader::finish()
{
    if (!m_built)
        buildColumns(nullptr);
}

FreeRowsLoader::FreeRowsLoader(DataGrid& view, const GridLoadSettings& settings) : m_grid(view), m_settings(settings)
{
    m_grid.gridModel().beginUpdate();
}

FreeRowsLoader::~FreeRowsLoader()
{
    m_grid.gridModel().endUpdate();
}

void FreeRowsLoader::start(const sql::RowValues& columns)
{
    m_names = columnNames(columns);
    m_idColumn = indexOfName(m_names, QStringLiteral("id"));
}

void FreeRowsLoader::buildColumns(const sql::RowValues* firstRow)
{
    m_built = true;
    for (int c = 0; c < m_names.size(); ++c) {
        const sql::ValueType type = firstRow ? firstRow->type(c) : sql::ValueType::Null;
        ColumnKind kind = ColumnKind::Text;
        if (isRowNumberName(m_names[c]))
            kind = ColumnKind::RowNumber;
        else if (isNumber(type))
            kind = ColumnKind::Number;
        else if (type == sql::ValueType::Bytes)
            kind = ColumnKind::Picture;
        GridColumn& column = m_grid.addColumn(kind);
        if (kind == ColumnKind::Number) {
            grid::FooterSettings footer = column.footer();
            footer.maskKind = grid::FooterMaskKind::Float;
            footer.alignment = Qt::AlignRight | Qt::AlignVCenter;
            column.setFooter(footer);
        }
        if (m_settings.rightToLeft)
            column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_kinds << kind;
    }
    addKeyColumn(m_grid);
    const QStringList captions = captionList(m_settings.captions, m_names);
    for (int i = 0; i < std::min(int(captions.size()), m_grid.columnCount()); ++i)
        m_grid.column(i)->setCaption(CaptionText(captions[i], false));
}

void FreeRowsLoader::row(const sql::RowValues& values)
{
    if (!m_built)
        buildColumns(&values);
    grid::GridModel& model = m_grid.gridModel();
    const int row = model.addRow();
    const QChar separator = systemSeparator();
    for (int col = 0; col < m_kinds.size(); ++col) {
        if (m_kinds[col] == ColumnKind::RowNumber || values.type(col) == sql::ValueType::Null)
            continue;
        if (m_kinds[col] == ColumnKind::Picture)
            writePicture(model, col, row, values, col);
        else if (m_kinds[col] == ColumnKind::Number)
            writeNumber(model, col, row, values, col, separator, false);
        else
            model.setCellTextUtf8(col, row, values.utf8(col));
    }
    if (m_idColumn >= 0 && values.type(m_idColumn) != sql::ValueType::Null)
        model.setCellTextUtf8(int(m_kinds.size()), row, values.utf8(m_idColumn));
}

void FreeRowsLoader::finish()
{
    if (!m_built)
        buildColumns(nullptr);
    for (int col = m_grid.columnCount() - 1; col >= 0; --col)
        if (m_grid.column(col)->caption().contains(QLatin1String("delete_col")))
            m_grid.gridModel().deleteColumn(col);
}

void ApplyFooters(DataGrid& view, const QString& listFooters)
{
    bool anyFormula = false;
    const QStringList items = listFooters.split(QLatin1Char(','));
    for (int j = 0; j < std::min(int(items.size()), view.columnCount()); ++j) {
        const QString& item = items[j];
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        const qsizetype caret = item.indexOf(QLatin1Char('^'));
        if (colon < 0 || caret < 0)
            continue;
        const QString kind = item.left(colon);
        GridColumn& column = *view.column(j);
        grid::FooterSettings footer = column.footer();
        footer.formula = grid::FooterFormula::None;
        footer.textBefore = caret > colon ? item.mid(colon + 1, caret - colon - 1) : QString();
        footer.textAfter = item.mid(caret + 1);
        static const std::pair<const char*, grid::FooterFormula> kinds[] = {
            {"Sum", grid::FooterFormula::Sum},         {"Count", grid::FooterFormula::Count},
            {"Average", grid::FooterFormula::Average}, {"Maximum", grid::FooterFormula::Maximum},
            {"Minimum", grid::FooterFormula::Minimum}, {"Distinct", grid::FooterFormula::Distinct},
        };
        for (const auto& [name, formula] : kinds)
            if (kind == QLatin1String(name))
                footer.formula = formula;
        if (kind == QLatin1String("None"))
            footer.mask.clear();
        column.setFooter(footer);
        anyFormula = anyFormula || footer.formula != grid::FooterFormula::None;
    }
    if (!anyFormula)
        return;
    view.setOption(grid::goFooter, true);
    view.gridModel().recalculateFooters();
}

} // namespace zentra::controls
