#include "script/Printer.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/RichEdit.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <stdexcept>

namespace zentra {

namespace {

constexpr int kDotsPerInch = 300;

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

const vcl::ClassInfo& TPrinter::staticClassInfo()
{
    using Args = QVariantList;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TPrinter>("TPrinter", &vcl::TPersistent::staticClassInfo())
            .object("Canvas", "TCanvas", &TPrinter::Canvas)
            .strings("Printers", &TPrinter::PrinterList)
            .property("PrinterIndex", &TPrinter::PrinterIndex, &TPrinter::SetPrinterIndex)
            .readOnly("PrinterName", &TPrinter::PrinterName)
            .property("PaperSize", &TPrinter::PaperSize, &TPrinter::SetPaperSize)
            .property("Orientation", &TPrinter::Orientation, &TPrinter::SetOrientation)
            .property("Title", &TPrinter::Title, &TPrinter::SetTitle)
            .property("OutputFileName", &TPrinter::OutputFileName, &TPrinter::SetOutputFileName)
            .readOnly("PageWidth", &TPrinter::PageWidth)
            .readOnly("PageHeight", &TPrinter::PageHeight)
            .readOnly("PageNumber", &TPrinter::PageNumber)
            .readOnly("Printing", &TPrinter::Printing)
            .method("BeginDoc", "procedure BeginDoc", [](TPrinter& p, Args&) { p.BeginDoc(); return QVariant(); })
            .method("NewPage", "procedure NewPage", [](TPrinter& p, Args&) { p.NewPage(); return QVariant(); })
            .method("EndDoc", "procedure EndDoc", [](TPrinter& p, Args&) { p.EndDoc(); return QVariant(); })
            .method("Abort", "procedure Abort", [](TPrinter& p, Args&) { p.Abort(); return QVariant(); })
            .build();
    return info;
}

TPrinter::TPrinter()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_printerList(std::make_unique<rtl::TStringList>())
{
    m_printer->setResolution(kDotsPerInch);
    m_canvas = std::make_unique<vcl::TCanvas>([this] { return m_page.isNull() ? nullptr : &m_page; });
}

TPrinter::~TPrinter()
{
    Abort();
}

TPrinter& TPrinter::instance()
{
    // Never destroyed: the print system must not be torn down after the application.
    static TPrinter* printer = [] {
        auto* p = new TPrinter;
        vcl::setDocumentPrinter([p](const QTextDocument& document, const QString& title) { p->PrintDocument(document, title); });
        return p;
    }();
    return *printer;
}

QStringList TPrinter::Printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

rtl::TStrings* TPrinter::PrinterList() const
{
    m_printerList->Clear();
    for (const QString& name : Printers())
        m_printerList->Add(name.toStdU16String());
    return m_printerList.get();
}

void TPrinter::SetPrinterIndex(int index)
{
    const QStringList names = Printers();
    if (index < -1 || index >= names.size())
        fail(QStringLiteral("Printer selected is not valid"));
    m_printerIndex = index;
    m_printer->setPrinterName(index < 0 ? QPrinterInfo::defaultPrinterName() : names[index]);
}

QString TPrinter::PrinterName() const
{
    return m_printerIndex < 0 ? QPrinterInfo::defaultPrinterName() : Printers().value(m_printerIndex);
}

QString TPrinter::PaperSize() const
{
    return m_printer->pageLayout().pageSize().name();
}

void TPrinter::SetPaperSize(const QString& name)
{
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (size.name().compare(name, Qt::CaseInsensitive) == 0 || size.key().compare(name, Qt::CaseInsensitive) == 0) {
            m_printer->setPageSize(size);
            return;
        }
    }
    fail(QStringLiteral("Unknown paper size \"%1\"").arg(name));
}

int TPrinter::Orientation() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
}

void TPrinter::SetOrientation(int orientation)
{
    m_printer->setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int TPrinter::PageWidth() const
{
    return m_printer->pageLayout().paintRectPixels(kDotsPerInch).width();
}

int TPrinter::PageHeight() const
{
    return m_printer->pageLayout().paintRectPixels(kDotsPerInch).height();
}

QImage TPrinter::blankPage() const
{
    QImage page(PageWidth(), PageHeight(), QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

void TPrinter::chooseTarget(const QString& title)
{
    if (m_painter)
        fail(QStringLiteral("Printing in progress"));
    if (!m_outputFileName.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_outputFileName);
    } else {
        if (PrinterName().isEmpty())
            fail(QStringLiteral("There is no default printer currently selected"));
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        m_printer->setPrinterName(PrinterName());
    }
    m_printer->setDocName(title);
}

void TPrinter::PrintDocument(const QTextDocument& document, const QString& title)
{
    chooseTarget(title);
    // Laying out for the page changes the document's page size: a copy is
    // laid out, and the editor showing the original keeps its layout.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->print(m_printer.get());
}

void TPrinter::BeginDoc()
{
    chooseTarget(m_title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_printer.get()))
        fail(QStringLiteral("The printer \"%1\" cannot print").arg(m_outputFileName.isEmpty() ? PrinterName() : m_outputFileName));
    m_painter = std::move(painter);
    m_page = blankPage();
    m_pageNumber = 1;
}

void TPrinter::flushPage()
{
    m_painter->drawImage(QRect(QPoint(0, 0), m_page.size()), m_page);
}

void TPrinter::NewPage()
{
    if (!m_painter)
        fail(QStringLiteral("Printer is not currently printing"));
    flushPage();
    m_printer->newPage();
    m_page = blankPage();
    ++m_pageNumber;
}

void TPrinter::EndDoc()
{
    if (!m_painter)
        fail(QStringLiteral("Printer is not currently printing"));
    flushPage();
    m_painter->end();
    m_painter.reset();
    m_page = QImage();
    m_pageNumber = 0;
}

void TPrinter::Abort()
{
    if (!m_painter)
        return;
    m_printer->abort();
    m_painter->end();
    m_painter.reset();
    m_page = QImage();
    m_pageNumber = 0;
}

} // namespace zentra
