/*
 * Shows a prepared report in a dialog, one page at a time. Every toolbar action ends in showPage,
 * setZoom, findNext or exportAs, which change page_, zoom_ or found_ and then ask the nested
 * PageView to resize and repaint. PageView keeps no state of its own: each time it sizes or paints
 * it reads the owner's report, current page, zoom and find position. The print options are held by
 * reference, so a successful print leaves the printer and copies chosen in the dialog in the
 * caller's options.
 */
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPainter.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

// The widget that paints the current page, sized to the page at the current zoom so the scroll
// area can scroll across it.
class ReportPreview::PageView : public QWidget {
public:
    explicit PageView(ReportPreview& owner) : owner_(owner) {}

    // Called after every page or zoom change. Because the widget has a fixed size, the scroll area
    // follows the new page size without any further layout step.
    void updateSize()
    {
        const auto& pages = owner_.report_.pages;
        if (pages.empty())
            return;
        // The page size is in report pixels. At zoom 1.5 a 794×1123 page gives 1191×1684.5, which
        // toSize rounds before the two extra pixels are added.
        const QSizeF size = pages[size_t(owner_.page_)].size * owner_.zoom_;
        setFixedSize(size.toSize() + QSize(2, 2));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& pages = owner_.report_.pages;
        if (pages.empty())
            return;
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Scaling the painter lets drawPage work in report pixels at any zoom.
        p.scale(owner_.zoom_, owner_.zoom_);
        const PreparedPage& page = pages[size_t(owner_.page_)];
        drawPage(p, page);
        if (owner_.found_.first == owner_.page_ && owner_.found_.second >= 0) {
            // The pen width is divided by the zoom so that, after scaling, the frame around the
            // found item stays two screen pixels wide.
            p.setPen(QPen(QColor(0, 120, 215), 2 / owner_.zoom_));
            p.setBrush(Qt::NoBrush);
            p.drawRect(page.items[size_t(owner_.found_.second)].rect);
        }
    }

private:
    ReportPreview& owner_;
};

ReportPreview::ReportPreview(const PreparedReport& report, PrintOptions& print, QList<PreviewExport> exports, QWidget* parent)
    : QDialog(parent), report_(report), print_(print), exports_(std::move(exports))
{
    setWindowTitle(tr("Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    // The print runs on a copy with the dialog forced on. The copy is stored back into print_ only
    // when printing succeeds. A cancel returns false with an empty error, so no message appears.
    bar->addAction(tr("Print"), this, [this] {
        QString error;
        PrintOptions options = print_;
        options.showDialog = true;
        if (printReport(report_, options, this, &error))
            print_ = options;
        else if (!error.isEmpty())
            QMessageBox::warning(this, windowTitle(), error);
    });
    auto* exportButton = new QToolButton(bar);
    exportButton->setText(tr("Export"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    for (const PreviewExport& e : exports_)
        menu->addAction(e.text, this, [this, e] { exportAs(e); });
    exportButton->setMenu(menu);
    bar->addWidget(exportButton);
    bar->addSeparator();
    bar->addAction(tr("First"), this, [this] { showPage(0); });
    bar->addAction(tr("Previous"), this, [this] { showPage(page_ - 1); });
    pageBox_ = new QSpinBox(bar);
    // The lower bound of 1 keeps the range valid even when the report has no pages.
    pageBox_->setRange(1, std::max(1, int(report_.pages.size())));
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    bar->addWidget(pageBox_);
    pageCount_ = new QLabel(tr(" of %1 ").arg(report_.pages.size()), bar);
    bar->addWidget(pageCount_);
    bar->addAction(tr("Next"), this, [this] { showPage(page_ + 1); });
    bar->addAction(tr("Last"), this, [this] { showPage(int(report_.pages.size()) - 1); });
    bar->addSeparator();
    bar->addAction(tr("Zoom in"), this, [this] { setZoom(zoom_ * 1.25); });
    bar->addAction(tr("Zoom out"), this, [this] { setZoom(zoom_ / 1.25); });
    // Fits the current page's width into the viewport, minus four pixels. setZoom still clamps the
    // result.
    bar->addAction(tr("Page width"), this, [this] {
        if (!report_.pages.empty())
            setZoom((scroll_->viewport()->width() - 4) / report_.pages[size_t(page_)].size.width());
    });
    bar->addSeparator();
    findText_ = new QLineEdit(bar);
    findText_->setPlaceholderText(tr("Find"));
    findText_->setMaximumWidth(180);
    // Each Enter moves on from the last hit, so pressing it repeatedly steps through all matches.
    connect(findText_, &QLineEdit::returnPressed, this, [this] {
        if (!findNext(findText_->text()))
            QMessageBox::information(this, windowTitle(), tr("The text was not found."));
    });
    bar->addWidget(findText_);
    bar->addSeparator();
    bar->addAction(tr("Close"), this, &QDialog::accept);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(*this);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_);
    resize(900, 1000);
    view_->updateSize();
}

void ReportPreview::showPage(int page)
{
    if (report_.pages.empty())
        return;
    // Clamping makes Previous on the first page and Next on the last page do nothing. It also
    // keeps Last valid.
    page_ = std::clamp(page, 0, int(report_.pages.size()) - 1);
    // Signals are blocked so that setting the spin box does not emit valueChanged and call
    // showPage again.
    pageBox_->blockSignals(true);
    pageBox_->setValue(page_ + 1);
    pageBox_->blockSignals(false);
    view_->updateSize();
}

void ReportPreview::setZoom(double zoom)
{
    // A zoom outside 0.1 to 8 is clamped, so repeated Zoom in or Zoom out stops at those limits.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    view_->updateSize();
}

bool ReportPreview::findNext(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Hits are (page, item) pairs compared lexicographically. The first hit greater than found_
    // wins, so the search only moves forward from the current position.
    const auto hits = report_.find(text);
    for (const auto& hit : hits)
        if (hit > found_) {
            found_ = hit;
            showPage(hit.first);
            return true;
        }
    // With no later hit, the search wraps to the first hit. If that hit is already the current
    // one, for example a single match, false is returned and the "not found" message appears.
    if (!hits.empty() && found_ != hits.front()) {
        found_ = hits.front(); // from the start again
        showPage(found_.first);
        return true;
    }
    return false;
}

void ReportPreview::exportAs(const PreviewExport& e)
{
    // An empty path means the file dialog was cancelled, so nothing is written.
    const QString path = QFileDialog::getSaveFileName(this, e.text, QString(), e.filter);
    if (path.isEmpty())
        return;
    QString error;
    if (!e.write(report_, path, &error))
        QMessageBox::warning(this, windowTitle(), error);
}

} // namespace report
