#include "app/CommandLine.h"

#include <QApplication>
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
    if (cl.headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return 0;
}
