/*
 * Builds the SQL error box text from a ControlSqlError and shows the query if asked. The form name
 * comes from the control's owner, and the box's parent from the control's widget.
 */
#include "controls/ControlSqlError.h"

#include "platform/vcl/Control.h"
#include "platform/vcl/Dialogs.h"

#include <QWidget>

namespace zentra::controls {

void ShowControlSqlError(const ControlSqlError& error)
{
    const QChar CR(13);
    // Without a control both names are empty, and the component line reads only ".".
    const vcl::TComponent* form = error.control ? error.control->Owner() : nullptr;
    const QString formName = form ? form->Name() : QString();
    const QString controlName = error.control ? error.control->Name() : QString();
    QString text = QStringLiteral("Error message: ") + CR + error.message + CR + CR + QStringLiteral("Component: ") + CR
        + formName + QLatin1Char('.') + controlName + CR + CR;
    if (!error.scriptFunction.isEmpty())
        text += QStringLiteral("Script:") + CR + QStringLiteral("function ") + error.scriptFunction + CR + CR;
    text += QStringLiteral("Display the SQL query for debugging?");

    QWidget* owner = nullptr;
    // Only a TControl with a widget gives a parent, namely the top-level window holding that
    // widget.
    if (error.ownedByForm)
        if (auto* control = dynamic_cast<vcl::TControl*>(error.control); control && control->Widget())
            owner = control->Widget()->window();
    if (vcl::messageBox(owner, text, QStringLiteral("Error"), vcl::MsgButtons::YesNo, vcl::MsgIcon::Error)
        == vcl::MsgResult::Yes)
        vcl::showMessage(error.sqlText);
}

} // namespace zentra::controls
