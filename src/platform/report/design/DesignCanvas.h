#pragma once
// The page being designed: its bands stacked under their title strips and
// their objects drawn as the preview draws them. Objects are selected, moved
// and resized with the mouse (corner handle) and the keyboard (arrows move,
// Shift+arrows resize, one grid step each); a band's lower edge drags its
// height; data dropped on a band becomes a text object there.
#include "platform/report/design/ReportDocument.h"

#include <QWidget>
#include <optional>

namespace report::design {

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(ReportDocument& document, QWidget* parent = nullptr);

    QStringList selectedObjects() const { return selected_; }
    QString selectedBand() const { return band_; }
    void selectObjects(const QStringList& names);
    void selectBand(const QString& name);
    // The next click on a band inserts an object of this kind there.
    void setInsertKind(std::optional<ObjectKind> kind) { insertKind_ = kind; }

    // Where a band's area and an object lie on the canvas.
    QRectF bandRect(const QString& name) const;
    QRectF objectRect(const QString& name) const;
    // The band under a canvas point and the point in its coordinates.
    QString bandAt(QPointF point, QPointF* inBand = nullptr) const;

    QSize sizeHint() const override;

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };
    ReportDocument& doc_;
    QStringList selected_;
    QString band_;
    std::optional<ObjectKind> insertKind_;
    Drag drag_ = Drag::None;
    QPointF pressAt_, dragTo_;

    QPointF pageOrigin() const;
    QRectF handleRect(const QString& objectName) const;
    QString objectAt(QPointF point) const;
    void forgetMissing();
};

} // namespace report::design
