#include "controls/ControlSqlError.h"

#include "platform/vcl/Control.h"
#include "sql/dbSQL.h"

#include <QWidget>

namespace zentra::controls {

void ShowControlSqlError(const ControlSqlError& error)
{
    const vcl::TComponent* form = error.control ? error.control->Owner() : nullptr;
    QList<QPair<QString, QString>> places{
        {QStringLiteral("Component: "),
         (form ? form->Name() : QString()) + QLatin1Char('.') + (error.control ? error.control->Name() : QString())}};
    if (!error.scriptFunction.isEmpty())
        places.append({QStringLiteral("Script:"), QStringLiteral("function ") + error.scriptFunction});

    QWidget* owner = nullptr;
    if (error.ownedByForm)
        if (auto* control = dynamic_cast<vcl::TControl*>(error.control); control && control->Widget())
            owner = control->Widget()->window();
    sql::ShowSQLErrorBox(owner, error.message, places, error.sqlText);
}

} // namespace zentra::controls
