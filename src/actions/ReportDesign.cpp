// The report designer over the host's report component: the menu command,
// a report button without a report file and the rpoDesigner target come here.
#include "actions/ReportSession.h"
#include "app/state/ProjectFiles.h"
#include "platform/report/design/ReportDesigner.h"
#include "platform/vcl/Dialogs.h"

#include <iostream>

namespace zentra::actions {

void ReportSession::design(QWidget* owner)
{
    // Without a screen, only the file name (or "new report") and the user names of the data sets
    // are printed to standard error.
    if (vcl::isHeadless()) {
        QStringList names;
        for (const report::DataSetRef& d : report.dataSets)
            names << d.userName;
        std::cerr << "Report designer (not shown without a screen): "
                  << (fileName.isEmpty() ? std::string("new report") : fileName.toStdString())
                  << ", datasets: " << names.join(QStringLiteral(", ")).toStdString() << std::endl;
        return;
    }
    report::design::DesignerSetup setup;
    setup.folder = projectFile(QStringLiteral("Report"));
    setup.fileName = fileName;
    // The designer gets each data set's name and field names, the runtime report functions and the
    // Report folder.
    const QHash<QString, report::DataSource*> data = dataSets();
    for (auto it = data.begin(); it != data.end(); ++it) {
        QStringList fields;
        for (int i = 0; i < it.value()->fieldCount(); ++i)
            fields << it.value()->fieldName(i);
        setup.fields.append({it.key(), fields});
    }
    setup.functions = runtimeReportFunctions();
    QWidget* previewOwner = owner;
    // The lambda reads previewOwner by reference, so once it is set to the designer, the preview
    // opens over the designer. The designed report replaces the session's report, and old pages
    // are dropped before preparing.
    setup.preview = [this, &previewOwner](const report::Report& designed) {
        report = designed;
        prepared = {};
        if (prepare(previewOwner))
            preview(previewOwner);
    };
    report::design::ReportDesigner designer(report, setup, owner);
    previewOwner = &designer;
    designer.exec();
    // After the designer closes, its report and file name become the session's.
    report = designer.document().report();
    fileName = designer.fileName();
}

} // namespace zentra::actions
