// Reports as spreadsheets (.xlsx, .ods) and OpenDocument text, written page
// by page: the texts of each page laid out in rows (one per line of the
// page) and columns (one per left edge the report uses).
#include "actions/ReportSession.h"
#include "actions/XlsxWriter.h"

#include "platform/document/OpenDocument.h"
#include "platform/report/ReportExport.h"

#include <functional>

namespace zentra::actions {

namespace {

// One text of a grid row, with the column index it lands in.
struct GridCell {
    int column = 0;
    QString text;
};
using GridRow = QList<GridCell>;

// Spreadsheets: the lines of all pages are kept as texts until the column
// edges of every page are known.
class GridStream : public report::PageWriter {
public:
    using Write = std::function<bool(const QList<GridRow>&, QString*)>;
    // The write callback receives the finished grid and the error text, and it decides the file
    // format.
    explicit GridStream(Write write) : write_(std::move(write)) {}
    void add(const report::PreparedPage& page) override
    {
        // Each page adds its column edges to the shared list and its rows to the kept lines;
        // nothing is written until finish.
        report::addColumnEdges(page, edges_);
        for (report::TableRow& line : report::pageRows(page))
            lines_.push_back(std::move(line));
    }
    bool finish(QString* error) override { return write_(grid(), error); }

private:
    QList<GridRow> grid()
    {
        // columnOf picks the last sorted edge that is at most 2 units right of the cell's left.
        // With edges 10, 50 and 120, a cell at 51 goes to column 1 and one at 9 to column 0.
        std::sort(edges_.begin(), edges_.end());
        auto columnOf = [&](double left) {
            int best = 0;
            for (size_t i = 0; i < edges_.size(); ++i)
                if (edges_[i] <= left + 2)
                    best = int(i);
            return best;
        };
        QList<GridRow> grid;
        for (const report::TableRow& line : lines_) {
            GridRow row;
            int last = -1;
            for (const report::TableCell& cell : line) {
                // Columns within a row always increase, so two cells nearest the same edge land
                // side by side: cells at 10 and 12 take columns 0 and 1.
                const int column = std::max(columnOf(cell.left), last + 1);
                row.append({column, cell.text});
                last = column;
            }
            grid.append(row);
        }
        return grid;
    }
    Write write_;
    std::vector<double> edges_;
    std::vector<report::TableRow> lines_;
};

// A text that is a plain number ("12", "-3.50", "1234,5") as that number.
bool plainNumber(const QString& text, double& value)
{
    // Texts longer than 20 characters stay text. A comma becomes the decimal point, so "1234,5" is
    // 1234.5, while "1,234.5" becomes "1.234.5" and stays text.
    QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 20)
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    // Exponent forms such as "1e3" are kept as text even though they parse.
    return ok && !t.contains(QLatin1Char('e'), Qt::CaseInsensitive);
}

QString xml(const QString& text) { return text.toHtmlEscaped(); }

bool writeXlsx(const QList<GridRow>& grid, const QString& path, QString* error)
{
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Report");
    for (const GridRow& row : grid) {
        XlsxRow cells;
        for (const GridCell& cell : row) {
            // Columns skipped before a cell are filled with empty cells, so each cell sits at its
            // column index.
            while (cells.size() < cell.column)
                cells.append(XlsxCell());
            double number = 0;
            cells.append(plainNumber(cell.text, number) ? XlsxCell::numberCell(number) : XlsxCell::textCell(cell.text));
        }
        sheet.rows.append(cells);
    }
    return WriteXlsx(path, sheet, error);
}

bool writeOds(const QList<GridRow>& grid, const QString& path, QString* error)
{
    QString body;
    for (const GridRow& row : grid) {
        body += QStringLiteral("<table:table-row>");
        // column counts the cells written so far in the row; empty cells fill the gap up to each
        // cell's column.
        int column = 0;
        for (const GridCell& cell : row) {
            for (; column < cell.column; ++column)
                body += QStringLiteral("<table:table-cell/>");
            double number = 0;
            // Numbers carry their value with 15 significant digits, with the original text as what
            // is shown.
            if (plainNumber(cell.text, number))
                body += QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\"><text:p>%2</text:p></table:table-cell>")
                            .arg(QString::number(number, 'g', 15), xml(cell.text));
            else
                body += QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>").arg(xml(cell.text));
            ++column;
        }
        body += QStringLiteral("</table:table-row>\n");
    }
    const QByteArray content = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") + document::kOfficeNamespaces
                               + "><office:body><office:spreadsheet><table:table table:name=\"Report\">\n" + body.toUtf8()
                               + "</table:table></office:spreadsheet></office:body></office:document-content>\n";
    // The content goes into an OpenDocument archive with the spreadsheet media type. The result is
    // false if either adding or saving fails.
    document::ZipArchive zip;
    return document::addOpenDocument(zip, "application/vnd.oasis.opendocument.spreadsheet", content)
           && zip.save(path, error);
}

// A text document: one paragraph per line of a page, texts separated by tabs;
// the paragraphs are written into the archive when the report ends.
class OdtStream : public report::PageWriter {
public:
    explicit OdtStream(const QString& path) : path_(path) {}
    void add(const report::PreparedPage& page) override
    {
        bool first = true;
        for (const auto& line : report::pageRows(page)) {
            QStringList texts;
            for (const report::TableCell& cell : line)
                texts << xml(cell.text).replace(QLatin1Char('\n'), QStringLiteral("<text:line-break/>"));
            // The first paragraph of every page but the first gets the Break style, which starts a
            // new page. A page with no lines adds no break.
            const QString style = first && pages_ > 0 ? QStringLiteral(" text:style-name=\"Break\"") : QString();
            body_ += QStringLiteral("<text:p%1>%2</text:p>\n").arg(style, texts.join(QStringLiteral("<text:tab/>")));
            first = false;
        }
        ++pages_;
    }
    bool finish(QString* error) override
    {
        // The Break paragraph style used by the pages is declared here in the content's automatic
        // styles.
        const QByteArray content = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") + document::kOfficeNamespaces
                                   + "><office:automatic-styles><style:style style:name=\"Break\" style:family=\"paragraph\">"
                                     "<style:paragraph-properties fo:break-before=\"page\"/></style:style></office:automatic-styles>"
                                     "<office:body><office:text>\n"
                                   + body_.toUtf8() + "</office:text></office:body></office:document-content>\n";
        document::ZipArchive zip;
        return document::addOpenDocument(zip, "application/vnd.oasis.opendocument.text", content) && zip.save(path_, error);
    }

private:
    QString path_;
    QString body_;
    int pages_ = 0;
};

} // namespace

// Both spreadsheet writers share GridStream and differ only in the function that writes the grid.
std::unique_ptr<report::PageWriter> xlsxReportWriter(const QString& path)
{
    return std::make_unique<GridStream>([path](const QList<GridRow>& grid, QString* error) { return writeXlsx(grid, path, error); });
}

std::unique_ptr<report::PageWriter> odsReportWriter(const QString& path)
{
    return std::make_unique<GridStream>([path](const QList<GridRow>& grid, QString* error) { return writeOds(grid, path, error); });
}

std::unique_ptr<report::PageWriter> odtReportWriter(const QString& path) { return std::make_unique<OdtStream>(path); }

} // namespace zentra::actions
