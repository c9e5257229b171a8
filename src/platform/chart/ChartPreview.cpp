#include "platform/chart/ChartPreview.h"

#include "platform/chart/ChartRenderer.h"

#include <QChartView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

namespace {

bool printOn(QPrinter& printer, const Chart& model)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Keep the chart's proportions on the page.
    QSizeF size(model.width, model.height);
    size.scale(page.size(), Qt::KeepAspectRatio);
    renderTo(painter, model, QRectF(QPointF(0, 0), size));
    return painter.end();
}

} // namespace

bool printChart(const Chart& model)
{
    QPrinter printer;
    return printOn(printer, model);
}

void showPreview(const Chart& model, QWidget* parent, bool headless)
{
    if (headless)
        return;
    QDialog dialog(parent);
    dialog.setWindowTitle(QObject::tr("Chart preview"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* view = new QChartView(buildChart(model));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(model.width, model.height);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* print = buttons->addButton(QObject::tr("Print..."), QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(QObject::tr("Save..."), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] {
        QPrinter printer;
        QPrintDialog ask(&printer, &dialog);
        if (ask.exec() == QDialog::Accepted && !printOn(printer, model))
            QMessageBox::warning(&dialog, dialog.windowTitle(), QObject::tr("The chart could not be printed."));
    });
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
        const QString name = QFileDialog::getSaveFileName(&dialog, QObject::tr("Save chart"), QString(),
                                                          QObject::tr("PNG picture (*.png);;PDF file (*.pdf)"));
        if (!name.isEmpty() && !saveChart(model, name))
            QMessageBox::warning(&dialog, dialog.windowTitle(),
                                 QObject::tr("The chart could not be saved to %1.").arg(name));
    });
    dialog.exec();
}

} // namespace chart
