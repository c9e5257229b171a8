// Drawing and exporting prepared reports: PDF text read back, embedded fonts,
// a rendered page against its reference picture, QR codes, pictures, HTML, RTF.
#include "ReportFixtures.h"

#include "actions/ReportSession.h"
#include "platform/document/ZipReader.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPainter.h"
#include "platform/vcl/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

using namespace report;

namespace {

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
struct ExportTest : ReportTest {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Runs an external tool such as pdftotext or pdffonts, waits up to 30 seconds and returns its
// standard output. If the tool cannot run, the result is empty and the caller's checks fail.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

PreparedReport customerList()
{
    // Both are static, so the fixture is loaded once and the same rows object is handed to every
    // call.
    static const Report rep = loadReportFixture("group_list.fr3");
    static auto rows = customerRows();
    PrepareOptions options;
    options.fileName = "group_list.fr3";
    return prepareReport(rep, {{"Report", rows.get()}}, options);
}

PreparedReport drawing()
{
    const Report rep = loadReportFixture("drawing.fr3");
    PrepareOptions options;
    options.fileName = "drawing.fr3";
    // Registers Twice for the fixture's expressions: the integer argument is doubled and returned
    // as text, so 21 gives "42".
    options.functions.append({"function Twice(x: Integer): string", "ctOther", "",
                              [](pascal::CallContext& c) { return pascal::Value::str(pascal::toStr(pascal::Value::integer(2 * pascal::toInt(c.args[0])))); }});
    return prepareReport(rep, {}, options);
}

} // namespace

TEST_F(ExportTest, PdfKeepsTextPagesAndEmbedsFonts)
{
    const PreparedReport out = customerList();
    QString error;
    ASSERT_TRUE(exportPdf(out, path("list.pdf"), &error)) << error.toStdString();
    const QString text = run("pdftotext", {"-layout", path("list.pdf"), "-"});
    // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty piece after the
    // last one, so there is one piece per page.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), int(out.pages.size())) << text.toStdString();
    EXPECT_TRUE(pages[0].contains("Customers by city"));
    EXPECT_TRUE(pages[0].contains("Oslo customer 1"));
    EXPECT_TRUE(text.contains("Tromso: 10 customers, 550.00"));
    // Both placeholders take the page count, giving "Page N of N" on the last page.
    EXPECT_TRUE(pages.last().contains(QString("Page %1 of %1").arg(out.pages.size())));
    const QString fonts = run("pdffonts", {path("list.pdf")});
    EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString(); // Arial stands in as Liberation Sans
    // The first two lines of pdffonts output are the column heads and the dashes. Every other
    // non-empty line is a font and must show "yes".
    for (const QString& line : fonts.split('\n').mid(2, -1))
        if (!line.trimmed().isEmpty())
            EXPECT_TRUE(line.contains(" yes ")) << "font not embedded: " << line.toStdString();
}

TEST_F(ExportTest, RenderedPageMatchesItsReferencePicture)
{
    const PreparedReport out = drawing();
    ASSERT_TRUE(out.errors.isEmpty()) << out.errors.join('\n').toStdString();
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(textsOf(out.pages[0], "Sum"), QStringList{"Answer: 42"});
    // The page is rendered at 96 dpi and brought to the same format as the reference, so pixels
    // compare directly.
    const QImage page = renderPage(out.pages[0], 96).convertToFormat(QImage::Format_RGB32);
    const QString referencePath = reportFixture("../reference/drawing.png");
    // With the update variable set, the fresh render replaces the reference and the comparison
    // below then passes against itself.
    if (qEnvironmentVariableIsSet("ZENTRA_UPDATE_REFERENCE"))
        page.save(referencePath);
    QImage reference(referencePath);
    ASSERT_FALSE(reference.isNull());
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(page.size(), reference.size());
    // Font rendering differs a little between machines; a moved or missing object does not.
    long long differing = 0;
    // A pixel counts as different when its grey levels differ by more than 64. Fewer than 1% of
    // pixels may differ; a 794 by 1123 page, for example, allows up to 8916.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb a = page.pixel(x, y), b = reference.pixel(x, y);
            if (std::abs(qGray(a) - qGray(b)) > 64)
                ++differing;
        }
    EXPECT_LT(differing, page.width() * page.height() / 100) << differing << " pixels differ";

    // Objects land where they were drawn: the filled box, the green oval, the red rule.
    const double m = 5 * kPixelsPerMm;
    EXPECT_EQ(page.pixelColor(int(m + 10), int(m + 5)), QColor(166, 202, 240));
    EXPECT_EQ(page.pixelColor(int(m + 165), int(m + 75)), QColor(Qt::green));
    EXPECT_EQ(page.pixelColor(int(m + 100), int(m + 120)), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(int(m + 254), int(m + 4)), QColor(0x20, 0x60, 0xc0)); // the embedded picture
}

TEST_F(ExportTest, QrCodeMarginsAndModules)
{
    struct Case { int margin; int border; };
    // A margin of 0 or 2 gives that many border modules; 101 and -1 both give 4. The matrix side
    // is 21 plus twice the border, so margin 2 gives 25.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{101, 4}, Case{-1, 4}}) {
        const auto modules = qrModules("hello", "qrAuto", c.margin);
        ASSERT_EQ(modules.size(), size_t(21 + 2 * c.border)) << c.margin; // version 1 holds "hello"
        const size_t b = size_t(c.border);
        // The finder pattern's outer corner is dark at (b, b). When there is a border, the module
        // diagonally outside it is light.
        EXPECT_TRUE(modules[b][b]);          // the finder pattern's corner
        if (b > 0)
            EXPECT_FALSE(modules[b - 1][b - 1]); // quiet zone
    }
    // 200 characters do not fit in a 21-module symbol, so a larger one is chosen.
    EXPECT_GT(qrModules(QString(200, 'x'), "qrAuto", 0).size(), 21u);
    // Empty numeric input is accepted either as no symbol or as a full one of at least 21 modules.
    EXPECT_TRUE(qrModules("", "qrNumeric", 0).empty() || qrModules("", "qrNumeric", 0).size() >= 21u);
}

TEST_F(ExportTest, HtmlRtfAndPictures)
{
    const PreparedReport out = customerList();
    QString error;
    ASSERT_TRUE(exportHtml(out, path("list.html"), &error)) << error.toStdString();
    QFile html(path("list.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    // One element with class "page" per prepared page.
    EXPECT_EQ(page.count("class=\"page\""), int(out.pages.size()));
    EXPECT_TRUE(page.contains("Oslo customer 1"));
    EXPECT_TRUE(page.contains("font-weight:bold"));

    ASSERT_TRUE(exportRtf(out, path("list.rtf"), &error)) << error.toStdString();
    QFile rtf(path("list.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray doc = rtf.readAll();
    EXPECT_TRUE(doc.startsWith("{\\rtf1"));
    // Page breaks sit between pages only, so there is one fewer than the page count.
    EXPECT_EQ(doc.count("\\page\n"), int(out.pages.size()) - 1);
    EXPECT_TRUE(doc.contains("Bergen customer 25"));

    // false stacks all pages in one JPEG. At 48 dpi each page is half its prepared height,
    // rounded, and the heights add up.
    ASSERT_TRUE(exportImages(out, path("list.jpg"), "JPEG", false, 48, &error)) << error.toStdString();
    const QImage all(path("list.jpg"));
    EXPECT_EQ(all.height(), qRound(out.pages[0].size.height() / 2) * int(out.pages.size()));
    // true writes one file per page. The first keeps the given name and page N is named with _N,
    // checked here for the last page.
    ASSERT_TRUE(exportImages(out, path("page.tiff"), "TIFF", true, 48, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(path("page.tiff")));
    EXPECT_TRUE(QFile::exists(path(QString("page_%1.tiff").arg(out.pages.size()))));
    // Export into a folder that does not exist must fail.
    EXPECT_FALSE(exportPdf(out, dir.filePath("missing/folder/x.pdf"), &error));
}

TEST_F(ExportTest, PagesStreamedWhilePreparingGiveTheSamePdf)
{
    const Report rep = loadReportFixture("group_list.fr3");
    auto rows = customerRows();
    // The stream takes each page as pageDone hands it over, and finish() completes the file.
    PdfStream stream(path("streamed.pdf"));
    PrepareOptions options;
    options.fileName = "group_list.fr3";
    int handed = 0;
    options.pageDone = [&](const PreparedPage& page) {
        ++handed;
        stream.add(page);
    };
    const PreparedReport out = prepareReport(rep, {{"Report", rows.get()}}, options);
    QString error;
    ASSERT_TRUE(stream.finish(&error)) << error.toStdString();
    EXPECT_EQ(handed, int(out.pages.size()));
    for (const PreparedPage& page : out.pages)
        EXPECT_TRUE(page.items.empty()); // nothing kept once written
    ASSERT_TRUE(exportPdf(customerList(), path("kept.pdf"), &error));
    // The streamed file and the file written from kept pages must yield the same text.
    EXPECT_EQ(run("pdftotext", {"-layout", path("streamed.pdf"), "-"}), run("pdftotext", {"-layout", path("kept.pdf"), "-"}));
}

// What two exports of the same pages must share: a PDF's text, the members
// of a zip archive (its times differ), any other file's bytes.
QString exportedContent(const QString& file)
{
    // Opening failure returns an empty string, which the caller's non-empty check rejects. Zip
    // members are concatenated in the order names() lists them.
    if (file.endsWith(".pdf"))
        return run("pdftotext", {"-layout", file, "-"});
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    document::ZipReader zip;
    if (!bytes.startsWith("PK") || !zip.read(bytes))
        return QString::fromLatin1(bytes.toBase64());
    QString members;
    for (const QString& name : zip.names())
        members += name + '\n' + QString::fromUtf8(zip.member(name));
    return members;
}

TEST_F(ExportTest, EveryFileTargetWrittenWhilePreparingMatchesTheKeptPagesExport)
{
    using namespace zentra::actions;
    using namespace zentra::controls;
    // Headless mode keeps the session from showing any window.
    vcl::setHeadless(true);
    ReportSession& session = ReportSession::instance();
    QString error;
    ASSERT_TRUE(session.load(reportFixture("group_list.fr3"), &error)) << error.toStdString();
    // Both files of a target take the same name (an HTML page's title is its name).
    ASSERT_TRUE(QDir(dir.path()).mkpath("streamed") && QDir(dir.path()).mkpath("kept"));
    // For each file target, the first pass streams through exportTo, leaving no prepared pages.
    // The second pass prepares and keeps the pages, then exports them. The two files must agree.
    for (const TReportOpenIn target : {rpoPDF, rpoWord, rpoHTML, rpoODT, rpoODS, rpoExcel, rpoJPEG, rpoTIFF}) {
        const QString name = QString("target%1").arg(int(target));
        // Each preparation is given a fresh set of rows from customerRows.
        session.setReportRows(customerRows());
        const QString streamed = path("streamed/" + name + reportExtension(target));
        ASSERT_TRUE(session.exportTo(nullptr, target, streamed, &error)) << name.toStdString() << error.toStdString();
        EXPECT_TRUE(session.prepared.pages.empty()) << name.toStdString();

        session.setReportRows(customerRows());
        ASSERT_TRUE(session.prepare(nullptr));
        const QString kept = path("kept/" + name + reportExtension(target));
        ASSERT_TRUE(exportReport(session.prepared, target, kept, &error)) << name.toStdString() << error.toStdString();
        const QString content = exportedContent(streamed);
        EXPECT_FALSE(content.isEmpty()) << name.toStdString();
        EXPECT_EQ(content.toStdString(), exportedContent(kept).toStdString()) << name.toStdString();
    }
    // A target without a file says so and writes nothing.
    EXPECT_FALSE(session.exportTo(nullptr, rpoPreview, path("none"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The session is a single shared instance, so its report and rows are cleared for later tests.
    session.clear();
    session.setReportRows(nullptr);
}
