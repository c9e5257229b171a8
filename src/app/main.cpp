// Program entry: reads the command line, creates the application and the
// host form, runs the start-up sequence and the message loop.
#include "app/CheckReport.h"
#include "app/CommandLine.h"
#include "app/frm_MainZentra.h"
#include "app/state/AppState.h"
#include "forms/FormsDump.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/vcl/Dialogs.h"
#include "script/ApiReference.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const zentra::CommandLine cl = zentra::CommandLine::parse(arguments);
    if (cl.help || cl.version || !cl.error.isEmpty()) {
        QTextStream out(cl.error.isEmpty() ? stdout : stderr);
        if (!cl.error.isEmpty())
            out << "zentra: " << cl.error << "\n";
        if (cl.version)
            out << "zentra " << ZENTRA_VERSION << "\n";
        else
            out << zentra::CommandLine::usage();
        return cl.error.isEmpty() ? 0 : 2;
    }
    if (cl.headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        vcl::setHeadless(true);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zentra"));
    QApplication::setApplicationVersion(QStringLiteral(ZENTRA_VERSION));

    rtl::loadFormatSettingsFromLocale();
    rtl::loadAnsiCodePageFromEnvironment();

    if (!cl.api.isEmpty()) {
        QTextStream(stdout) << zentra::scriptApiReference(cl.api == QLatin1String("json") ? zentra::ApiFormat::Json
                                                                                          : zentra::ApiFormat::Markdown);
        return 0;
    }

    zentra::AppState& state = zentra::appState();
    state.debugRun = cl.debugRun;
    state.executableName = QFileInfo(QApplication::applicationFilePath()).fileName();
    state.projectFolder = zentra::projectFolderFor(cl, QApplication::applicationDirPath());

    zentra::CheckReport check;
    if (cl.check)
        check.begin();

    zentra::TfrmMainZentra host;
    const zentra::InitOutcome outcome = host.Init();
    if (cl.check)
        return check.finish();
    if (outcome == zentra::InitOutcome::Fatal)
        return 1;
    if (cl.dumpForms) {
        QList<vcl::TForm*> forms;
        for (zentra::forms::TAForm* form : host.projectForms())
            forms << form;
        QTextStream(stdout) << QString::fromUtf8(zentra::forms::dumpFormsJson(forms));
        return 0;
    }
    host.Show();
    return app.exec();
}
