// Program entry: reads the command line, creates the application and the
// host form, runs the start-up sequence and the message loop.
#include "app/BusyScriptNotice.h"
#include "app/CheckReport.h"
#include "app/CommandLine.h"
#include "app/ScriptWatchdog.h"
#include "app/StopSignals.h"
#include "app/frm_MainZentra.h"
#include "app/state/AppState.h"
#include "forms/FormsDump.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/vcl/Dialogs.h"
#include "script/ApiReference.h"
#include "script/dbScript.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <optional>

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
    state.scriptArguments = cl.scriptArguments;
    // Relative file names in scripts and project files mean the project folder.
    QDir::setCurrent(state.projectFolder);

    zentra::CheckReport check;
    std::optional<zentra::ScriptWatchdog> watchdog;
    std::optional<zentra::BusyScriptNotice> busyNotice;
    if (cl.check) {
        check.begin();
        watchdog.emplace(cl.scriptTimeout);
    } else {
        // A script busy for a few seconds lets the user stop it.
        watchdog.emplace();
        busyNotice.emplace(std::chrono::seconds(3));
    }

    zentra::TfrmMainZentra host;
    zentra::installStopSignals([&host] { host.Close(); });
    const zentra::InitOutcome outcome = host.Init();
    if (cl.check) {
        // The compile error box named the first error; the others follow.
        for (const QString& error : host.ScriptObject->compileErrors().mid(1))
            check.add(QStringLiteral("Script error: ") + error);
        for (const QString& warning : host.formWarnings())
            check.addWarning(warning);
        // The start event runs as in a real start: the host form shows and
        // its show procedure gets "Start"; the loop then ends at once, also
        // any modal loop the start opened.
        if (outcome == zentra::InitOutcome::Completed) {
            host.Show();
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            app.exec();
        }
        if (watchdog->fired())
            check.add(QStringLiteral("A script ran longer than %1 seconds and was stopped").arg(cl.scriptTimeout));
        return check.finish();
    }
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
    return host.closed() ? 0 : app.exec();
}
