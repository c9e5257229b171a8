#pragma once
// The script's global Printer: the printers of the system, the chosen one,
// its page size and a canvas the script draws each page on. Pages are drawn
// on an image at 300 dots per inch and handed to the printer page by page;
// OutputFileName sends the document to a PDF file instead.
#include "platform/rtl/StringList.h"
#include "platform/vcl/Canvas.h"

#include <QImage>
#include <QStringList>

#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

namespace zentra {

class TPrinter : public vcl::TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    TPrinter();
    ~TPrinter() override;

    // The one printer object of the program.
    static TPrinter& instance();

    // Names of the printers the system knows.
    QStringList Printers() const;
    // The same names as the list scripts read (Printer.Printers[i]).
    rtl::TStrings* PrinterList() const;
    // -1: the system's default printer.
    int PrinterIndex() const { return m_printerIndex; }
    void SetPrinterIndex(int index);
    QString PrinterName() const;
    // A paper name Qt knows ("A4", "Letter", "A5"...); an unknown name is an error.
    QString PaperSize() const;
    void SetPaperSize(const QString& name);
    // poPortrait 0, poLandscape 1.
    int Orientation() const;
    void SetOrientation(int orientation);
    QString Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    QString OutputFileName() const { return m_outputFileName; }
    void SetOutputFileName(const QString& fileName) { m_outputFileName = fileName; }

    // The printable area in canvas pixels.
    int PageWidth() const;
    int PageHeight() const;
    int PageNumber() const { return m_pageNumber; }
    bool Printing() const { return m_painter != nullptr; }
    vcl::TCanvas* Canvas() const { return m_canvas.get(); }

    // Errors (no printer, a document already open or not open, a file that
    // cannot be written) are thrown as std::runtime_error with their text.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();
    // A formatted text laid out on the pages of the chosen printer or file.
    void PrintDocument(const QTextDocument& document, const QString& title);

private:
    void chooseTarget(const QString& title);
    void flushPage();
    QImage blankPage() const;

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<vcl::TCanvas> m_canvas;
    QImage m_page;
    std::unique_ptr<rtl::TStringList> m_printerList;
    int m_printerIndex = -1;
    int m_pageNumber = 0;
    QString m_title;
    QString m_outputFileName;
};

} // namespace zentra
