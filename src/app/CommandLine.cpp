/*
 * Turns the program's argument list into a CommandLine in one pass from left to right. Options
 * that need a value take it either after "=" or from the next argument. Only the first error is
 * kept, and the loop never stops at one. Anything that does not start with "--" goes to the
 * project script. projectFolderFor then resolves the folder from the parsed result and the
 * executable's folder.
 */
#include "app/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace zentra {

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine cl;
    // arguments[0] is the program; "/debug" counts only as the first real argument.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // "/debug" anywhere after the first argument is not an option and becomes a script
        // argument.
        if (i == 1 && a == QLatin1String("/debug"))
            cl.debugRun = true;
        else if (a == QLatin1String("--headless"))
            cl.headless = true;
        else if (a == QLatin1String("--check"))
            cl.check = cl.headless = true;
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            cl.help = true;
        else if (a == QLatin1String("--version"))
            cl.version = true;
        else if (a == QLatin1String("--project")) {
            // A trailing --project sets the error and consumes nothing.
            if (i + 1 >= arguments.size())
                cl.error = QStringLiteral("--project needs a folder");
            else
                cl.projectDir = arguments[++i];
        } else if (a.startsWith(QLatin1String("--project=")))
            cl.projectDir = a.mid(10);
        else if (a == QLatin1String("--script-timeout") || a.startsWith(QLatin1String("--script-timeout="))) {
            // Without "=" the next argument is taken as the value even when it is an option:
            // "--script-timeout --check" uses up --check and reports the error.
            const QString value = a.contains(QLatin1Char('=')) ? a.section(QLatin1Char('='), 1)
                                  : i + 1 < arguments.size() ? arguments[++i]
                                                             : QString();
            bool ok = false;
            const int seconds = value.toInt(&ok);
            // Zero, negative or non-numeric values keep the default of 60 seconds.
            if (ok && seconds > 0)
                cl.scriptTimeout = seconds;
            else if (cl.error.isEmpty())
                cl.error = QStringLiteral("--script-timeout needs a number of seconds");
        } else if (a == QLatin1String("--dump-forms"))
            cl.dumpForms = cl.headless = true;
        else if (a == QLatin1String("--api") || a == QLatin1String("--api=markdown")) {
            cl.api = QStringLiteral("markdown");
            cl.headless = true;
        } else if (a == QLatin1String("--api=json")) {
            cl.api = QStringLiteral("json");
            cl.headless = true;
        } else if (a == QLatin1String("--")) {
            // After "--" every argument belongs to the script, including ones that start with
            // "--".
            cl.scriptArguments += arguments.mid(i + 1);
            break;
        } else if (!a.startsWith(QLatin1String("--")))
            cl.scriptArguments << a;
        else if (cl.error.isEmpty())
            cl.error = QStringLiteral("unknown argument: %1").arg(a);
    }
    return cl;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: zentra [/debug] [--project DIR] [--headless] [--check] [--script-timeout SECONDS]\n"
        "              [--api[=json]] [--] [ARGUMENT...]\n"
        "Runs the database application whose project files (forms.xml, tables.ini,\n"
        "Script/script.pas, settings.ini) are in DIR.\n\n"
        "  /debug          designer test run (first argument only): script compile\n"
        "                  errors also go back to the designer, script.dcu is written\n"
        "  --project DIR   the project folder (default: the program's folder when it\n"
        "                  holds forms.xml, else the current folder)\n"
        "  --headless      run without a screen: message boxes are written to\n"
        "                  standard error and answered with their default button\n"
        "  --check         start the project headless, print every problem found,\n"
        "                  one a line, and exit non-zero when there was one\n"
        "  --script-timeout SECONDS\n"
        "                  with --check: stop a script that runs longer than this\n"
        "                  without a break and report where it was (default 60)\n"
        "  --dump-forms    start the project headless and print its forms, controls\n"
        "                  and their published properties as one JSON document\n"
        "  --api[=json]    print the script interface a project sees (functions,\n"
        "                  classes, enumerations, sets, constants) as Markdown, or\n"
        "                  as JSON with --api=json, and exit\n"
        "  --help          show this text\n"
        "  --version       show the version\n"
        "  ARGUMENT        handed to the project's script (ParamStr, ParamCount);\n"
        "                  after \"--\" every argument is the script's\n");
}

QString projectFolderFor(const CommandLine& cl, const QString& executableDir)
{
    QString dir;
    // QFileInfo resolves a relative --project folder against the current folder.
    if (!cl.projectDir.isEmpty())
        dir = QFileInfo(cl.projectDir).absoluteFilePath();
    else if (QFileInfo::exists(QDir(executableDir).filePath(QStringLiteral("forms.xml"))))
        dir = QFileInfo(executableDir).absoluteFilePath();
    else
        dir = QDir::currentPath();
    // cleanPath removes "." and ".." parts and any trailing slash, which is then put back; a root
    // "/" is left as it is.
    dir = QDir::cleanPath(dir);
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

} // namespace zentra
