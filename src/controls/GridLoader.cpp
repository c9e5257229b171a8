#include "controls/GridLoader.h"

#include "app/state/AppState.h"
#include "controls/CurrencyText.h"
#include "controls/PictureBytes.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/rtl/FormatSettings.h"
#include "sql/LookupItems.h"
#include "sql/ResultSet.h"
#include "sql/SqlDialect.h"
#include "sql/StoredDateTime.h"
#include "sql/TableCatalogue.h"

#include <cmath>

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

QString langText(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

bool isRowNumberName(const QString& name)
{
    if (appState().isMySQL)
        return name.startsWith(QLatin1String("$autoinc"));
    return name.startsWith(QLatin1String("\"$autoinc\""));
}

// The type of a result column, told by its first non-NULL value (the engines
// deliver numbers as qint64 or double and binary data as bytes).
QMetaType::Type valueType(sql::ResultSet& result, int col)
{
    for (bool more = result.first(); more; more = result.next())
        if (!result.isNull(col))
            return QMetaType::Type(result.value(col).typeId());
    return QMetaType::UnknownType;
}

// A floating-point or large-integer result column.
bool numericColumn(sql::ResultSet& result, int col)
{
    const QMetaType::Type type = valueType(result, col);
    return type == QMetaType::Double || type == QMetaType::LongLong;
}

bool binaryColumn(sql::ResultSet& result, int col)
{
    return valueType(result, col) == QMetaType::QByteArray;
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

ColumnPlan addSearchColumn(DataGrid& view, const GridQuery& query, int index, sql::ResultSet& result,
                           const GridLoadSettings& settings)
{
    const GridQueryColumn& source = query.columns[index];
    const QString& type = source.type;
    const QString& main = query.mainTable;
    ColumnPlan plan;
    if (isRowNumberName(result.columnName(index))) {
        GridColumn& column = view.addColumn(ColumnKind::RowNumber);
        column.setWidth(5);
        column.texts.FieldType = QStringLiteral("AUTOINC");
        plan.rule = CellRule::RowNumber;
        return plan;
    }
    GridColumn* column = nullptr;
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
        plan.lookupKey = result.columnIndex(main + QStringLiteral(".id_") + source.table);
    } else if (type == QLatin1String("BOOLEAN")) {
        column = &view.addColumn(ColumnKind::List);
        column->setItems({{QString(), -1}, {langText(Lang().Yes, "Yes"), 1}, {langText(Lang().No, "No"), 0}});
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
        if (numericColumn(result, index)) {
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
        column->setInputCaption(langText(Lang().Calculated_field, "Calculated field"));
    } else if (type == QLatin1String("COUNTER")) {
        column = &view.addColumn(ColumnKind::Text);
        column->setSortType(grid::SortType::Numeric);
        column->setOption(grid::coCanInput, false);
        column->setInputCaption(langText(Lang().Counter_field, "Counter"));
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
    if (settings.rightToLeft)
        column->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return plan;
}

void writeNumber(grid::GridModel& model, int col, int row, const QVariant& value, QChar separator, bool keepOnFailure)
{
    switch (value.typeId()) {
    case QMetaType::Double: model.setCellDouble(col, row, value.toDouble()); return;
    case QMetaType::LongLong: model.setCellDouble(col, row, double(value.toLongLong())); return;
    default: break;
    }
    if (auto number = parseNumber(value.toString(), separator))
        model.setCellDouble(col, row, *number);
    else if (!keepOnFailure)
        model.setCellEmpty(col, row);
}

void writeSearchCell(grid::GridModel& model, const ColumnPlan& plan, int col, int row, sql::ResultSet& result,
                     QChar separator)
{
    if (plan.rule == CellRule::RowNumber)
        return;
    const bool null = result.isNull(col);
    switch (plan.rule) {
    case CellRule::Lookup: {
        if (null || plan.lookupKey < 0 || result.isNull(plan.lookupKey))
            return;
        const int item = model.column(col)->itemIndexOfId(result.asInteger(plan.lookupKey));
        if (item >= 0)
            model.setCellInt(col, row, item);
        return;
    }
    case CellRule::Integer: {
        if (null)
            return;
        if (result.value(col).typeId() == QMetaType::LongLong) {
            model.setCellInt(col, row, result.value(col).toLongLong());
            return;
        }
        bool ok = false;
        const qint64 value = result.asString(col).toLongLong(&ok);
        if (ok)
            model.setCellInt(col, row, value);
        return;
    }
    case CellRule::Real:
    case CellRule::CalcNumber:
    case CellRule::Currency:
        if (null || result.asString(col).isEmpty())
            return;
        writeNumber(model, col, row, result.value(col), separator, plan.rule == CellRule::Currency);
        return;
    case CellRule::DateTime: {
        if (null)
            return;
        const QString text = result.asString(col);
        const rtl::TDateTime value = sql::ParseStoredDateTime(text);
        // MySQL's zero date stands for no date.
        if (appState().isMySQL && value == 0)
            return;
        model.setCellDateTime(col, row, value);
        return;
    }
    case CellRule::Boolean: {
        if (null) {
            model.setCellInt(col, row, 0);
            return;
        }
        const QString text = result.asString(col);
        if (text == QLatin1String("1") || text == QLatin1String("True"))
            model.setCellInt(col, row, 1);
        else if (text == QLatin1String("0") || text == QLatin1String("False"))
            model.setCellInt(col, row, 2);
        return;
    }
    case CellRule::Picture: {
        if (null)
            return;
        const QImage picture = DecodePicture(result.asBytes(col));
        if (!picture.isNull())
            model.setCellPicture(col, row, picture);
        return;
    }
    case CellRule::Text:
    case CellRule::RowNumber:
        if (!null)
            model.setCellText(col, row, result.asString(col));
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

GridReloadState CaptureReloadState(const DataGrid& view, bool keepUserSort)
{
    GridReloadState state;
    state.widths = view.columnWidths();
    state.selectedRow = view.selectedRow();
    if (keepUserSort && view.sortedColumn() >= 0 && view.sortDirection() != grid::SortDirection::None) {
        state.sortColumn = view.sortedColumn();
        state.sortDirection = view.sortDirection();
    }
    return state;
}

void LoadSearchResult(DataGrid& view, const GridQuery& query, sql::ResultSet& result,
                      const GridLoadSettings& settings)
{
    grid::GridModel& model = view.gridModel();
    const int listColumns = std::min(int(query.columns.size()), result.columnCount() - query.joinCount - 1);
    QVector<ColumnPlan> plans;
    model.beginUpdate();
    for (int i = 0; i < listColumns; ++i)
        plans << addSearchColumn(view, query, i, result, settings);
    addKeyColumn(view);

    QStringList captions = settings.captions.isEmpty() ? QStringList() : settings.captions.split(QLatin1Char(','));
    if (settings.captions.isEmpty())
        for (int i = 0; i < result.columnCount(); ++i)
            captions << result.columnName(i);
    captions << QString();
    for (int i = 0; i < std::min(int(captions.size()), view.columnCount()); ++i)
        view.column(i)->setCaption(CaptionText(captions[i], true));

    const QChar separator = query.fullStopNumbers ? QLatin1Char('.') : systemSeparator();
    const int keyColumn = listColumns;
    const int idColumn = result.columnCount() - query.joinCount - 1;
    for (bool more = result.first(); more; more = result.next()) {
        const int row = model.addRow();
        for (int col = 0; col < listColumns; ++col)
            writeSearchCell(model, plans[col], col, row, result, separator);
        if (idColumn >= 0 && !result.isNull(idColumn))
            model.setCellText(keyColumn, row, QString::number(result.asInteger(idColumn)));
    }
    model.endUpdate();
}

void LoadFreeResult(DataGrid& view, sql::ResultSet& result, const GridLoadSettings& settings)
{
    grid::GridModel& model = view.gridModel();
    model.beginUpdate();
    QVector<ColumnKind> kinds;
    for (int c = 0; c < result.columnCount(); ++c) {
        ColumnKind kind = ColumnKind::Text;
        if (isRowNumberName(result.columnName(c)))
            kind = ColumnKind::RowNumber;
        else if (numericColumn(result, c))
            kind = ColumnKind::Number;
        else if (binaryColumn(result, c))
            kind = ColumnKind::Picture;
        GridColumn& column = view.addColumn(kind);
        if (kind == ColumnKind::Number) {
            grid::FooterSettings footer = column.footer();
            footer.maskKind = grid::FooterMaskKind::Float;
            footer.alignment = Qt::AlignRight | Qt::AlignVCenter;
            column.setFooter(footer);
        }
        if (settings.rightToLeft)
            column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        kinds << kind;
    }
    addKeyColumn(view);

    QStringList captions = settings.captions.isEmpty() ? QStringList() : settings.captions.split(QLatin1Char(','));
    if (settings.captions.isEmpty())
        for (int i = 0; i < result.columnCount(); ++i)
            captions << result.columnName(i);
    for (int i = 0; i < std::min(int(captions.size()), view.columnCount()); ++i)
        view.column(i)->setCaption(CaptionText(captions[i], false));

    const int keyColumn = result.columnCount();
    const int idColumn = result.columnIndex(QStringLiteral("id"));
    const QChar separator = systemSeparator();
    for (bool more = result.first(); more; more = result.next()) {
        const int row = model.addRow();
        for (int col = 0; col < kinds.size(); ++col) {
            if (kinds[col] == ColumnKind::RowNumber || result.isNull(col))
                continue;
            if (kinds[col] == ColumnKind::Picture) {
                const QImage picture = DecodePicture(result.asBytes(col));
                if (!picture.isNull())
                    model.setCellPicture(col, row, picture);
            } else if (kinds[col] == ColumnKind::Number) {
                writeNumber(model, col, row, result.value(col), separator, false);
            } else {
                const QString text = result.asString(col);
                if (!text.isEmpty())
                    model.setCellText(col, row, text);
            }
        }
        if (idColumn >= 0 && !result.isNull(idColumn))
            model.setCellText(keyColumn, row, result.asString(idColumn));
    }
    for (int col = view.columnCount() - 1; col >= 0; --col)
        if (view.column(col)->caption().contains(QLatin1String("delete_col")))
            model.deleteColumn(col);
    model.endUpdate();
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

void RestoreSearchWidths(DataGrid& view, const GridReloadState& state)
{
    const int oldCount = int(state.widths.size());
    if (oldCount == 0) {
        view.fitColumnWidths(15);
        return;
    }
    for (int col = 0; col < view.columnCount(); ++col)
        if (view.column(col)->visible())
            view.column(col)->setWidth(col < oldCount - 1 ? state.widths[col] : 80);
}

void RestoreFreeWidths(DataGrid& view, const GridReloadState& state)
{
    for (int col = 0; col < std::min(int(state.widths.size()), view.columnCount()); ++col)
        if (view.column(col)->visible())
            view.column(col)->setWidth(state.widths[col]);
}

void RestoreSortAndSelection(DataGrid& view, const GridReloadState& state)
{
    if (state.sortColumn >= 0 && state.sortColumn < view.columnCount())
        view.sortByColumn(state.sortColumn, state.sortDirection);
    const int last = view.rowCount() - 1;
    const int row = state.selectedRow <= last ? state.selectedRow : last;
    if (row >= 0)
        view.scrollToRow(row);
    view.setSelectedRow(row);
}

} // namespace zentra::controls
