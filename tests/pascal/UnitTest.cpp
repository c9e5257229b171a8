// Units that name each other: each is read once per program, and everything
// any of them declares is visible from every other and from the program.
#include "ScriptRunner.h"

#include "platform/rtl/PathLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class UnitFolder : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("zentra_units_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir / "Lib"); }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }
    ScriptRun run(const std::string& source)
    {
        pascal::Engine engine;
        engine.includePath().push_back(pascal::fromUtf8(dir.string()));
        return runScript(engine, source);
    }
};

// Every unit names every other (a cycle) and two reach a third (a diamond);
// each uses what another declares whatever the order of inclusion.
TEST_F(UnitFolder, CyclesAndDiamondsCompileAsOneProgram)
{
    write("Lib/Orders.pas", "uses 'Customers.pas', 'lib\\TAX.PAS';\n"
                            "type TOrder = record Customer: TCustomerId; Net: Currency; end;\n"
                            "function Gross(const O: TOrder): Currency; begin Result := O.Net * (1 + TaxRate / 100); end;\n"
                            "begin WriteLn('orders ready, ', CustomerCount); end.");
    write("Lib/customers.pas", "uses 'Orders.pas', 'Tax.pas';\n"
                               "type TCustomerId = Integer;\n"
                               "var CustomerCount: Integer = 2;\n"
                               "function Describe(const O: TOrder): String;\n"
                               "begin Result := IntToStr(O.Customer) + ': ' + CurrToStr(Gross(O)) + ' ' + Region; end;\n"
                               "begin WriteLn('customers ready'); end.");
    write("Lib/tax.pas", "uses 'orders.pas';\nconst TaxRate = 20;\nvar Region: String = 'north';\nbegin WriteLn('tax ready'); end.");
    ScriptRun r = run("uses 'LIB/orders.pas', 'Lib\\Customers.pas', 'lib/tax.pas';\n"
                      "var O: TOrder;\n"
                      "begin O.Customer := 7; O.Net := 10; WriteLn(Describe(O)); end.");
    ASSERT_TRUE(r.compiled) << r.compileError << " at " << r.compilePos;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "tax ready\ncustomers ready\norders ready, 2\n7: 12 north\n");
}

// A unit in its full form: the interface's headings get their bodies in the
// implementation, `uses` in either section (a quoted file or a unit name),
// initializations in inclusion order before the main block, finalizations in
// the opposite order when the program ends, once.
TEST(UnitSections, InitializationFirstFinalizationLast)
{
    pascal::Engine engine;
    engine.fileReader = memoryFiles(
        {{u"Helpers.pas", u"unit Helpers;\ninterface\nuses SysUtils, 'Money.pas';\n"
                          u"const Sep = ', ';\nfunction Join(const A, B: string): string;\nprocedure Log(const S: string);\n"
                          u"var Calls: Integer;\n"
                          u"implementation\nuses Tally;\nvar Prefix: string;\n"
                          u"function Join(const A, B: string): string; begin Inc(Calls); Result := Prefix + A + Sep + B; end;\n"
                          u"procedure Log; begin WriteLn('log ', S, ' ', Total); end;\n"
                          u"initialization\n  Prefix := '>';\n  WriteLn('helpers in');\n"
                          u"finalization\n  WriteLn('helpers out after ', Calls);\nend.\ntrailing notes"},
         {u"Money.pas", u"unit Money;\ninterface\nfunction Cents(x: Double): Integer;\nimplementation\n"
                        u"function Cents(x: Double): Integer; begin Result := Round(x * 100); end;\n"
                        u"begin WriteLn('money in'); end."},
         {u"Tally.pas", u"unit Tally;\ninterface\nvar Total: Integer;\nimplementation\n"
                        u"initialization Total := 100; WriteLn('tally in');\nfinalization WriteLn('tally out');\nend."}});
    ScriptRun r = runScript(engine, "program Main;\nuses Helpers;\nbegin WriteLn(Join('a', 'b'), ' ', Cents(1.25)); Log('x'); end.");
    ASSERT_TRUE(r.compiled) << r.compileError << " at " << r.compilePos;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "money in\ntally in\nhelpers in\n>a, b 125\nlog x 100\n");
    r.output.clear();
    engine.output = [&](const std::u16string& s) { r.output += pascal::toUtf8(s); };
    engine.finalize();
    engine.finalize();
    EXPECT_EQ(r.output, "helpers out after 1\ntally out\n");
}

TEST(UnitSections, InterfaceHeadingWithoutBodyIsReported)
{
    pascal::Engine engine;
    engine.fileReader = memoryFiles({{u"Half.pas", u"unit Half;\ninterface\nprocedure Missing;\nimplementation\nend."}});
    ScriptRun r = runScript(engine, "uses 'Half.pas';\nbegin end.");
    EXPECT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, "Unsatisfied forward or external declaration: 'Missing' in 'Half.pas'");
}

TEST_F(UnitFolder, MissingOrUnreadableUnitNamesFileAndPlace)
{
    write("Lib/a.pas", "uses\n  'nothere.pas';\nbegin end.");
    ScriptRun missing = run("uses 'Lib/A.pas';\nbegin end.");
    EXPECT_FALSE(missing.compiled);
    EXPECT_EQ(missing.compileError, "File not found: 'nothere.pas' in 'Lib/A.pas'");
    EXPECT_EQ(missing.compilePos, "2:3");

    // a folder of that name is no unit
    fs::create_directories(dir / "folder.pas");
    ScriptRun folder = run("uses 'Folder.pas';\nbegin end.");
    EXPECT_EQ(folder.compileError, "File not found: 'Folder.pas'");
}

TEST(PathLookup, MatchesEachPartIgnoringCaseAndEitherSlash)
{
    fs::path dir = fs::temp_directory_path() / ("zentra_paths_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Report" / "Sub");
    std::ofstream(dir / "Report" / "Sub" / "Invoice.fr3") << "x";
    const std::string base = dir.string();
    EXPECT_EQ(rtl::findPathIgnoringCase(base, "report\\SUB\\invoice.FR3"), base + "/Report/Sub/Invoice.fr3");
    EXPECT_EQ(rtl::findPathIgnoringCase(base + "/", "./REPORT//sub/"), base + "/Report/Sub");
    // parts that do not exist keep their spelling: that is where a new file goes
    EXPECT_EQ(rtl::findPathIgnoringCase(base, "report\\New.txt"), base + "/Report/New.txt");
    EXPECT_EQ(rtl::findPathIgnoringCase("/ignored", base + "/REPORT"), base + "/Report");
    fs::remove_all(dir);
}

} // namespace
