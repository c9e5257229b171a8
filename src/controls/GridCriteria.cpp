#include "controls/GridCriteria.h"

#include "app/state/AppState.h"
#include "controls/CurrencyText.h"
#include "controls/DateControls.h"
#include "controls/GridControls.h"
#include "controls/LookupDisplay.h"
#include "controls/SqlLiteral.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMemo.h"
#include "lang/LangText.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Dialogs.h"
#include "sql/SqlDialect.h"
#include "sql/TableCatalogue.h"

#include <cmath>
#include <optional>

namespace zentra::controls {

using sql::Quoted;

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isComparison(const QString& filter)
{
    return filter == QLatin1String(">") || filter == QLatin1String(">=") || filter == QLatin1String("<")
        || filter == QLatin1String("<=");
}

// The number a search text stands for: written with "." as SQL writes it,
// or under the process-wide number settings as the user types it.
std::optional<double> searchNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    const auto typed = numberFromText(text.trimmed());
    return typed && std::isfinite(*typed) ? typed : std::nullopt;
}

// K of a lookup combo box or tree: the quoted foreign key, ".id" added for a bare table name.
QString lookupKey(const QString& foreignKey)
{
    QString key = sql::QuoteName(foreignKey);
    if (!foreignKey.contains(QLatin1Char('.')))
        key += QStringLiteral(".id");
    return key;
}

// "(K=a OR K=b ...)" over the ids.
QString anyOf(const QString& column, const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << column + QLatin1Char('=') + QString::number(id);
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QList<int> selectedRowIds(const TdbStringGridEx& grid, bool withIdOnly)
{
    QList<int> ids;
    for (int row : grid.Grid()->selectedRows()) {
        const int id = grid.dbIndexToID(row);
        if (!withIdOnly || id != -1)
            ids << id;
    }
    return ids;
}

bool isExactGrid(const vcl::TComponent* component)
{
    return dynamic_cast<const TdbStringGridEx*>(component) && !dynamic_cast<const TdbTreeView*>(component);
}

// The table.field items a filled criteria control adds to the list the
// joined tables are taken from; none when the control holds no value.
QStringList joinItems(vcl::TComponent* component)
{
    const auto item = [](const QString& table, const QString& field) { return table + QLatin1Char('.') + field; };
    if (auto* edit = dynamic_cast<TdbEdit*>(component))
        return edit->IsEmpty() ? QStringList() : QStringList{item(edit->dbTable(), edit->dbField())};
    if (auto* memo = dynamic_cast<TdbMemo*>(component))
        return memo->Text().isEmpty() ? QStringList() : QStringList{item(memo->dbTable(), memo->dbField())};
    if (auto* counter = dynamic_cast<TdbEditCount*>(component))
        return counter->Text().isEmpty() ? QStringList() : QStringList{item(counter->dbTable(), QStringLiteral("null"))};
    if (auto* box = dynamic_cast<TdbCheckBox*>(component))
        return box->State() == vcl::cbGrayed ? QStringList() : QStringList{item(box->dbTable(), box->dbField())};
    if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component))
        return picker->Checked() ? QStringList{item(picker->dbTable(), picker->dbField())} : QStringList();
    if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component))
        return {item(calendar->dbTable(), calendar->dbField())};
    if (auto* combo = dynamic_cast<TdbComboBox*>(component)) {
        const bool filled = combo->MultiSelect() ? !combo->CheckedIds().isEmpty() : combo->dbItemID() != -1;
        if (!filled)
            return {};
        return {item(combo->dbGetTableName(), combo->dbField()), combo->dbForeignKey()};
    }
    if (auto* tree = dynamic_cast<TdbTreeView*>(component)) {
        if (tree->dbItemID() == -1)
            return {};
        return {item(LookupTableOf(tree->dbForeignKey()), tree->dbField()), tree->dbForeignKey()};
    }
    if (auto* grid = dynamic_cast<TdbStringGridEx*>(component))
        return grid->dbItemID() == -1 ? QStringList() : QStringList{item(grid->dbGeneralTable(), QStringLiteral("id"))};
    return {};
}

// Builds the WHERE conditions of the search criteria.
class CriteriaBuilder {
public:
    CriteriaBuilder(const QString& mainTable, QWidget* owner) : m_main(mainTable), m_owner(owner) {}

    // The condition of one control; empty when it holds no value.
    QString condition(vcl::TComponent* component)
    {
        if (auto* edit = dynamic_cast<TdbEdit*>(component))
            return edit->IsEmpty() ? QString() : editCondition(*edit);
        if (auto* memo = dynamic_cast<TdbMemo*>(component)) {
            if (memo->Text().isEmpty())
                return {};
            return column(memo->dbTable(), memo->dbField()) + QStringLiteral(" LIKE '") + sql::EscapeSQL(memo->Text())
                + QLatin1Char('\'');
        }
        if (auto* counter = dynamic_cast<TdbEditCount*>(component))
            return counterCondition(*counter);
        if (auto* box = dynamic_cast<TdbCheckBox*>(component)) {
            if (box->State() == vcl::cbGrayed)
                return {};
            return column(box->dbTable(), box->dbField()) + (box->Checked() ? QStringLiteral("=1") : QStringLiteral("=0"));
        }
        if (auto* combo = dynamic_cast<TdbComboBox*>(component))
            return comboCondition(*combo);
        if (auto* tree = dynamic_cast<TdbTreeView*>(component)) {
            if (tree->dbItemID() == -1)
                return {};
            const QString key = lookupKey(tree->dbForeignKey());
            if (tree->Grid()->selectedCount() <= 1)
                return key + QLatin1Char('=') + QString::number(tree->dbItemID());
            return anyOf(key, selectedRowIds(*tree, true));
        }
        if (isExactGrid(component))
            return gridCondition(*static_cast<TdbStringGridEx*>(component));
        if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component))
            return picker->Checked() ? pickerCondition(*picker) : QString();
        if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component)) {
            const QString type = sql::FieldType(calendar->dbTable(), calendar->dbField());
            if (type != QLatin1String("DATE") && type != QLatin1String("CALC"))
                return {};
            return QStringLiteral("Date(") + column(calendar->dbTable(), calendar->dbField()) + QStringLiteral(") ")
                + calendar->dbFilter() + QStringLiteral(" Date(") + calendar->dbSQLDateTime() + QLatin1Char(')');
        }
        return {};
    }

    bool handledEdit() const { return m_handledEdit; }

private:
    // C: the quoted column, or the expression of a calculated field.
    static QString column(const QString& table, const QString& field)
    {
        if (sql::FieldType(table, field) == QLatin1String("CALC"))
            return sql::CalcExpression(table, field);
        return Quoted(table) + QLatin1Char('.') + Quoted(field);
    }

    void reportNotANumber(TdbEdit& edit, const QString& text)
    {
        const QString message = LangText(Lang().Not_a_number, "Not a number.");
        const QString caption = LangText(Lang().Error, "Error");
        vcl::messageBox(m_owner, QLatin1Char('"') + text + QStringLiteral("\" ") + message, caption, vcl::MsgButtons::Ok,
                        vcl::MsgIcon::Information);
        edit.SetText(QString());
    }

    QString editCondition(TdbEdit& edit)
    {
        m_handledEdit = true;
        QString value = edit.Text();
        if (!edit.EditMask().isEmpty())
            value = value.trimmed();
        const QString type = sql::FieldType(edit.dbTable(), edit.dbField());
        const QString filter = edit.dbFilter();
        bool numeric = false;
        if (type == QLatin1String("REAL") || type == QLatin1String("CURRENCY")) {
            value = generalNumberText(edit.Value(), QLatin1Char('.'));
            numeric = true;
        } else if (type == QLatin1String("INTEGER")) {
            // A whole number beyond 64 bits cannot become an integer literal: it is
            // compared as the number it is.
            const double whole = std::trunc(edit.Value());
            value = std::fabs(whole) < 9.2e18 ? QString::number(qint64(whole)) : generalNumberText(whole, QLatin1Char('.'));
            numeric = true;
        }
        QString col = Quoted(edit.dbTable()) + QLatin1Char('.') + Quoted(edit.dbField());
        if (type == QLatin1String("CALC")) {
            numeric = edit.NumbersOnly() || edit.dbCurrency();
            col = sql::CalcExpression(edit.dbTable(), edit.dbField());
        }
        const bool likeFilter = filter == QLatin1String("%s%") || filter == QLatin1String("s%");
        // A value compared as a number goes into the SQL unquoted, so it must
        // be one: anything else is refused instead of reaching the statement.
        if (isComparison(filter) || (numeric && !likeFilter)) {
            const auto number = searchNumber(value);
            if (!number) {
                reportNotANumber(edit, value);
                return {};
            }
            value = generalNumberText(*number, QLatin1Char('.'));
        }
        value = sql::EscapeSQL(value);
        if (filter == QLatin1String("%s%"))
            return col + QStringLiteral(" LIKE '%") + value + QStringLiteral("%'");
        if (filter == QLatin1String("s%"))
            return col + QStringLiteral(" LIKE '") + value + QStringLiteral("%'");
        // A number is compared with one of the operators; any other filter
        // (none set at all) adds no condition, as for a text.
        if (numeric || isComparison(filter))
            return isComparison(filter) || filter == QLatin1String("=") || filter == QLatin1String("<>")
                ? col + filter + value
                : QString();
        if (filter == QLatin1String("="))
            return col + QStringLiteral(" LIKE '") + value + QLatin1Char('\'');
        if (filter == QLatin1String("<>"))
            return col + QStringLiteral(" <> '") + value + QLatin1Char('\'');
        return {};
    }

    // The record counter's value is compared as a number, so only a whole
    // number is taken.
    static QString counterCondition(const TdbEditCount& counter)
    {
        bool ok = false;
        const qint64 number = counter.Text().trimmed().toLongLong(&ok);
        if (counter.Text().isEmpty() || !ok)
            return {};
        return Quoted(counter.dbTable()) + QStringLiteral(".record_count = ") + QString::number(number);
    }

    static QString comboCondition(const TdbComboBox& combo)
    {
        const QString key = lookupKey(combo.dbForeignKey());
        if (combo.MultiSelect()) {
            const QList<int> ids = combo.CheckedIds();
            return ids.isEmpty() ? QString() : anyOf(key, ids);
        }
        if (combo.dbItemID() == -1)
            return {};
        return key + QLatin1Char('=') + QString::number(combo.dbItemID());
    }

    QString gridCondition(const TdbStringGridEx& grid) const
    {
        if (grid.dbItemID() == -1)
            return {};
        QString key;
        const QString general = grid.dbGeneralTable();
        if (general.contains(QLatin1Char('.')))
            key = Quoted(grid.dbGetFKTable()) + QLatin1Char('.') + Quoted(grid.dbGetFKName());
        else if (sameName(general, m_main))
            key = Quoted(m_main) + QStringLiteral(".id");
        else
            key = Quoted(m_main) + QLatin1Char('.') + Quoted(QStringLiteral("id_") + general);
        if (grid.Grid()->selectedCount() == 1)
            return key + QLatin1Char('=') + QString::number(grid.dbItemID());
        return anyOf(key, selectedRowIds(grid, false));
    }

    QString pickerCondition(const TdbDateTimePicker& picker) const
    {
        const QString type = sql::FieldType(picker.dbTable(), picker.dbField());
        const QString col = column(picker.dbTable(), picker.dbField());
        const QString filter = picker.dbFilter();
        const bool calc = type == QLatin1String("CALC");
        const rtl::TDateTime value = picker.DateTime();
        if (picker.Kind() == vcl::dtkDate) {
            const rtl::TDateTime day = std::floor(value);
            const QString v1 = QLatin1Char('\'') + dateTimeText(day) + QLatin1Char('\'');
            const bool monthYear = picker.dbKind() == QLatin1String("dtkMonthYear");
            if (!monthYear && (type == QLatin1String("DATE") || calc))
                return QStringLiteral("Date(") + col + QStringLiteral(") ") + filter + QStringLiteral(" Date(") + v1
                    + QLatin1Char(')');
            if (monthYear && type == QLatin1String("DATE"))
                return monthCondition(col, filter, day);
            if (type == QLatin1String("DATETIME")) {
                const QString e1 = v1.left(12) + QStringLiteral("23:59:59.999'");
                return rangeCondition(col, filter, v1, e1);
            }
            return {};
        }
        const QChar quote = appState().isMySQL ? QLatin1Char('\'') : QLatin1Char('"');
        if (type == QLatin1String("TIME") || calc) {
            const rtl::TDateTime time = value - std::floor(value);
            return QStringLiteral("Time(") + col + QStringLiteral(") ") + filter + QStringLiteral(" Time(") + quote
                + timeOnlyText(time) + quote + QLatin1Char(')');
        }
        if (type == QLatin1String("DATETIME") && !picker.dbCalendarControl().isEmpty()) {
            const auto day = calendarDay(picker);
            if (!day)
                return {};
            const rtl::TDateTime moment = *day + (value - std::floor(value));
            const QString literal = quote + dateTimeText(moment) + quote;
            if (appState().isMySQL)
                return QLatin1Char(' ') + col + QLatin1Char(' ') + filter + QLatin1Char(' ') + literal;
            return QStringLiteral("datetime(") + col + QStringLiteral(") ") + filter + QStringLiteral(" datetime(")
                + literal + QLatin1Char(')');
        }
        return {};
    }

    // The day of the control a time picker takes its date from.
    static std::optional<rtl::TDateTime> calendarDay(const TdbDateTimePicker& picker)
    {
        vcl::TComponent* owner = picker.Owner();
        vcl::TComponent* source = owner ? owner->FindComponent(picker.dbCalendarControl()) : nullptr;
        if (auto* other = dynamic_cast<TdbDateTimePicker*>(source))
            return std::floor(other->DateTime());
        if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(source))
            return std::floor(calendar->Date());
        return std::nullopt;
    }

    static QString monthCondition(const QString& col, const QString& filter, rtl::TDateTime day)
    {
        const int year = rtl::YearOf(day), month = rtl::MonthOf(day);
        const rtl::TDateTime first = rtl::EncodeDate(year, month, 1);
        const rtl::TDateTime last = rtl::EncodeDate(year, month, rtl::DaysInAMonth(year, month));
        const QString begin = QLatin1Char('"') + dateTimeText(first) + QLatin1Char('"');
        const QString end = QLatin1Char('"') + dateTimeText(last).left(11) + QStringLiteral("23:59:59.999\"");
        if (filter == QLatin1String("="))
            return QLatin1Char('(') + col + QStringLiteral(" >= ") + begin + QStringLiteral(") AND (") + col
                + QStringLiteral(" <= ") + end + QLatin1Char(')');
        if (filter == QLatin1String(">"))
            return col + QStringLiteral(" > ") + end;
        if (filter == QLatin1String("<"))
            return col + QStringLiteral(" < ") + begin;
        if (filter == QLatin1String(">="))
            return col + QStringLiteral(" >= ") + begin;
        if (filter == QLatin1String("<="))
            return col + QStringLiteral(" <= ") + end;
        return {};
    }

    static QString rangeCondition(const QString& col, const QString& filter, const QString& start, const QString& end)
    {
        if (filter == QLatin1String("="))
            return QLatin1Char('(') + col + QStringLiteral(" >= ") + start + QStringLiteral(" AND ") + col
                + QStringLiteral(" <= ") + end + QLatin1Char(')');
        if (filter == QLatin1String(">"))
            return col + QStringLiteral(" > ") + end;
        if (filter == QLatin1String(">="))
            return col + QStringLiteral(" >= ") + start;
        if (filter == QLatin1String("<"))
            return col + QStringLiteral(" < ") + start;
        if (filter == QLatin1String("<="))
            return col + QStringLiteral(" <= ") + end;
        return {};
    }

    QString m_main;
    QWidget* m_owner;
    bool m_handledEdit = false;
};

} // namespace

QStringList CriteriaJoinItems(const QList<vcl::TComponent*>& criteria)
{
    QStringList items;
    for (vcl::TComponent* control : criteria)
        items << joinItems(control);
    return items;
}

SearchConditions CriteriaConditions(const QString& mainTable, const QList<vcl::TComponent*>& criteria, QWidget* owner)
{
    CriteriaBuilder builder(mainTable, owner);
    SearchConditions result;
    for (vcl::TComponent* control : criteria) {
        const QString condition = builder.condition(control);
        if (!condition.isEmpty())
            result.conditions << condition;
    }
    result.handledEdit = builder.handledEdit();
    return result;
}

} // namespace zentra::controls
