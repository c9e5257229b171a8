// The sample application's reports, prepared over rows shaped like the
// queries of its report buttons, with the runtime's report functions.
#include "ReportFixtures.h"

#include "actions/ReportSession.h"


using namespace report;

namespace {

// The fixture is empty. It only inherits ReportTest's suite setup.
struct SampleReports : ReportTest {};

// Reads from examples/sample/Report under ZENTRA_SOURCE_DIR. Any error or warning fails the test,
// but the report is still returned, so the checks that follow run on whatever was read.
Report sampleReport(const QString& name)
{
    ReadResult r = readReportFile(QString::fromUtf8(qgetenv("ZENTRA_SOURCE_DIR")) + "/examples/sample/Report/" + name);
    EXPECT_TRUE(r.usable && r.error.isEmpty() && r.warnings.isEmpty()) << r.error.toStdString();
    return std::move(r.report);
}

// The rows are bound as the only dataset, named Report. The runtime's report functions are passed
// in so expressions in the sample reports can call them.
PreparedReport prepareSample(const Report& rep, DataSource& rows, const QString& name)
{
    PrepareOptions options;
    options.fileName = name;
    options.functions = zentra::actions::runtimeReportFunctions();
    return prepareReport(rep, {{"Report", &rows}}, options);
}

// Gathers the object's texts from every page, with pages in order.
QStringList allTexts(const PreparedReport& out, const QString& object)
{
    QStringList texts;
    for (const PreparedPage& page : out.pages)
        texts += textsOf(page, object);
    return texts;
}

} // namespace

TEST_F(SampleReports, InvoiceTotalsInWordsAndQrCode)
{
    const Report rep = sampleReport("invoice.fr3");
    TableData rows({"customer", "city", "number", "product", "quantity", "price", "total"},
                   {{"Ann Lee", "Oslo", qint64(7), "Coffee", qint64(2), 12.5, 25.0},
                    {"Ann Lee", "Oslo", qint64(7), "Tea", qint64(1), 17.5, 17.5}});
    const PreparedReport out = prepareSample(rep, rows, "invoice.fr3");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join('\n').toStdString();
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(allTexts(out, "Title"), QStringList{"Invoice No. 7"});
    EXPECT_EQ(allTexts(out, "Customer"), QStringList{"Customer: Ann Lee"});
    EXPECT_EQ(allTexts(out, "Product"), (QStringList{"Coffee", "Tea"}));
    EXPECT_EQ(allTexts(out, "LineTotal"), (QStringList{"25.00", "17.50"}));
    // The sum adds the two line totals: 25.0 + 17.5 = 42.50.
    EXPECT_EQ(allTexts(out, "Sum"), QStringList{"Total: 42.50"});
    EXPECT_EQ(allTexts(out, "InWords"), QStringList{"Amount in words: Forty two dollars and 50 cents"});
    // The code sits in the title, printed before the rows: it carries the rows' total all the same.
    EXPECT_EQ(allTexts(out, "PayCode"), QStringList{"INVOICE|Ann Lee|42.50"});
}

TEST_F(SampleReports, CustomerListGroupsByCity)
{
    const Report rep = sampleReport("customers.fr3");
    TableData rows({"city", "name", "phone", "vip"},
                   {{"Bergen", "Bo", "1", qint64(1)}, {"Bergen", "Cy", "2", qint64(0)}, {"Oslo", "Di", "3", QVariant()}});
    const PreparedReport out = prepareSample(rep, rows, "customers.fr3");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join('\n').toStdString();
    EXPECT_EQ(allTexts(out, "City"), (QStringList{"Bergen", "Oslo"}));
    // Bergen has two rows and Oslo one. The text keeps the plural even for one.
    EXPECT_EQ(allTexts(out, "CityCount"), (QStringList{"2 customers", "1 customers"}));
    // Only vip 1 prints yes. Both 0 and a null value print empty.
    EXPECT_EQ(allTexts(out, "Vip"), (QStringList{"yes", "", ""}));
    EXPECT_EQ(allTexts(out, "Total"), QStringList{"All customers: 3"});
    // Bo is the only row with vip 1, and it is expected to be the only bold CustName. Each
    // prepared item's object carries the font used for its own row.
    for (const PreparedPage& page : out.pages)
        for (const PreparedItem& item : page.items)
            if (item.object->name == "CustName")
                EXPECT_EQ(item.object->font.bold, item.text == "Bo");
}
