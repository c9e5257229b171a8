/*
 * Turns a prepared report into PDF, page pictures, HTML or RTF files through PageWriter
 * subclasses: writeAll hands each page to add and then calls finish, which alone reports success
 * or an error. PDF pages and separate-file pictures are drawn as pages arrive, while a combined
 * picture keeps the rendered pages until finish stacks them. HTML streams each page into a save
 * file. RTF builds its body in memory because the font and colour tables it collects must come
 * before it. Each stream stops working after its first failure and reports it from finish, and
 * pageRows and addColumnEdges reduce a page's texts to rows and column edges for other exports.
 */
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportText.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <map>

namespace report {

namespace {

// Always returns false so callers can write return fail(...); a null error pointer just skips
// storing the message.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool writeText(const QString& path, const QByteArray& bytes, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file at path untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        return fail(error, QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
    return true;
}

// Escapes first and only then inserts <br>, so the inserted tags are not escaped themselves; e.g.
// "a<b\nc" becomes "a&lt;b<br>c".
QString htmlEscape(const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")); }

// Uses the #rrggbb form, so any alpha in the colour is dropped.
QString cssColor(const QColor& c) { return c.name(QColor::HexRgb); }

// Barcodes count as text, so the text-based exports write their data string rather than drawing
// bars.
bool isText(const PreparedItem& item)
{
    const ObjectKind k = item.object->kind;
    return k == ObjectKind::Memo || k == ObjectKind::SysMemo || k == ObjectKind::Barcode;
}

// RTF text: non-ASCII characters as \u escapes.
QByteArray rtfText(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        // Each QChar is one UTF-16 unit, so a character outside the basic plane comes out as two
        // escapes.
        const ushort u = c.unicode();
        // Backslash and braces are RTF control characters and need a backslash before them.
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u < 128) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + "?";
        }
    }
    return out;
}

// Report pixels are 96 per inch and RTF uses 1440 twips per inch, so one pixel is 15 twips; e.g.
// 100 px gives 1500.
int twips(double pixels) { return qRound(pixels * 15); }

} // namespace

// Holds the PDF writer together with the painter drawing on it, the page count and a failure flag;
// once the flag is set, add does nothing and finish fails.
struct PdfStream::Writer {
    QString path;
    QPdfWriter pdf;
    QPainter painter;
    int pages = 0;
    bool failed = false;
    explicit Writer(const QString& p) : path(p), pdf(p) {}
};

namespace {

QPageSize pdfPageSize(const PreparedPage& page)
{
    // Converts report pixels to millimetres, e.g. 793.7 px / (96/25.4) ≈ 210 mm; ExactMatch keeps
    // the size as given instead of snapping it to a nearby standard paper size.
    return QPageSize(QSizeF(page.size.width() / kPixelsPerMm, page.size.height() / kPixelsPerMm), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}

} // namespace

PdfStream::PdfStream(const QString& path) : writer_(std::make_unique<Writer>(path))
{
    // 96 dots per inch matches report pixels, so drawPage can paint in report coordinates without
    // scaling.
    writer_->pdf.setResolution(96);
    writer_->pdf.setCreator(QStringLiteral("Zentra"));
    // Zero margins put the painter's origin at the paper's corner, where the prepared page's
    // coordinates start.
    writer_->pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
}

PdfStream::~PdfStream()
{
    // Ends a painter left active when finish was never called, so the PDF is closed out before the
    // writer is destroyed.
    if (writer_->painter.isActive())
        writer_->painter.end();
}

void PdfStream::add(const PreparedPage& page)
{
    Writer& w = *writer_;
    if (w.failed)
        return;
    // The size is set before begin or newPage so each page, including the first, gets its own
    // paper size.
    w.pdf.setPageSize(pdfPageSize(page));
    // The first page starts the document by beginning the painter; later pages are opened with
    // newPage.
    if (w.pages == 0) {
        if (!w.painter.begin(&w.pdf)) {
            w.failed = true;
            return;
        }
    } else {
        w.pdf.newPage();
    }
    drawPage(w.painter, page);
    ++w.pages;
}

bool PdfStream::finish(QString* error)
{
    Writer& w = *writer_;
    // Ending the painter completes the PDF on disk, which the checks below rely on.
    if (w.painter.isActive())
        w.painter.end();
    // No pages and no failure means the report was empty.
    if (w.pages == 0 && !w.failed)
        return fail(error, QStringLiteral("The report has no pages to export."));
    // Success is judged by the file itself: it has to exist and be non-empty.
    if (w.failed || !QFileInfo(w.path).isFile() || QFileInfo(w.path).size() == 0)
        return fail(error, QStringLiteral("The file \"%1\" cannot be written.").arg(w.path));
    return true;
}

// Works for any stream: each page goes through the subclass's add in report order, then its finish
// runs and that result is returned.
bool PageWriter::writeAll(const PreparedReport& report, QString* error)
{
    for (const PreparedPage& page : report.pages)
        add(page);
    return finish(error);
}

bool exportPdf(const PreparedReport& report, const QString& path, QString* error)
{
    return PdfStream(path).writeAll(report, error);
}

ImageStream::ImageStream(const QString& path, const QByteArray& format, bool separateFiles, double dotsPerInch)
    : path_(path), format_(format), separateFiles_(separateFiles), dotsPerInch_(dotsPerInch)
{
}

bool ImageStream::save(const QImage& image, const QString& file)
{
    // The format is passed explicitly, so the file's suffix does not decide the picture type.
    QImageWriter writer(file, format_);
    // Quality is set only for JPEG; other formats keep the writer's defaults.
    if (format_ == "JPEG")
        writer.setQuality(90);
    if (writer.write(image))
        return true;
    // The message is kept for finish, and a non-empty error_ also makes add skip every later page.
    error_ = QStringLiteral("The picture \"%1\" cannot be written: %2").arg(file, writer.errorString());
    return false;
}

void ImageStream::add(const PreparedPage& page)
{
    if (!error_.isEmpty())
        return;
    // Counted before naming, so the first page gets number 1.
    ++pages_;
    if (!separateFiles_) {
        rendered_.push_back(renderPage(page, dotsPerInch_));
        return;
    }
    const QFileInfo info(path_);
    // Page 1 uses path unchanged and later pages add _n before the suffix: "/out/r.jpg" gives
    // "/out/r_2.jpg", "/out/r_3.jpg"; completeBaseName keeps inner dots, so "r.v1.jpg" gives
    // "r.v1_2.jpg".
    const QString file = pages_ == 1 ? path_
                                     : info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_%1.").arg(pages_)
                                           + info.suffix();
    save(renderPage(page, dotsPerInch_), file);
}

bool ImageStream::finish(QString* error)
{
    // An empty report is reported ahead of any stored error.
    if (pages_ == 0)
        return fail(error, QStringLiteral("The report has no pages to export."));
    if (!error_.isEmpty())
        return fail(error, error_);
    if (separateFiles_)
        return true;
    // The sheet is as wide as the widest page and as tall as all pages together: pages of 800×1100
    // and 1100×800 give 1100×1900.
    int width = 0, height = 0;
    for (const QImage& page : rendered_) {
        width = std::max(width, page.width());
        height += page.height();
    }
    QImage all(width, height, QImage::Format_RGB32);
    // The white fill gives narrower pages a white margin on their right.
    all.fill(Qt::white);
    QPainter painter(&all);
    int y = 0;
    for (const QImage& page : rendered_) {
        painter.drawImage(0, y, page);
        y += page.height();
    }
    painter.end();
    // The single pages are released before the large picture is encoded.
    rendered_.clear();
    // Returns save's result; on failure, the message save stored in error_ is copied to error.
    return save(all, path_) || fail(error, error_);
}

bool exportImages(const PreparedReport& report, const QString& path, const QByteArray& format, bool separateFiles,
                  double dotsPerInch, QString* error)
{
    return ImageStream(path, format, separateFiles, dotsPerInch).writeAll(report, error);
}

HtmlStream::HtmlStream(const QString& path) : file_(path)
{
    // A failed open is remembered rather than reported here; the short-circuit then skips the
    // header write, and finish reports the failure.
    failed_ = !file_.open(QIODevice::WriteOnly);
    // The page blocks are relative and their item blocks absolute, so each item's rect places it
    // inside its own page block; the title is the file's base name.
    const QString head = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                                        "<style>.page{position:relative;background:#fff;margin:0 0 16px 0;border:1px solid #ccc}"
                                        ".page div{position:absolute;overflow:hidden;box-sizing:border-box}</style></head><body>\n")
                             .arg(QFileInfo(path).completeBaseName().toHtmlEscaped());
    failed_ = failed_ || file_.write(head.toUtf8()) < 0;
}

void HtmlStream::add(const PreparedPage& page)
{
    if (failed_)
        return;
    // The page size is given in whole pixels, e.g. 793.7 becomes 794.
    QString html = QStringLiteral("<div class=\"page\" style=\"width:%1px;height:%2px\">\n")
                       .arg(qRound(page.size.width()))
                       .arg(qRound(page.size.height()));
    for (const PreparedItem& item : page.items) {
        const ReportObject& o = *item.object;
        // Item positions keep one decimal and are relative to the page block.
        QString style = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;")
                            .arg(item.rect.left(), 0, 'f', 1)
                            .arg(item.rect.top(), 0, 'f', 1)
                            .arg(item.rect.width(), 0, 'f', 1)
                            .arg(item.rect.height(), 0, 'f', 1);
        if (item.fill().isValid())
            style += QStringLiteral("background:%1;").arg(cssColor(item.fill()));
        const Frame& f = o.frame;
        const QString border = QStringLiteral("%1px solid %2").arg(f.width).arg(cssColor(f.color));
        // A line is drawn as its box's top border, whatever sides the frame has set.
        if (o.kind == ObjectKind::Line) {
            style += QStringLiteral("border-top:%1;").arg(border);
        } else {
            if (f.top) style += QStringLiteral("border-top:%1;").arg(border);
            if (f.bottom) style += QStringLiteral("border-bottom:%1;").arg(border);
            if (f.left) style += QStringLiteral("border-left:%1;").arg(border);
            if (f.right) style += QStringLiteral("border-right:%1;").arg(border);
        }
        QString content;
        // Padding is gapY vertically and gapX horizontally, and pre-wrap keeps the text's own
        // spaces and line breaks; Left and Block alignment get no text-align and show
        // left-aligned.
        if (isText(item)) {
            const FontStyle& font = item.font();
            style += QStringLiteral("font-family:'%1';font-size:%2px;color:%3;padding:%4px %5px;white-space:pre-wrap;")
                         .arg(substituteFamily(font.name))
                         .arg(font.pixelSize())
                         .arg(cssColor(font.color))
                         .arg(o.gapY)
                         .arg(o.gapX);
            if (font.bold) style += QStringLiteral("font-weight:bold;");
            if (font.italic) style += QStringLiteral("font-style:italic;");
            if (o.hAlign == HAlign::Right) style += QStringLiteral("text-align:right;");
            else if (o.hAlign == HAlign::Center) style += QStringLiteral("text-align:center;");
            content = htmlEscape(item.text);
        } else if (o.kind == ObjectKind::Picture || o.kind == ObjectKind::QrCode) {
            // Pictures and codes go in as PNG drawn from the item itself.
            QImage image(QSize(std::max(1, qRound(item.rect.width() * 2)), std::max(1, qRound(item.rect.height() * 2))),
                         QImage::Format_ARGB32);
            // Drawn at twice the item's size, at least 1×1 pixel, on a transparent background, so
            // the picture stays sharp when the browser scales it to the block.
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.scale(2, 2);
            // A copy moved to the origin, so drawItem paints into the image instead of at its page
            // position.
            PreparedItem local = item;
            local.rect.moveTopLeft(QPointF(0, 0));
            drawItem(p, local);
            p.end();
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            // Embedded as a base64 data URL, so the HTML needs no side files; other kinds, such as
            // shapes, get only their fill and border.
            content = QStringLiteral("<img style=\"width:100%;height:100%\" src=\"data:image/png;base64,%1\">")
                          .arg(QString::fromLatin1(png.toBase64()));
        }
        html += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(style, content);
    }
    html += QStringLiteral("</div>\n");
    // Reached only when failed_ was false, so the assignment just records this write's outcome.
    failed_ = file_.write(html.toUtf8()) < 0;
}

bool HtmlStream::finish(QString* error)
{
    // Only commit moves the finished file to the path; without it, nothing is written there.
    if (failed_ || file_.write("</body></html>\n") < 0 || !file_.commit())
        return fail(error, QStringLiteral("The file \"%1\" cannot be written: %2").arg(file_.fileName(), file_.errorString()));
    return true;
}

bool exportHtml(const PreparedReport& report, const QString& path, QString* error)
{
    return HtmlStream(path).writeAll(report, error);
}

RtfStream::RtfStream(const QString& path) : path_(path) {}

// Linear search for an equal colour. The number is 1-based because finish writes an empty first
// colour-table entry, and colors_ starts with black, so black is 1 and the first other colour is
// 2.
int RtfStream::colorIndex(const QColor& c)
{
    for (size_t i = 0; i < colors_.size(); ++i)
        if (colors_[i] == c)
            return int(i) + 1;
    colors_.push_back(c);
    return int(colors_.size());
}

void RtfStream::add(const PreparedPage& page)
{
    // The paper size comes from the first page only, in twips with zero margins; later pages only
    // add a page break.
    if (pages_++ == 0)
        body_ += "\\paperw" + QByteArray::number(twips(page.size.width())) + "\\paperh"
                 + QByteArray::number(twips(page.size.height())) + "\\margl0\\margr0\\margt0\\margb0\n";
    else
        body_ += "\\page\n";
    for (const PreparedItem& item : page.items) {
        // Only non-empty texts are written; pictures, lines and shapes do not appear.
        if (!isText(item) || item.text.isEmpty())
            continue;
        const FontStyle& font = item.font();
        const QString family = substituteFamily(font.name);
        // Fonts are numbered in the order first seen (0, 1, 2...), so \deff0 is the first family
        // used.
        if (!fonts_.count(family))
            fonts_.emplace(family, int(fonts_.size()));
        const ReportObject& o = *item.object;
        // Each text is a frame placed relative to the page (\pvpg\phpg) inside its gaps. A
        // negative \absh fixes the height exactly, widths and heights are at least 1 twip, and
        // Block alignment becomes \ql. \fs is in half points: 13 px is 13·72/96 = 9.75 pt, giving
        // \fs20. Bold and italic are set off explicitly because \pard resets only paragraph
        // settings.
        body_ += "\\pard\\pvpg\\phpg\\posx" + QByteArray::number(twips(item.rect.left() + o.gapX)) + "\\posy"
                 + QByteArray::number(twips(item.rect.top() + o.gapY)) + "\\absw"
                 + QByteArray::number(std::max(1, twips(item.rect.width() - 2 * o.gapX))) + "\\absh-"
                 + QByteArray::number(std::max(1, twips(item.rect.height()))) + (o.hAlign == HAlign::Right ? "\\qr" : o.hAlign == HAlign::Center ? "\\qc" : "\\ql")
                 + "\\f" + QByteArray::number(fonts_[family]) + "\\fs" + QByteArray::number(qRound(font.pixelSize() * 72 / 96 * 2))
                 + "\\cf" + QByteArray::number(colorIndex(font.color)) + (font.bold ? "\\b" : "\\b0")
                 + (font.italic ? "\\i" : "\\i0") + " " + rtfText(item.text) + "\\par\n";
    }
}

bool RtfStream::finish(QString* error)
{
    // The tables are built only now, once every page has added its fonts and colours, and the held
    // body is appended after them.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    // The map iterates in name order, but each family keeps the number it was given when first
    // seen.
    for (const auto& [family, index] : fonts_)
        rtf += "{\\f" + QByteArray::number(index) + " " + rtfText(family) + ";}";
    // The empty entry before the first ; is why colorIndex counts from 1.
    rtf += "}{\\colortbl;";
    for (const QColor& c : colors_)
        rtf += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
               + QByteArray::number(c.blue()) + ";";
    rtf += "}\n" + body_ + "}\n";
    return writeText(path_, rtf, error);
}

bool exportRtf(const PreparedReport& report, const QString& path, QString* error)
{
    return RtfStream(path).writeAll(report, error);
}

std::vector<TableRow> pageRows(const PreparedPage& page)
{
    // Keyed by top rounded to whole pixels, so tops 9.6 and 10.4 share row 10 while 10.5 goes to
    // row 11; the map's key order makes rows run top to bottom.
    std::map<long long, TableRow> lines;
    for (const PreparedItem& item : page.items)
        if (isText(item))
            lines[qRound64(item.rect.top())].push_back({item.rect.left(), item.text});
    std::vector<TableRow> rows;
    for (auto& [top, cells] : lines) {
        // Orders the cells of a row from left to right.
        std::sort(cells.begin(), cells.end(), [](const TableCell& a, const TableCell& b) { return a.left < b.left; });
        rows.push_back(std::move(cells));
    }
    return rows;
}

void addColumnEdges(const PreparedPage& page, std::vector<double>& edges)
{
    for (const PreparedItem& item : page.items)
        if (isText(item)) {
            const double left = item.rect.left();
            // An edge is new only if every stored edge is 2 pixels or more away: with {100}, 101.5
            // is skipped and 102 is added. Edges stay in the order found, so the result can depend
            // on page order.
            if (std::none_of(edges.begin(), edges.end(), [&](double e) { return std::abs(e - left) < 2; }))
                edges.push_back(left);
        }
}

} // namespace report
