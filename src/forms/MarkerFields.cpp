#include "forms/MarkerFields.h"

#include "controls/DateControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMap.h"
#include "controls/TdbMemo.h"
#include "forms/TAForm.h"

namespace zentra::forms {

using namespace zentra::controls;

QString markerColumnOf(vcl::TComponent* component, const QString& table, Qt::CaseSensitivity tableCase)
{
    const auto bound = [&](const QString& controlTable, const QString& field) {
        return controlTable.compare(table, tableCase) == 0 ? field : QString();
    };
    if (auto* edit = dynamic_cast<TdbEdit*>(component))
        return bound(edit->dbTable(), edit->dbField());
    if (auto* memo = dynamic_cast<TdbMemo*>(component))
        return bound(memo->dbTable(), memo->dbField());
    if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component))
        return bound(picker->dbTable(), picker->dbField());
    if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component))
        return bound(calendar->dbTable(), calendar->dbField());
    if (auto* box = dynamic_cast<TdbCheckBox*>(component))
        return bound(box->dbTable(), box->dbField());
    if (auto* counter = dynamic_cast<TdbEditCount*>(component))
        return bound(counter->dbTable(), QStringLiteral("record_count"));
    if (auto* combo = dynamic_cast<TdbComboBox*>(component))
        return combo->dbForeignKey().section(QLatin1Char('.'), 0, 0) == table ? combo->dbForeignKeyShort() : QString();
    return {};
}

bool FindMarkerFields(TdbMap& map, TAForm& form)
{
    map.MarkerFields.clear();
    map.MarkerComponents.clear();
    TdbButton* save = nullptr;
    for (int i = 0; i < form.ComponentCount() && !save; ++i)
        if (auto* button = dynamic_cast<TdbButton*>(form.Components(i)); button && button->dbActionType() == adbSaveRecord)
            save = button;
    if (!save)
        return false;
    map.MarkerComponents = save->dbListControls().split(QLatin1Char(','));
    for (const QString& name : std::as_const(map.MarkerComponents)) {
        vcl::TComponent* component = form.FindComponent(name);
        if (!component)
            continue;
        const QString column = markerColumnOf(component, map.dbTable(), Qt::CaseSensitive);
        if (!column.isEmpty())
            map.MarkerFields << column;
    }
    return !map.MarkerFields.isEmpty();
}

} // namespace zentra::forms
