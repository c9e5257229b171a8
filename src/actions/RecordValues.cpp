#include "actions/RecordValues.h"

#include "actions/Actions.h"
#include "actions/FileFields.h"
#include "app/state/AppState.h"
#include "controls/CurrencyText.h"
#include "controls/DateControls.h"
#include "controls/FileControls.h"
#include "controls/GridControls.h"
#include "controls/MapMarkerSql.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMap.h"
#include "controls/TdbMemo.h"
#include "forms/TAForm.h"
#include "lang/uLang.h"
#include "platform/rtl/DateTime.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"

#include <cmath>

namespace zentra::actions {

using namespace zentra::controls;

namespace {

QString quotedText(const QString& text)
{
    return QLatin1Char('\'') + sql::EscapeSQL(text) + QLatin1Char('\'');
}

class Collector : public FileValueSink {
public:
    Collector(RecordValues& out, RecordUse use) : out_(out), use_(use) {}

    void text(const QString& column, const QString& literal) override { add(column, literal); }
    void binary(const QString& column, const QVariant& bytes) override
    {
        add(column, QLatin1Char(':') + column);
        out_.params << sql::Param{column, bytes};
    }

    // A column written with its quote characters in both statements.
    void add(const QString& column, const QString& value)
    {
        addItem(quotedName(column), quotedName(column), value);
    }
    // A column the update names without quote characters (key columns).
    void addKey(const QString& column, const QString& value)
    {
        addItem(quotedName(column), column, value);
    }
    bool inserting() const { return use_ == RecordUse::Insert; }

private:
    void addItem(const QString& insertColumn, const QString& updateColumn, const QString& value)
    {
        if (inserting()) {
            out_.columns << insertColumn;
            out_.values << value;
        } else {
            out_.assignments << updateColumn + QLatin1Char('=') + value;
        }
    }

    RecordValues& out_;
    RecordUse use_;
};

// The edit's value for its column type; nothing when the text is not a number
// although the column wants one.
std::optional<QString> editValue(const TdbEdit* edit)
{
    if (edit->IsEmpty())
        return QStringLiteral("NULL");
    const QString type = sql::FieldType(edit->dbTable(), edit->dbField()).toUpper();
    const bool real = type == QLatin1String("REAL") || type == QLatin1String("CURRENCY");
    if (!real && type != QLatin1String("INTEGER"))
        return quotedText(edit->ValueText());
    if (!edit->dbCurrency() && !numberFromText(edit->Text().trimmed()))
        return std::nullopt;
    const double value = edit->Value();
    if (!std::isfinite(value))
        return std::nullopt;
    if (real)
        return generalNumberText(value, QLatin1Char('.'));
    return QString::number(std::trunc(value), 'f', 0);
}

bool bound(const QString& table, const QString& field)
{
    return !table.isEmpty() && !field.isEmpty();
}

// A single-marker map writes its marker's position and extra fields into the
// record (NULL without a marker); a many-marker map stores its own rows.
void collectMapValues(const TdbMap* map, Collector& collect)
{
    if (map->ManyMarkers() || map->dbTable().isEmpty() || map->dbFieldLatitude().isEmpty()
        || map->dbFieldLongitude().isEmpty())
        return;
    if (map->MarkerCount() == 0) {
        collect.add(map->dbFieldLatitude(), QStringLiteral("NULL"));
        collect.add(map->dbFieldLongitude(), QStringLiteral("NULL"));
        return;
    }
    const map::Marker& marker = map->Model().marker(0);
    collect.add(map->dbFieldLatitude(), coordinateSql(marker.latitude));
    collect.add(map->dbFieldLongitude(), coordinateSql(marker.longitude));
    for (int i = 0; i < marker.fields.size(); ++i)
        if (const QString value = markerValueSql(marker.values.value(i), appState().isMySQL); !value.isEmpty())
            collect.add(marker.fields[i], value);
}

} // namespace

// The picker's value after the adjustments its column asks for; they change
// what the picker shows as well.
QString pickerValue(TdbDateTimePicker* picker, forms::TAForm* form)
{
    if (!picker->Checked())
        return QStringLiteral("NULL");
    if (picker->Kind() == vcl::dtkTime) {
        vcl::TComponent* calendar = componentNamed(form, picker->dbCalendarControl());
        std::optional<rtl::TDateTime> day;
        if (auto* month = dynamic_cast<TdbMonthCalendar*>(calendar))
            day = rtl::DateOf(month->Date());
        else if (auto* other = dynamic_cast<TdbDateTimePicker*>(calendar))
            day = rtl::DateOf(other->DateTime());
        if (day)
            picker->SetDateTime(*day + rtl::TimeOf(picker->DateTime()));
    }
    const QString type = sql::FieldType(picker->dbTable(), picker->dbField()).toUpper();
    if (type == QLatin1String("DATE")) {
        rtl::TDateTime value = rtl::DateOf(picker->DateTime());
        if (picker->dbKind() == QLatin1String("dtkMonthYear"))
            value = rtl::StartOfTheMonth(value);
        picker->SetDateTime(value);
    } else if (type == QLatin1String("TIME")) {
        picker->SetDateTime(rtl::TimeOf(picker->DateTime()));
    }
    return picker->dbSQLDateTime();
}


RecordValues collectRecordValues(TdbButton* saveButton, const QStringList& names, RecordUse use)
{
    RecordValues out;
    Collector collect(out, use);
    forms::TAForm* form = formOf(saveButton);
    for (const QString& name : names) {
        vcl::TComponent* component = componentNamed(form, name);
        if (!component)
            continue;
        if (auto* edit = dynamic_cast<TdbEdit*>(component)) {
            if (!bound(edit->dbTable(), edit->dbField()))
                continue;
            if (edit->MaxLength() > 0 && edit->Text().size() > edit->MaxLength()) {
                out.refusal = QStringLiteral("The text of %1 is %2 characters long; at most %3 can be saved.")
                                  .arg(edit->Name())
                                  .arg(edit->Text().size())
                                  .arg(edit->MaxLength());
                out.refusalCaption = Lang().Error;
                return out;
            }
            const std::optional<QString> value = editValue(edit);
            if (!value) {
                out.refusal = QLatin1Char('"') + edit->Text() + QStringLiteral("\" ") + Lang().Not_a_number;
                out.refusalCaption = Lang().Error;
                return out;
            }
            collect.add(edit->dbField(), *value);
        } else if (auto* counter = dynamic_cast<TdbEditCount*>(component)) {
            if (counter->dbTable().isEmpty())
                continue;
            if (collect.inserting() && counter->ReadOnly())
                counter->SetText(QString::number(sql::NextCounterValue(counter->dbTable(), counter->dbBeginValue())));
            const QString text = counter->Text().trimmed();
            if (!text.isEmpty() && !numberFromText(text)) {
                out.refusal = QLatin1Char('"') + text + QStringLiteral("\" ") + Lang().Not_a_number;
                out.refusalCaption = Lang().Error;
                return out;
            }
            collect.addKey(QStringLiteral("record_count"), text.isEmpty() ? QStringLiteral("NULL") : text);
        } else if (auto* memo = dynamic_cast<TdbMemo*>(component)) {
            if (bound(memo->dbTable(), memo->dbField()))
                collect.add(memo->dbField(), memo->sqlValue());
        } else if (auto* box = dynamic_cast<TdbCheckBox*>(component)) {
            if (bound(box->dbTable(), box->dbField()))
                collect.add(box->dbField(), box->sqlValue());
        } else if (auto* combo = dynamic_cast<TdbComboBox*>(component)) {
            if (!combo->dbForeignKeyShort().isEmpty())
                collect.addKey(combo->dbForeignKeyShort(), combo->sqlValue());
        } else if (auto* tree = dynamic_cast<TdbTreeView*>(component)) {
            const bool written = collect.inserting() ? tree->dbForeignKey().contains(QLatin1Char('.'))
                                                     : !tree->dbForeignKey().isEmpty();
            if (written)
                collect.addKey(tree->dbForeignKeyShort(), tree->sqlValue());
        } else if (auto* grid = dynamic_cast<TdbStringGridEx*>(component)) {
            const QString table = grid->dbGeneralTable();
            if (table.isEmpty())
                continue;
            const QString column = table.contains(QLatin1Char('.')) ? sql::FieldPart(table) : QStringLiteral("id_") + table;
            collect.addKey(column, grid->sqlValue());
        } else if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component)) {
            if (bound(picker->dbTable(), picker->dbField()))
                collect.add(picker->dbField(), pickerValue(picker, form));
        } else if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component)) {
            if (!bound(calendar->dbTable(), calendar->dbField()))
                continue;
            calendar->SetDate(rtl::DateOf(calendar->Date()));
            collect.add(calendar->dbField(), calendar->dbSQLDateTime());
        } else if (auto* map = dynamic_cast<TdbMap*>(component)) {
            collectMapValues(map, collect);
        } else if (collectFileValue(component, collect.inserting(), collect) == false) {
            // Only a file control's file can be unreadable.
            out.refusal = QStringLiteral("The file to store cannot be read:\n")
                + static_cast<TdbFileToDatabase*>(component)->dbFileName();
            out.refusalCaption = Lang().Error;
            return out;
        }
    }
    if (use == RecordUse::Insert && form && form->IsTreeViewForm() && !form->ParentIDFieldTreeView().isEmpty()) {
        const int parent = form->ParentIDTreeView();
        collect.add(form->ParentIDFieldTreeView(), parent == -1 ? QStringLiteral("NULL") : QString::number(parent));
    }
    return out;
}

QString insertStatement(const QString& table, const RecordValues& values)
{
    return QStringLiteral("INSERT INTO ") + quotedName(table) + QStringLiteral(" (") + values.columns.join(QLatin1Char(','))
        + QStringLiteral(") VALUES (") + values.values.join(QLatin1Char(',')) + QStringLiteral(");");
}

QString updateStatement(const QString& table, const RecordValues& values, int id)
{
    return QStringLiteral("UPDATE ") + quotedName(table) + QStringLiteral(" SET ") + values.assignments.join(QLatin1Char(','))
        + QStringLiteral(" WHERE id = ") + QString::number(id);
}

} // namespace zentra::actions
