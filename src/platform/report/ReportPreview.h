#pragma once
// The preview window of a prepared report: one page at a time with zoom,
// page navigation, finding text, printing, exporting and closing.
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPrint.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace report {

// An export the preview offers: its menu text, file filter and writer.
struct PreviewExport {
    QString text;   // "PDF file"
    QString filter; // "PDF (*.pdf)"
    std::function<bool(const PreparedReport&, const QString& path, QString* error)> write;
};

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const PreparedReport& report, PrintOptions& print, QList<PreviewExport> exports, QWidget* parent = nullptr);

    int currentPage() const { return page_; } // from 0
    double zoom() const { return zoom_; }
    void showPage(int page);
    void setZoom(double zoom);
    // Moves to the next item containing `text` after the current find position; false when there is none.
    bool findNext(const QString& text);
    // The item the last find selected (page, item), or (-1, -1).
    std::pair<int, int> foundItem() const { return found_; }

private:
    class PageView;
    const PreparedReport& report_;
    PrintOptions& print_;
    QList<PreviewExport> exports_;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QLineEdit* findText_ = nullptr;
    int page_ = 0;
    double zoom_ = 1.0;
    std::pair<int, int> found_{-1, -1};

    void exportAs(const PreviewExport& e);
};

} // namespace report
