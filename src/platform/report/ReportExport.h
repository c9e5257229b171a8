#pragma once
// Writing reports to files: PDF (text stays text, fonts embedded), pictures
// of the pages (JPEG, TIFF, PNG), HTML and RTF, either page by page while a
// report is prepared or from a prepared report. Each returns false with
// `error` set when the file cannot be written.
#include "platform/report/PreparedReport.h"

#include <QImage>
#include <QSaveFile>
#include <QString>
#include <map>
#include <memory>

namespace report {

// Writes a report's pages to a file as they are handed over, one at a time,
// so that pages prepared for a file can be dropped once written.
class PageWriter {
public:
    virtual ~PageWriter() = default;
    virtual void add(const PreparedPage& page) = 0;
    // Completes the file; false with `error` set when it could not be written.
    virtual bool finish(QString* error = nullptr) = 0;
    // Every page of a prepared report, then the file completed.
    bool writeAll(const PreparedReport& report, QString* error = nullptr);
};

// A PDF: text stays text, fonts embedded.
class PdfStream : public PageWriter {
public:
    explicit PdfStream(const QString& path);
    ~PdfStream() override;
    void add(const PreparedPage& page) override;
    bool finish(QString* error = nullptr) override;

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
};

// Pictures of the pages; `format` is "JPEG", "TIFF" or "PNG". One picture of
// all pages one under the other, or with `separateFiles` one file per page
// ("name.jpg", "name_2.jpg"...), each written as soon as its page comes.
class ImageStream : public PageWriter {
public:
    ImageStream(const QString& path, const QByteArray& format, bool separateFiles, double dotsPerInch = 150);
    void add(const PreparedPage& page) override;
    bool finish(QString* error = nullptr) override;

private:
    bool save(const QImage& image, const QString& file);
    QString path_;
    QByteArray format_;
    bool separateFiles_;
    double dotsPerInch_;
    int pages_ = 0;
    QString error_;
    std::vector<QImage> rendered_; // one picture of all pages: the pages drawn so far
};

// An HTML page with one block per report page, positioned as drawn.
class HtmlStream : public PageWriter {
public:
    explicit HtmlStream(const QString& path);
    void add(const PreparedPage& page) override;
    bool finish(QString* error = nullptr) override;

private:
    QSaveFile file_; // nothing reaches the path unless finished
    bool failed_ = false;
};

// An RTF document: each text in a frame placed where the report drew it. The
// font and colour tables come first in the file, so the pages' text is held
// until the end (as text, not as pages).
class RtfStream : public PageWriter {
public:
    explicit RtfStream(const QString& path);
    void add(const PreparedPage& page) override;
    bool finish(QString* error = nullptr) override;

private:
    int colorIndex(const QColor& c);
    QString path_;
    std::map<QString, int> fonts_;
    std::vector<QColor> colors_{Qt::black};
    QByteArray body_;
    int pages_ = 0;
};

bool exportPdf(const PreparedReport& report, const QString& path, QString* error = nullptr);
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
};
using TableRow = std::vector<TableCell>;
std::vector<TableRow> pageRows(const PreparedPage& page);
// Adds the left edges of the page's texts not yet in `edges` (within 2
// pixels); sorted once all pages are seen, they are the columns of exports
// that lay texts in columns.
void addColumnEdges(const PreparedPage& page, std::vector<double>& edges);

} // namespace report
