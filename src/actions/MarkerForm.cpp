// The marker form of a map: a project form that edits the extra columns of
// one marker. It is filled from the marker's values, shown modally (its save
// button only closes it), and on OK its controls' values become the
// marker's new values.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/FormFilling.h"
#include "actions/RecordValues.h"
#include "controls/DateControls.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMap.h"
#include "controls/TdbMemo.h"
#include "forms/MarkerFields.h"
#include "forms/TAForm.h"
#include "platform/vcl/Reflection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NumberFormat.h"
#include "sql/TableCatalogue.h"

#include <QPointer>

namespace zentra::actions {

using namespace zentra::controls;

namespace {

bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

// The column of the map's table a marker-form control edits; every kind but
// the record counter needs its dbField set.
QString markerColumnOf(vcl::TComponent* component, const QString& table)
{
    const QString column = forms::markerColumnOf(component, table, Qt::CaseInsensitive);
    if (dynamic_cast<TdbEditCount*>(component))
        return column;
    const vcl::PropertyInfo* field = component->classInfo().findProperty(QStringLiteral("dbField"));
    return field && field->get && !field->get(component).toString().isEmpty() ? column : QString();
}

void fillFromMarker(forms::TAForm& form, const map::Marker& marker, const QString& table)
{
    for (int i = 0; i < form.ComponentCount(); ++i) {
        vcl::TComponent* component = form.Components(i);
        const QString column = markerColumnOf(component, table);
        if (column.isEmpty())
            continue;
        const QVariant value = marker.value(column);
        if (auto* edit = dynamic_cast<TdbEdit*>(component)) {
            if (isNull(value))
                edit->SetText(QString());
            else if (value.typeId() == QMetaType::QString)
                edit->SetText(value.toString());
            else
                edit->SetValue(value.toDouble());
            if (edit->dbCurrency())
                edit->Reformat();
        } else if (auto* counter = dynamic_cast<TdbEditCount*>(component)) {
            if (!isNull(value))
                counter->SetText(value.toString());
        } else if (auto* memo = dynamic_cast<TdbMemo*>(component)) {
            if (!isNull(value))
                memo->SetText(value.toString());
        } else if (auto* combo = dynamic_cast<TdbComboBox*>(component)) {
            if (!isNull(value))
                combo->SetdbItemID(value.toInt());
        } else if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component)) {
            if (isNull(value)) {
                picker->SetChecked(false);
                continue;
            }
            picker->SetdbSQLDateTime(value.toString());
            vcl::TComponent* linked = form.FindComponent(picker->dbCalendarControl());
            if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(linked))
                calendar->SetDate(picker->DateTime());
            else if (auto* other = dynamic_cast<TdbDateTimePicker*>(linked)) {
                other->SetDateTime(picker->DateTime());
                other->SetChecked(true);
            }
        } else if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component)) {
            if (!isNull(value))
                calendar->SetdbSQLDateTime(value.toString());
        } else if (auto* box = dynamic_cast<TdbCheckBox*>(component)) {
            box->SetState(box->dbDefaultState());
            if (isNull(value))
                box->SetState(vcl::cbGrayed);
            else if (value.typeId() == QMetaType::Bool)
                box->SetChecked(value.toBool());
        }
    }
}

// The value a marker-form control gives its column; null when it holds none.
QVariant markerValueOf(vcl::TComponent* component, forms::TAForm& form, const QString& table)
{
    if (auto* edit = dynamic_cast<TdbEdit*>(component)) {
        if (edit->IsEmpty())
            return {};
        const QString type = sql::FieldType(table, edit->dbField()).toUpper();
        if (type == QLatin1String("REAL") || type == QLatin1String("CURRENCY") || type == QLatin1String("INTEGER"))
            return edit->Value();
        return edit->Text();
    }
    if (auto* memo = dynamic_cast<TdbMemo*>(component))
        return memo->Text().isEmpty() ? QVariant() : QVariant(memo->Text());
    if (auto* counter = dynamic_cast<TdbEditCount*>(component)) {
        int number = 0;
        return rtl::TryStrToInt(counter->Text().trimmed().toStdU16String(), number) ? QVariant(number) : QVariant();
    }
    if (auto* combo = dynamic_cast<TdbComboBox*>(component))
        return combo->dbItemID() == -1 ? QVariant() : QVariant(combo->dbItemID());
    if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component)) {
        if (!picker->Checked())
            return {};
        pickerValue(picker, &form);
        return picker->dbStringDateTime();
    }
    if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component)) {
        calendar->SetDate(rtl::DateOf(calendar->Date()));
        return calendar->dbStringDateTime();
    }
    if (auto* box = dynamic_cast<TdbCheckBox*>(component))
        return box->State() == vcl::cbGrayed ? QVariant() : QVariant(box->Checked());
    return {};
}

} // namespace

bool ShowMarkerForm(ActionHost& host, TdbMap& map, int index, bool asNewRecord)
{
    forms::TAForm* form = host.FindFormByName(map.FormMarker());
    if (!form || !map.Model().hasMarker(index))
        return false;
    form->SetHint(QString());
    if (asNewRecord) {
        form->NewRecordPrepare(QString(), -1);
        form->SetdbAction(QStringLiteral("NewRecord"));
    } else {
        form->SetdbAction(QStringLiteral("ShowRecord"));
    }
    form->SetCalledForm(dynamic_cast<forms::TAForm*>(map.Owner()));
    if (!asNewRecord) {
        emptyDataControls(form);
        fillFromMarker(*form, map.Model().marker(index), map.dbTable());
    }

    form->SetIsMarkerForm(true);
    QPointer<TdbMap> alive(&map);
    const bool confirmed = !form->Widget()->isVisible() && form->ShowModal() == vcl::mrOk;
    form->SetIsMarkerForm(false);
    if (!confirmed || !alive || !map.Model().hasMarker(index))
        return false;

    map::Marker& marker = map.Model().marker(index);
    if (marker.dbId >= 0)
        marker.dataChanged = true;
    marker.clearFields();
    for (int i = 0; i < form->ComponentCount(); ++i) {
        vcl::TComponent* component = form->Components(i);
        if (!map.MarkerComponents.contains(component->Name()))
            continue;
        const QString column = markerColumnOf(component, map.dbTable());
        if (!column.isEmpty())
            marker.appendField(column, markerValueOf(component, *form, map.dbTable()));
    }
    return true;
}

void installMapServices(bool installed)
{
    if (!installed) {
        TdbMap::SetMarkerFormEditor({});
        TdbMap::SetTableSavedHook({});
        return;
    }
    TdbMap::SetMarkerFormEditor([](TdbMap& map, int index, bool asNewRecord) {
        ActionHost* host = actionHost();
        return host && ShowMarkerForm(*host, map, index, asNewRecord);
    });
    TdbMap::SetTableSavedHook([](const QString& table) {
        if (ActionHost* host = actionHost())
            host->FillDictionaries(table);
    });
}

} // namespace zentra::actions
