// The global Printer driven by scripts, printing to a PDF file.
#include "scriptfuncs/ScriptFixture.h"

namespace {

using Printer = scriptfuncs::ScriptFixture;

TEST_F(Printer, PrintsWhatTheScriptDrawsPageByPageIntoAPdf)
{
    const QString pdf = path(QStringLiteral("out.pdf"));
    const QString out = run(QStringLiteral("Printer.OutputFileName := %1;\n"
                                           "Printer.PaperSize := 'A5';\n"
                                           "Printer.Title := 'Invoices';\n"
                                           "Printer.BeginDoc;\n"
                                           "Printer.Canvas.TextOut(100, 100, 'First page');\n"
                                           "Printer.Canvas.Rectangle(50, 50, Printer.PageWidth - 50, 400);\n"
                                           "Printer.NewPage;\n"
                                           "Write(IntToStr(Printer.PageNumber) + ' ');\n"
                                           "Printer.Canvas.Ellipse(10, 10, 300, 300);\n"
                                           "Printer.EndDoc;\n"
                                           "Write(BoolToStr(Printer.Printing, True) + ' ' + IntToStr(Printer.PageWidth));")
                                .arg(quoted(pdf)));
    // A5 is 148 mm wide: about 1748 dots at 300 dpi less the margins.
    const QStringList parts = out.split(QLatin1Char(' '));
    ASSERT_EQ(parts.size(), 3) << out.toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("2"));
    EXPECT_EQ(parts[1], QStringLiteral("False"));
    EXPECT_GT(parts[2].toInt(), 1400);
    EXPECT_LT(parts[2].toInt(), 1750);
    const QByteArray bytes = readFile(QStringLiteral("out.pdf"));
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Count 2"));
}

TEST_F(Printer, MisuseIsAScriptErrorNotACrash)
{
    for (const QString& statement : {QStringLiteral("Printer.EndDoc;"), QStringLiteral("Printer.NewPage;"),
                                     QStringLiteral("Printer.PaperSize := 'Napkin';"),
                                     QStringLiteral("Printer.PrinterIndex := 99;")}) {
        EXPECT_FALSE(runProgram(QStringLiteral("begin ") + statement + QStringLiteral(" end."))) << statement.toStdString();
    }
    EXPECT_EQ(run(QStringLiteral("Write(IntToStr(Printer.Printers.Count - Printer.Printers.Count));")), QStringLiteral("0"));
}

} // namespace
