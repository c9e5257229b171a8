// The two report actions. This version has no report engine, so the user is
// told so instead of the click doing nothing.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "controls/TdbButton.h"
#include "lang/uLang.h"

namespace zentra::actions {

bool runReport(ActionHost&, controls::TdbButton* button)
{
    const QString report = button->dbReportFile().trimmed();
    QString text = QStringLiteral("Reports cannot be shown: this version of the program has no report engine.");
    if (!report.isEmpty())
        text += QStringLiteral("\nReport: ") + report;
    showActionMessage(button, text, Lang().Info);
    return false;
}

} // namespace zentra::actions
