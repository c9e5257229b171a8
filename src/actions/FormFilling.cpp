/*
 * Distributes one result row into the controls of an edit form, which emptyDataControls has
 * cleared beforehand. fillControls walks the form's components and picks the first matching class.
 * Value controls find their column with matchingColumn, either as a plain column of G or as a
 * joined "table.field" alias. Lookups and trees are found by their foreign key text. Buttons
 * receive the record's id or its parent, and grids load the rows of the requesting button's
 * parent. Maps either place the record's own marker or list child markers. A control whose column
 * is missing keeps its emptied value.
 */
#include "actions/FormFilling.h"

#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/FileFields.h"
#include "actions/GridViews.h"
#include "app/state/AppState.h"
#include "controls/DateControls.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/MapMarkerSql.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMap.h"
#include "controls/TdbMemo.h"
#include "forms/MarkerFields.h"
#include "forms/TAForm.h"
#include "sql/ResultSet.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"
#include "sql/dbSQL.h"

namespace zentra::actions {

using namespace zentra::controls;

namespace {

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The column whose G "." name equals a foreign key text ("table.column").
int foreignKeyColumn(const sql::ResultSet& rows, const QString& g, const QString& foreignKey)
{
    // The column name is prefixed with G before comparing, ignoring case. For example, with g
    // "orders", column "id_customers" matches the key "orders.id_customers".
    for (int c = 0; c < rows.columnCount(); ++c)
        if (same(g + QLatin1Char('.') + rows.columnName(c), foreignKey))
            return c;
    return -1;
}

// The id a key column holds: -1 for NULL or text that is not a number.
int idIn(const sql::ResultSet& rows, int column)
{
    // Surrounding spaces are trimmed before parsing, e.g. " 12 " gives 12 and "abc" gives -1.
    if (rows.isNull(column))
        return -1;
    bool ok = false;
    const int id = rows.asString(column).trimmed().toInt(&ok);
    return ok ? id : -1;
}

void fillCheckBox(TdbCheckBox* box, const sql::ResultSet& rows, int column)
{
    // NULL shows as grayed. Values other than 1/True/0/False leave the box's state as it was.
    if (rows.isNull(column)) {
        box->SetState(vcl::cbGrayed);
        return;
    }
    const QString value = rows.asString(column);
    if (value == QLatin1String("1") || value == QLatin1String("True"))
        box->SetState(vcl::cbChecked);
    else if (value == QLatin1String("0") || value == QLatin1String("False"))
        box->SetState(vcl::cbUnchecked);
}

void fillPicker(TdbDateTimePicker* picker, forms::TAForm* target, const sql::ResultSet& rows, int column)
{
    // A NULL date leaves the picker as emptied. Otherwise it is checked so the value shows, and
    // the calendar control it names (a month calendar or another picker) is moved to the same
    // date.
    if (rows.isNull(column))
        return;
    picker->SetChecked(true);
    picker->SetdbSQLDateTime(rows.asString(column));
    vcl::TComponent* calendar = componentNamed(target, picker->dbCalendarControl());
    if (auto* month = dynamic_cast<TdbMonthCalendar*>(calendar))
        month->SetDate(picker->DateTime());
    else if (auto* other = dynamic_cast<TdbDateTimePicker*>(calendar))
        other->SetDate(picker->DateTime());
}

// Sets a child list and its parents; an SQL error on the way is reported
// and leaves the lists as far as they got.
void setLinkedCombo(TdbComboBox* combo, int id)
{
    try {
        SetLinkedComboBoxValue(combo, id);
    } catch (const sql::SqlError& error) {
        sql::ReportSQLError(error.message(), QString(), formOf(combo) ? formOf(combo)->Widget() : nullptr, combo);
    }
}

void fillButton(TdbButton* button, const RecordContext& record)
{
    // Save buttons take the id only when their table is the record's table as the caller named it.
    // SQL and report buttons always take it. New-record buttons inherit the requesting button's
    // parent table and id, so a record added from this form gets the same parent.
    switch (button->dbActionType()) {
    case adbSaveRecord:
        if (same(button->dbGeneralTable(), record.generalTable))
            button->SetdbGeneralTableId(record.id);
        break;
    case adbSQL:
    case adbReportNoSQL:
    case adbReport:
        button->SetdbGeneralTableId(record.id);
        break;
    case adbNewRecord:
        button->SetdbParentTable(record.button->dbParentTable());
        button->SetdbParentTableId(record.button->dbParentTableId());
        break;
    default:
        break;
    }
}

// The map's marker fields, when its marker form is one of the forms.
bool findMarkerFields(TdbMap* map)
{
    ActionHost* host = actionHost();
    // False when there is no host, the map names no marker form, or no form has that name.
    forms::TAForm* markerForm = host && !map->FormMarker().isEmpty() ? host->FindFormByName(map->FormMarker()) : nullptr;
    return markerForm && forms::FindMarkerFields(*map, *markerForm);
}

// A map of the record's own table shows the record's position; a map of a
// table pointing to the record shows the record's child markers.
void fillMap(TdbMap* map, const sql::ResultSet& rows, const RecordContext& record)
{
    const QString& g = record.g;
    const bool mySql = appState().isMySQL;
    // For a map of another table, ManyMarkers is set when that table has an id_<G> column. Only
    // then are the rows pointing to this record shown as markers.
    if (!same(map->dbTable(), g)) {
        map->SetManyMarkers(sql::FieldExists(map->dbTable(), QStringLiteral("id_") + g));
        if (map->ManyMarkers()) {
            findMarkerFields(map);
            map->ShowChildMarkers(QStringLiteral("id_") + g, record.id);
        }
        return;
    }
    const int latitudeColumn = matchingColumn(rows, g, map->dbTable(), map->dbFieldLatitude());
    const int longitudeColumn = matchingColumn(rows, g, map->dbTable(), map->dbFieldLongitude());
    // 999 stands for a missing coordinate column. Without both coordinates no marker is placed.
    const double latitude = latitudeColumn >= 0 ? storedCoordinate(rows.value(latitudeColumn), mySql) : 999;
    const double longitude = longitudeColumn >= 0 ? storedCoordinate(rows.value(longitudeColumn), mySql) : 999;
    if (latitude == 999 || longitude == 999)
        return;
    const int index = map->AddMarker(latitude, longitude, -1, QString());
    // A negative index means the map did not add the marker.
    if (index < 0)
        return;
    map->MapPanTo(latitude, longitude);
    if (!findMarkerFields(map))
        return;
    map::Marker& marker = map->Model().marker(index);
    // Only marker fields that exist as result columns are copied, each converted by the field's
    // type in the map's table.
    for (const QString& field : std::as_const(map->MarkerFields))
        if (const int c = rows.columnIndex(field); c >= 0)
            marker.appendField(field, storedMarkerValue(rows.value(c), sql::FieldType(map->dbTable(), field), mySql));
}

void fillGrid(TdbStringGridEx* grid, const sql::ResultSet& rows, const RecordContext& record)
{
    // Grids without list fields or a general table are left alone. The others load the rows
    // belonging to the requesting button's parent.
    if (grid->dbListFields().isEmpty() || grid->dbGeneralTable().isEmpty())
        return;
    loadGridOfRecord(grid, record.button->dbParentTable(), record.button->dbParentTableId());
    const QString table = grid->dbGeneralTable();
    // A "table.column" general table uses its column part as the key; otherwise the key is
    // id_<table>, e.g. "customers" gives "id_customers". The column name is matched with case.
    const QString key = table.contains(QLatin1Char('.')) ? sql::FieldPart(table) : QStringLiteral("id_") + table;
    for (int c = 0; c < rows.columnCount(); ++c)
        if (rows.columnName(c) == key && !rows.isNull(c))
            grid->SetdbItemID(int(rows.asInteger(c)));
}

} // namespace

// A bare column name matches only controls bound to G itself, while joined columns match by their
// "table.field" alias. For example, with g "orders", orders.total matches "total" or
// "orders.total", and customers.name matches only "customers.name".
int matchingColumn(const sql::ResultSet& rows, const QString& g, const QString& table, const QString& field)
{
    if (table.isEmpty() || field.isEmpty())
        return -1;
    const QString qualified = table + QLatin1Char('.') + field;
    for (int c = 0; c < rows.columnCount(); ++c) {
        const QString name = rows.columnName(c);
        if ((same(table, g) && same(field, name)) || same(qualified, name))
            return c;
    }
    return -1;
}

void fillControls(forms::TAForm* target, const sql::ResultSet& rows, const RecordContext& record)
{
    const QString& g = record.g;
    for (int i = 0; i < target->ComponentCount(); ++i) {
        vcl::TComponent* component = target->Components(i);
        if (auto* edit = dynamic_cast<TdbEdit*>(component)) {
            const int c = matchingColumn(rows, g, edit->dbTable(), edit->dbField());
            if (c >= 0) {
                edit->SetText(rows.asString(c));
                // Currency edits are reformatted after the raw value is set.
                if (edit->dbCurrency())
                    edit->Reformat();
            }
        } else if (auto* counter = dynamic_cast<TdbEditCount*>(component)) {
            // Counters read the "record_count" column, and only counters bound to G do.
            const int c = rows.columnIndex(QStringLiteral("record_count"));
            if (same(counter->dbTable(), g) && c >= 0)
                counter->SetText(rows.asString(c));
        } else if (auto* memo = dynamic_cast<TdbMemo*>(component)) {
            if (const int c = matchingColumn(rows, g, memo->dbTable(), memo->dbField()); c >= 0)
                memo->SetText(rows.asString(c));
        } else if (auto* box = dynamic_cast<TdbCheckBox*>(component)) {
            if (const int c = matchingColumn(rows, g, box->dbTable(), box->dbField()); c >= 0)
                fillCheckBox(box, rows, c);
        } else if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component)) {
            if (const int c = matchingColumn(rows, g, picker->dbTable(), picker->dbField()); c >= 0)
                fillPicker(picker, target, rows, c);
        } else if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component)) {
            if (const int c = matchingColumn(rows, g, calendar->dbTable(), calendar->dbField()); c >= 0)
                calendar->SetdbSQLDateTime(rows.asString(c));
        } else if (auto* combo = dynamic_cast<TdbComboBox*>(component)) {
            const int c = foreignKeyColumn(rows, g, combo->dbForeignKey());
            if (c < 0)
                continue;
            const int id = idIn(rows, c);
            // A linked child lookup with a real id goes through setLinkedCombo so that its parents
            // follow. A NULL or unparsable key, or a lookup without a parent, is set directly,
            // possibly to -1.
            if (id != -1 && !combo->dbParentCombo().isEmpty())
                setLinkedCombo(combo, id);
            else
                combo->SetdbItemID(id);
        } else if (auto* tree = dynamic_cast<TdbTreeView*>(component)) {
            if (const int c = foreignKeyColumn(rows, g, tree->dbForeignKey()); c >= 0)
                tree->SetdbItemID(idIn(rows, c));
        } else if (auto* button = dynamic_cast<TdbButton*>(component)) {
            fillButton(button, record);
        } else if (auto* grid = asQueryGrid(component)) {
            fillGrid(grid, rows, record);
        } else if (auto* map = dynamic_cast<TdbMap*>(component)) {
            fillMap(map, rows, record);
        } else {
            // All other components are offered to fillFileControl. Its result is not used, since
            // non-file components are simply ignored.
            fillFileControl(component, rows, record);
        }
    }
}

} // namespace zentra::actions
