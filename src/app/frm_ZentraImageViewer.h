#pragma once
// The image viewer: shows a picture of a database picture control at full
// size, or maximised and scaled down when it does not fit the screen. The
// user can zoom (wheel with Ctrl, + and -), fit it to the window again (0)
// and save it as a file (Ctrl+S); Escape or a double-click closes it.
//
// It is a form of the component model, so scripts reach it by name
// (frmZentraImageViewer.ShowImageViewer(Image1.Picture),
// frmZentraImageViewer.imgView) like a project form.
#include "platform/vcl/Form.h"

#include <QImage>

namespace vcl {
class TPicture;
}

namespace zentra {

// The picture box of the viewer: draws the picture centred, scaled to the
// box with its proportions kept when stretching, else at the zoom factor.
class TZentraImageView : public vcl::TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TZentraImageView(vcl::TComponent* owner);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);
    double zoom() const { return zoom_; }
    // Leaves stretching and shows the picture at that factor (1/16 to 16).
    void setZoom(double zoom);
    // The rectangle the picture is drawn in.
    QRect pictureRect() const;

protected:
    bool acceptsFocus() const override { return false; }
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    void paint(QPainter& painter);

    QImage picture_;
    bool stretch_ = false;
    double zoom_ = 1.0;
};

class TfrmZentraImageViewer : public vcl::TForm {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TfrmZentraImageViewer(vcl::TComponent* owner = nullptr);

    // Whether a picture of that size is shown maximised on that screen: when
    // it is more than 20 pixels wider or taller than the screen.
    static bool needsMaximise(QSize picture, QSize screen);

    // Shows a copy of the picture (not modally); a second call replaces it.
    void ShowImageViewer(const QImage& pic);
    void ShowImageViewer(const vcl::TPicture* pic);
    // Asks for a file name and writes the picture in the format of its extension.
    void saveAs();

    TZentraImageView* imgView;

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;
};

} // namespace zentra
