// Prepared reports as spreadsheets (.xlsx, .ods) and OpenDocument text: the
// texts of each page laid out in rows (one per line of the page) and
// columns (one per left edge the report uses).
#include "actions/ReportSession.h"
#include "actions/XlsxWriter.h"

#include "platform/document/OpenDocument.h"
#include "platform/report/ReportExport.h"


namespace zentra::actions {

namespace {

struct GridCell {
    int column = 0;
    QString text;
};
using GridRow = QList<GridCell>;

QList<GridRow> reportGrid(const report::PreparedReport& prepared)
{
    const std::vector<double> edges = report::columnEdges(prepared);
    auto columnOf = [&](double left) {
        int best = 0;
        for (size_t i = 0; i < edges.size(); ++i)
            if (edges[i] <= left + 2)
                best = int(i);
        return best;
    };
    QList<GridRow> grid;
    for (const report::PreparedPage& page : prepared.pages)
        for (const auto& line : report::pageRows(page)) {
            GridRow row;
            int last = -1;
            for (const report::TableCell& cell : line) {
                const int column = std::max(columnOf(cell.left), last + 1);
                row.append({column, cell.text});
                last = column;
            }
            grid.append(row);
        }
    return grid;
}

// A text that is a plain number ("12", "-3.50", "1234,5") as that number.
bool plainNumber(const QString& text, double& value)
{
    QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 20)
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && !t.contains(QLatin1Char('e'), Qt::CaseInsensitive);
}

QString xml(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

bool exportXlsxReport(const report::PreparedReport& prepared, const QString& path, QString* error)
{
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Report");
    for (const GridRow& row : reportGrid(prepared)) {
        XlsxRow cells;
        for (const GridCell& cell : row) {
            while (cells.size() < cell.column)
                cells.append(XlsxCell());
            double number = 0;
            cells.append(plainNumber(cell.text, number) ? XlsxCell::numberCell(number) : XlsxCell::textCell(cell.text));
        }
        sheet.rows.append(cells);
    }
    return WriteXlsx(path, sheet, error);
}

bool exportOdsReport(const report::PreparedReport& prepared, const QString& path, QString* error)
{
    QString body;
    for (const GridRow& row : reportGrid(prepared)) {
        body += QStringLiteral("<table:table-row>");
        int column = 0;
        for (const GridCell& cell : row) {
            for (; column < cell.column; ++column)
                body += QStringLiteral("<table:table-cell/>");
            double number = 0;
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
    document::ZipArchive zip;
    return document::addOpenDocument(zip, "application/vnd.oasis.opendocument.spreadsheet", content)
           && zip.save(path, error);
}

bool exportOdtReport(const report::PreparedReport& prepared, const QString& path, QString* error)
{
    QString body;
    for (size_t p = 0; p < prepared.pages.size(); ++p) {
        bool first = true;
        for (const auto& line : report::pageRows(prepared.pages[p])) {
            QStringList texts;
            for (const report::TableCell& cell : line)
                texts << xml(cell.text).replace(QLatin1Char('\n'), QStringLiteral("<text:line-break/>"));
            const QString style = first && p > 0 ? QStringLiteral(" text:style-name=\"Break\"") : QString();
            body += QStringLiteral("<text:p%1>%2</text:p>\n").arg(style, texts.join(QStringLiteral("<text:tab/>")));
            first = false;
        }
    }
    const QByteArray content = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") + document::kOfficeNamespaces
                               + "><office:automatic-styles><style:style style:name=\"Break\" style:family=\"paragraph\">"
                                 "<style:paragraph-properties fo:break-before=\"page\"/></style:style></office:automatic-styles>"
                                 "<office:body><office:text>\n"
                               + body.toUtf8() + "</office:text></office:body></office:document-content>\n";
    document::ZipArchive zip;
    return document::addOpenDocument(zip, "application/vnd.oasis.opendocument.text", content) && zip.save(path, error);
}

} // namespace zentra::actions
