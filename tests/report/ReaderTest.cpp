// Reading report files as projects carry them, writing them back, and what a
// damaged or unusual file gives.
#include "platform/report/ReportReader.h"
#include "platform/report/ReportWriter.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The source directory comes from an environment variable that must point at the source tree.
QString fixture(const char* name) { return QString::fromUtf8(qgetenv("ZENTRA_SOURCE_DIR")) + "/tests/report/reports/" + name; }

// An unusable file is recorded as a test failure, but the result is still returned so the caller
// can inspect it.
ReadResult readFixture(const char* name)
{
    ReadResult r = readReportFile(fixture(name));
    EXPECT_TRUE(r.usable) << r.error.toStdString();
    return r;
}

} // namespace

TEST(ReportReader, OldFormatInSingleByteEncodingWithCommaDecimals)
{
    // Decimals written with commas must still read as numbers, as the 12.5 and 7.5 margins show.
    ReadResult r = readFixture("old_format.fr3");
    EXPECT_TRUE(r.error.isEmpty());
    Report& rep = r.report;
    ASSERT_EQ(rep.pages.size(), 1u);
    const Page& page = rep.pages[0];
    EXPECT_EQ(page.orientation, Orientation::Landscape);
    EXPECT_DOUBLE_EQ(page.leftMargin, 12.5);
    EXPECT_DOUBLE_EQ(page.topMargin, 7.5);
    EXPECT_EQ(rep.dataSets.value(0).userName, "Report");
    ASSERT_EQ(rep.variables.size(), 2);
    // The first variable is a category; the second keeps its value as expression text, quotes
    // included.
    EXPECT_TRUE(rep.variables[0].isCategory());
    EXPECT_EQ(rep.variables[1].value, "'Hello'");
    // The script keeps the line ends stored in the file.
    EXPECT_EQ(rep.scriptText, "begin\r\n\r\nend.");

    ASSERT_EQ(page.bands.size(), 2u);
    EXPECT_DOUBLE_EQ(page.bands[0].height, 60.47248);
    const ReportObject& caption = *page.bands[0].objects[0];
    EXPECT_EQ(caption.text, QString::fromUtf8("Счёт"));
    EXPECT_EQ(caption.font.name, "Times New Roman");
    EXPECT_TRUE(caption.font.bold && caption.font.italic && !caption.font.underline);
    EXPECT_EQ(caption.font.color, QColor(Qt::red));
    // The font height is kept negative, as stored.
    EXPECT_EQ(caption.font.height, -16);
    EXPECT_TRUE(caption.frame.left && caption.frame.bottom && !caption.frame.top && !caption.frame.right);
    EXPECT_DOUBLE_EQ(caption.frame.width, 1.5);
    EXPECT_EQ(caption.hAlign, HAlign::Center);
    EXPECT_EQ(caption.vAlign, VAlign::Center);
    EXPECT_EQ(caption.rotation, 90);
    EXPECT_FALSE(caption.wordWrap);
    EXPECT_EQ(caption.fill, QColor(240, 240, 240));

    const ReportObject& total = *page.bands[0].objects[1];
    EXPECT_EQ(total.text, QString::fromUtf8("Итого [SUM(<Report.\"amount\">)]"));
    EXPECT_EQ(total.displayFormat.kind, DisplayFormat::Kind::Numeric);
    EXPECT_EQ(total.displayFormat.formatStr, "%2.2n");
    ASSERT_EQ(total.highlights.size(), 1);
    EXPECT_EQ(total.highlights[0].condition, "Value < 0");
    EXPECT_EQ(total.highlights[0].font.color, QColor(Qt::red));
    EXPECT_EQ(total.stretchMode, StretchMode::ActualHeight);
    EXPECT_EQ(total.shiftMode, ShiftMode::DontShift);

    const ReportObject& logo = *page.bands[0].objects[2];
    QImage image;
    // The picture bytes must load as an image of 2 by 1 pixels whose first pixel is red.
    ASSERT_TRUE(image.loadFromData(logo.picture));
    EXPECT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));

    const Band& data = page.bands[1];
    EXPECT_EQ(data.kind, BandKind::MasterData);
    EXPECT_EQ(data.dataSet, "Report");
    EXPECT_TRUE(data.keepTogether && data.stretched);
    EXPECT_EQ(data.onBeforePrint, "MasterData1OnBeforePrint");
    // A line object's drawn edge is read as its top frame.
    EXPECT_EQ(data.objects[0]->kind, ObjectKind::Line);
    EXPECT_TRUE(data.objects[0]->frame.top);
    EXPECT_EQ(data.objects[1]->shape, ShapeKind::Ellipse);
}

TEST(ReportReader, NewFormatWithByteOrderMarkAndNestedSettings)
{
    ReadResult r = readFixture("new_format.fr3");
    ASSERT_EQ(r.report.pages.size(), 2u);
    const Page& page = r.report.pages[0];
    ASSERT_EQ(page.bands.size(), 4u);
    EXPECT_EQ(page.bands[0].kind, BandKind::GroupHeader);
    EXPECT_EQ(page.bands[0].condition, "Report.\"city\"");
    const ReportObject& city = *page.bands[0].objects[0];
    EXPECT_EQ(city.text, QString::fromUtf8("Город: [Report.\"city\"]"));
    EXPECT_TRUE(city.frame.left && city.frame.top && city.frame.right && city.frame.bottom);
    ASSERT_EQ(city.highlights.size(), 1);
    EXPECT_EQ(city.highlights[0].fill, QColor(Qt::yellow));
    EXPECT_EQ(city.highlights[0].font.color, QColor(Qt::blue));
    EXPECT_EQ(city.displayFormat.kind, DisplayFormat::Kind::DateTime);

    const Band& data = page.bands[1];
    ASSERT_EQ(data.objects.size(), 2u); // the gauge is left out
    EXPECT_EQ(data.objects[0]->kind, ObjectKind::QrCode);
    // A stored QR margin of 0 is kept as 0 and not replaced.
    EXPECT_EQ(data.objects[0]->qrMargin, 0);
    EXPECT_DOUBLE_EQ(data.objects[0]->qrPixelSize, 3);
    EXPECT_EQ(data.objects[1]->subreportPage, "Page2");
    EXPECT_EQ(page.bands[2].child, "Child1");
    EXPECT_EQ(page.bands[3].kind, BandKind::Child);
    EXPECT_EQ(r.report.pages[1].bands[0].rowCount, 2);

    // The gauge is the only unsupported object, so there is one warning naming the file, the
    // object and its class.
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_TRUE(r.warnings[0].contains("new_format.fr3")) << r.warnings[0].toStdString();
    EXPECT_TRUE(r.warnings[0].contains("Gauge1"));
    EXPECT_TRUE(r.warnings[0].contains("TfrxGaugeView"));
}

TEST(ReportReader, WrittenReportReadsBackTheSame)
{
    for (const char* name : {"old_format.fr3", "new_format.fr3"}) {
        SCOPED_TRACE(name);
        const ReadResult first = readFixture(name);
        const ReadResult second = readReport(writeReport(first.report), "copy.fr3");
        ASSERT_TRUE(second.usable) << second.error.toStdString();
        EXPECT_EQ(second.warnings.size(), first.warnings.size()); // the unknown object was kept
        EXPECT_EQ(second.report.scriptText, first.report.scriptText);
        EXPECT_EQ(second.report.variables.size(), first.report.variables.size());
        EXPECT_EQ(second.report.otherPages.size(), first.report.otherPages.size());
        ASSERT_EQ(second.report.pages.size(), first.report.pages.size());
        for (size_t p = 0; p < first.report.pages.size(); ++p) {
            const Page& a = first.report.pages[p];
            const Page& b = second.report.pages[p];
            EXPECT_EQ(a.orientation, b.orientation);
            EXPECT_DOUBLE_EQ(a.leftMargin, b.leftMargin);
            ASSERT_EQ(a.bands.size(), b.bands.size());
            for (size_t i = 0; i < a.bands.size(); ++i) {
                EXPECT_EQ(a.bands[i].kind, b.bands[i].kind);
                EXPECT_EQ(a.bands[i].condition, b.bands[i].condition);
                EXPECT_EQ(a.bands[i].keepTogether, b.bands[i].keepTogether);
                ASSERT_EQ(a.bands[i].objects.size(), b.bands[i].objects.size());
                for (size_t o = 0; o < a.bands[i].objects.size(); ++o) {
                    // Copies are compared so the read results stay untouched while extra is
                    // cleared on both.
                    ReportObject x = *a.bands[i].objects[o], y = *b.bands[i].objects[o];
                    x.extra.clear();
                    y.extra.clear();
                    EXPECT_TRUE(x == y) << x.name.toStdString();
                }
            }
        }
    }
}

TEST(ReportReader, DamagedFilesGiveAnErrorNamingTheFile)
{
    QFile file(fixture("new_format.fr3"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // The cut ends 20 bytes into MasterData2's opening tag, leaving the file broken partway.
    const QByteArray truncated = whole.left(whole.indexOf("<TfrxMasterData Name=\"MasterData2\"") + 20);

    ReadResult cut = readReport(truncated, "cut.fr3");
    EXPECT_TRUE(cut.error.contains("cut.fr3")) << cut.error.toStdString();
    EXPECT_TRUE(cut.usable); // the first page came before the damage
    EXPECT_EQ(cut.report.pages[0].bands.size(), 4u);

    struct Case { const char* bytes; const char* expected; };
    // Empty input, a well-formed file that is not a report, binary garbage and an unclosed report:
    // each error must name the file and the kind of fault.
    for (const Case& c : {Case{"", "empty"}, Case{"<html><body/></html>", "not a report"}, Case{"\x01\x02garbage", "damaged"},
                          Case{"<TfrxReport><TfrxReportPage", "damaged"}}) {
        const ReadResult r = readReport(QByteArray(c.bytes), "bad.fr3");
        EXPECT_TRUE(r.error.contains("bad.fr3")) << c.bytes;
        EXPECT_TRUE(r.error.contains(c.expected)) << r.error.toStdString();
    }
}
