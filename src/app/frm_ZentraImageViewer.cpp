#include "app/frm_ZentraImageViewer.h"

#include "platform/vcl/Dialogs.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zentra {

TZentraImageView::TZentraImageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgView"));
}

void TZentraImageView::setPicture(const QImage& picture)
{
    picture_ = picture;
    zoom_ = 1.0;
    update();
}

void TZentraImageView::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TZentraImageView::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, 1.0 / 16, 16.0);
    stretch_ = false;
    update();
}

QRect TZentraImageView::pictureRect() const
{
    if (picture_.isNull())
        return {};
    QSize size = picture_.size();
    if (stretch_)
        size.scale(this->size(), Qt::KeepAspectRatio);
    else
        size = size * zoom_;
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TZentraImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), picture_);
}

void TZentraImageView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    const double current = stretch_ ? double(pictureRect().width()) / std::max(1, picture_.width()) : zoom_;
    setZoom(event->angleDelta().y() > 0 ? current * 1.25 : current / 1.25);
}

void TZentraImageView::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

TfrmZentraImageViewer::TfrmZentraImageViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmZentraImageViewer"));
    setWindowTitle(QStringLiteral("Image Viewer"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    resize(664, 481);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    imgView = new TZentraImageView(this);
    layout->addWidget(imgView);
    connect(imgView, &TZentraImageView::doubleClicked, this, &QWidget::close);
}

bool TfrmZentraImageViewer::needsMaximise(QSize picture, QSize screen)
{
    return picture.width() - 20 > screen.width() || picture.height() - 20 > screen.height();
}

void TfrmZentraImageViewer::ShowImageViewer(const QImage& pic)
{
    imgView->setPicture(pic.copy());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    if (needsMaximise(pic.size(), screenSize)) {
        imgView->setStretch(true);
        showMaximized();
    } else {
        imgView->setStretch(false);
        showNormal();
        resize(pic.size());
        if (screen)
            move(screen->geometry().center() - rect().center());
    }
    raise();
    activateWindow();
}

void TfrmZentraImageViewer::saveAs()
{
    if (imgView->picture().isNull())
        return;
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Save picture as"), QString(),
                                                          QStringLiteral("PNG (*.png);;JPEG (*.jpg *.jpeg);;BMP (*.bmp)"));
    if (fileName.isEmpty())
        return;
    QImageWriter writer(fileName);
    if (!writer.write(imgView->picture()))
        vcl::showMessage(QStringLiteral("The picture cannot be saved to %1: %2").arg(fileName, writer.errorString()));
}

void TfrmZentraImageViewer::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyReleaseEvent(event);
}

void TfrmZentraImageViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Save))
        saveAs();
    else if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)
        imgView->setZoom(imgView->zoom() * 1.25);
    else if (event->key() == Qt::Key_Minus)
        imgView->setZoom(imgView->zoom() / 1.25);
    else if (event->key() == Qt::Key_0)
        imgView->setStretch(true);
    else
        QWidget::keyPressEvent(event);
}

void TfrmZentraImageViewer::closeEvent(QCloseEvent* event)
{
    imgView->setPicture(QImage());
    QWidget::closeEvent(event);
}

void TfrmZentraImageViewer::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Zoom in"), this, [this] { imgView->setZoom(imgView->zoom() * 1.25); });
    menu.addAction(QStringLiteral("Zoom out"), this, [this] { imgView->setZoom(imgView->zoom() / 1.25); });
    menu.addAction(QStringLiteral("Fit to window"), this, [this] { imgView->setStretch(true); });
    menu.addAction(QStringLiteral("Save as..."), this, [this] { saveAs(); });
    menu.exec(event->globalPos());
}

} // namespace zentra
