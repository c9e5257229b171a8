#pragma once
// Writing prepared reports to files: PDF (text stays text, fonts embedded),
// pictures of the pages (JPEG, TIFF, PNG), HTML and RTF. Each returns false
// with `error` set when the file cannot be written.
#include "platform/report/PreparedReport.h"

#include <QString>
#include <memory>

namespace report {

bool exportPdf(const PreparedReport& report, const QString& path, QString* error = nullptr);

// A PDF written page by page, for pages handed over while a report is prepared.
class PdfStream {
public:
    explicit PdfStream(const QString& path);
    ~PdfStream();
    void add(const PreparedPage& page);
    // False with `error` set when the file could not be written.
    bool finish(QString* error = nullptr);

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
};
// `format` is "JPEG", "TIFF" or "PNG". One picture of all pages one under the
// other, or with `separateFiles` one file per page ("name.jpg", "name_2.jpg"...).
bool exportImages(const PreparedReport& report, const QString& path, const QByteArray& format, bool separateFiles,
                  double dotsPerInch = 150, QString* error = nullptr);
bool exportHtml(const PreparedReport& report, const QString& path, QString* error = nullptr);
bool exportRtf(const PreparedReport& report, const QString& path, QString* error = nullptr);

// The page's texts as rows of a table: items on one line (same top) side by
// side, ordered by their left edge; the spreadsheet and text-document
// exports share it.
struct TableCell {
    double left = 0;
    QString text;
    const PreparedItem* item = nullptr;
};
std::vector<std::vector<TableCell>> pageRows(const PreparedPage& page);
// The column edges of all pages together, for exports that lay texts in columns.
std::vector<double> columnEdges(const PreparedReport& report);

} // namespace report
