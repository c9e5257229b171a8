/*
 * Provides a picture viewer form whose single client-aligned TZentraImageView paints the picture
 * on black, centred, either scaled to fit (stretch) or at a zoom factor. ShowImageViewer copies
 * the picture in, then either sizes the window to the picture or maximises it when the picture is
 * larger than the screen. The form drops the picture again when it is hidden. Zoom follows
 * Ctrl+wheel, the context menu and the form's keys, each step a factor of 1.25 kept within 1/16 to
 * 16, and any explicit zoom turns stretch off. Stretch and Zoom are script properties, and
 * ShowImageViewer is a script method.
 */
#include "app/frm_ZentraImageViewer.h"

#include "app/DialogControls.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Panels.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

namespace zentra {

const vcl::ClassInfo& TZentraImageView::staticClassInfo()
{
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TZentraImageView>("TZentraImageView", &vcl::TWinControl::staticClassInfo())
            .property("Stretch", &TZentraImageView::stretch, &TZentraImageView::setStretch)
            .property("Zoom", &TZentraImageView::zoom, &TZentraImageView::setZoom)
            .build();
    return info;
}

TZentraImageView::TZentraImageView(vcl::TComponent* owner) : vcl::TWinControl(owner, new vcl::PaintedWidget)
{
    staticClassInfo();
    // Painting is delegated: the painted widget calls back into paint on every repaint.
    static_cast<vcl::PaintedWidget*>(Widget())->onPaint = [this](QPainter& p) { paint(p); };
}

void TZentraImageView::setPicture(const QImage& picture)
{
    picture_ = picture;
    // A new picture starts at 100%; the stretch mode is kept as it was.
    zoom_ = 1.0;
    Invalidate();
}

void TZentraImageView::setStretch(bool stretch)
{
    stretch_ = stretch;
    Invalidate();
}

void TZentraImageView::setZoom(double zoom)
{
    // Clamped to 1/16 to 16, so for example 16 * 1.25 = 20 becomes 16; setting a zoom always ends
    // fit-to-window.
    zoom_ = std::clamp(zoom, 1.0 / 16, 16.0);
    stretch_ = false;
    Invalidate();
}

QRect TZentraImageView::pictureRect() const
{
    if (picture_.isNull())
        return {};
    QSize size = picture_.size();
    // Fit keeps the aspect ratio: an 800x600 picture in a 400x400 view becomes 400x300 placed at
    // (0, 50). At zoom 2 it becomes 1600x1200 placed at (-600, -400), so an oversized picture is
    // cropped evenly on all sides.
    if (stretch_)
        size.scale(QSize(Width(), Height()), Qt::KeepAspectRatio);
    else
        size = size * zoom_;
    return QRect(QPoint((Width() - size.width()) / 2, (Height() - size.height()) / 2), size);
}

void TZentraImageView::paint(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, Width(), Height()), Qt::black);
    if (picture_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), picture_);
}

bool TZentraImageView::filterEvent(QObject* watched, QEvent* event)
{
    if (watched == Widget() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // When fitted, the step starts from the scale actually shown (shown width divided by
            // picture width, e.g. 500/1000 = 0.5, which becomes 0.625) rather than from zoom_;
            // max(1, ...) avoids a division by zero for a null picture.
            const double current = stretch_ ? double(pictureRect().width()) / std::max(1, picture_.width()) : zoom_;
            setZoom(wheel->angleDelta().y() > 0 ? current * 1.25 : current / 1.25);
            return true;
        }
    }
    if (watched == Widget() && event->type() == QEvent::ContextMenu) {
        // The menu runs its own event loop until an entry is chosen or the menu is dismissed;
        // returning true consumes the event so no other context menu appears.
        QMenu menu(Widget());
        menu.addAction(QStringLiteral("Zoom in"), Widget(), [this] { setZoom(zoom_ * 1.25); });
        menu.addAction(QStringLiteral("Zoom out"), Widget(), [this] { setZoom(zoom_ / 1.25); });
        menu.addAction(QStringLiteral("Fit to window"), Widget(), [this] { setStretch(true); });
        // Save as is offered only when the view's owner is the viewer form.
        if (auto* viewer = qobject_cast<TfrmZentraImageViewer*>(Owner()))
            menu.addAction(QStringLiteral("Save as..."), Widget(), [viewer] { viewer->saveAs(); });
        menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return vcl::TWinControl::filterEvent(watched, event);
}

const vcl::ClassInfo& TfrmZentraImageViewer::staticClassInfo()
{
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TfrmZentraImageViewer>("TfrmZentraImageViewer", &vcl::TForm::staticClassInfo())
            .method("ShowImageViewer", "procedure ShowImageViewer(Pic: TPicture)",
                    [](TfrmZentraImageViewer& f, QVariantList& a) {
                        // A script argument that is not a TPicture gives null, which shows an
                        // empty picture.
                        f.ShowImageViewer(dynamic_cast<vcl::TPicture*>(a.value(0).value<vcl::TPersistent*>()));
                        return QVariant();
                    })
            .build();
    return info;
}

TfrmZentraImageViewer::TfrmZentraImageViewer(vcl::TComponent* owner) : vcl::TForm(owner)
{
    staticClassInfo();
    SetName(QStringLiteral("frmZentraImageViewer"));
    SetCaption(QStringLiteral("Image Viewer"));
    SetColor(vcl::clBlack);
    SetPosition(vcl::poScreenCenter);
    // KeyPreview lets the form see keys before imgView does, so Escape and the zoom keys work
    // whichever control has focus.
    SetKeyPreview(true);
    SetClientWidth(664);
    SetClientHeight(481);
    imgView = placeControl<TZentraImageView>(this, this, "imgView", {0, 0, 664, 481});
    imgView->SetAlign(vcl::alClient);
    OnKeyUp = [this](vcl::TComponent*, int& key, vcl::TShiftState) {
        if (key == vcl::VK_ESCAPE)
            Close();
    };
    imgView->OnDblClick = [this](vcl::TComponent*) { Close(); };
    // Closing releases the picture, so the viewer holds no picture data.
    OnHide = [this](vcl::TComponent*) { imgView->setPicture(QImage()); };
}

bool TfrmZentraImageViewer::needsMaximise(QSize picture, QSize screen)
{
    // Allows a 20-pixel margin: on a 1920x1080 screen a picture 1940 wide still opens at its
    // natural size, while one 1941 wide maximises.
    return picture.width() - 20 > screen.width() || picture.height() - 20 > screen.height();
}

void TfrmZentraImageViewer::ShowImageViewer(const QImage& pic)
{
    // copy() gives the viewer its own pixels, separate from the caller's image.
    imgView->setPicture(pic.copy());
    const QScreen* screen = QGuiApplication::primaryScreen();
    // When there is no primary screen, a 1024x768 screen is assumed.
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    if (needsMaximise(pic.size(), screenSize)) {
        imgView->setStretch(true);
        SetWindowState(vcl::wsMaximized);
        Show();
    } else {
        imgView->setStretch(false);
        SetWindowState(vcl::wsNormal);
        SetClientWidth(pic.width());
        SetClientHeight(pic.height());
        // Centring happens after Show, once the window has its size; move puts the window's rect
        // centre on the screen's centre.
        Show();
        if (screen)
            Widget()->move(screen->geometry().center() - Widget()->rect().center());
    }
    Widget()->raise();
    Widget()->activateWindow();
}

void TfrmZentraImageViewer::ShowImageViewer(const vcl::TPicture* pic)
{
    ShowImageViewer(pic ? pic->Image() : QImage());
}

void TfrmZentraImageViewer::saveAs()
{
    if (imgView->picture().isNull())
        return;
    const QString fileName = QFileDialog::getSaveFileName(Widget(), QStringLiteral("Save picture as"), QString(),
                                                          QStringLiteral("PNG (*.png);;JPEG (*.jpg *.jpeg);;BMP (*.bmp)"));
    if (fileName.isEmpty())
        return;
    // QImageWriter picks the format from the file name's suffix; a failure is reported with its
    // error text and nothing else happens.
    QImageWriter writer(fileName);
    if (!writer.write(imgView->picture()))
        vcl::showMessage(QStringLiteral("The picture cannot be saved to %1: %2").arg(fileName, writer.errorString()));
}

// The viewer's own keys, besides Escape: zoom in and out, fit, save.
bool TfrmZentraImageViewer::filterEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Save is the platform's standard save shortcut, checked before the single keys.
        if (key->matches(QKeySequence::Save)) {
            saveAs();
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Plus:
        // Equal shares its key with Plus on common layouts, so zooming in works without Shift.
        case Qt::Key_Equal: imgView->setZoom(imgView->zoom() * 1.25); return true;
        case Qt::Key_Minus: imgView->setZoom(imgView->zoom() / 1.25); return true;
        // 0 goes back to fit-to-window.
        case Qt::Key_0: imgView->setStretch(true); return true;
        default: break;
        }
    }
    return vcl::TForm::filterEvent(watched, event);
}

} // namespace zentra
