/*
 * Draws and edits the current page of a ReportDocument. Every geometry query recomputes the band
 * stack with layoutBands from the page margins, so rectangles always follow the document; objects
 * store positions relative to their band's area. A mouse press picks a Drag mode and records
 * pressAt_, moves only update dragTo_ and repaint a preview, and the release turns the difference
 * into one document call. The selection, either selected_ objects or band_, is kept by name and
 * pruned whenever the document reports a change.
 */
#include "platform/report/design/DesignCanvas.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPainter.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace report::design {

namespace {

constexpr double kOutside = 20; // room around the page
constexpr double kTitle = 16;   // a band's title strip
constexpr double kBandSpace = 4;
// This is the side of the square resize handle, centred on an object's bottom-right corner.
constexpr double kHandle = 6;

// Holds one band's place on the canvas: its caption strip and, below it, its content area.
struct BandArea {
    const Band* band;
    QRectF title, area;
};

// Gives the size of a newly inserted or dropped object. A line is 120 wide and zero high, and
// unlisted kinds such as memos get 120 by 18.
QSizeF defaultSize(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Picture:
    case ObjectKind::Shape: return {64, 64};
    case ObjectKind::Line: return {120, 0};
    case ObjectKind::QrCode: return {80, 80};
    case ObjectKind::Subreport: return {200, 24};
    case ObjectKind::Barcode: return {120, 40};
    case ObjectKind::CheckBox: return {16, 16};
    default: return {120, 18};
    }
}

QString bandCaption(const Band& band)
{
    QString caption = band.name;
    // Data bands show their dataset after the name and group headers show their condition, e.g.
    // "Band1: Report".
    if (band.isData() && !band.dataSet.isEmpty())
        caption += QStringLiteral(": ") + band.dataSet;
    if (band.kind == BandKind::GroupHeader && !band.condition.isEmpty())
        caption += QStringLiteral(": ") + band.condition;
    return caption;
}

// Stacks bands in bandsInOrder order from the top margin, giving each a kTitle strip, then its own
// height, then kBandSpace. With origin y 20 and a top margin of M pixels, the first title starts
// at 20 + M and its area at 36 + M; after a 30-high band the next title starts at 70 + M. Margins
// are converted from millimetres, but band heights are used as is, and the page height is not
// consulted.
std::vector<BandArea> layoutBands(const Page& page, QPointF origin)
{
    std::vector<BandArea> areas;
    const double left = origin.x() + page.leftMargin * kPixelsPerMm;
    const double width = page.widthPx() - (page.leftMargin + page.rightMargin) * kPixelsPerMm;
    double y = origin.y() + page.topMargin * kPixelsPerMm;
    for (const Band* band : bandsInOrder(page)) {
        BandArea a{band, QRectF(left, y, width, kTitle), QRectF(left, y + kTitle, width, band->height)};
        y = a.area.bottom() + kBandSpace;
        areas.push_back(a);
    }
    return areas;
}

} // namespace

DesignCanvas::DesignCanvas(ReportDocument& document, QWidget* parent) : QWidget(parent), doc_(document)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    // On every document change, the selection first drops names that no longer exist. The widget
    // is then resized, because added or taller bands can extend it.
    connect(&doc_, &ReportDocument::changed, this, [this] {
        forgetMissing();
        updateGeometry();
        resize(sizeHint());
        update();
    });
    resize(sizeHint());
}

QPointF DesignCanvas::pageOrigin() const { return {kOutside, kOutside}; }

QSize DesignCanvas::sizeHint() const
{
    const Page& page = doc_.page();
    double bottom = pageOrigin().y() + page.heightPx();
    const auto areas = layoutBands(page, pageOrigin());
    if (!areas.empty())
        bottom = std::max(bottom, areas.back().area.bottom());
    // The width covers the paper plus kOutside on both sides. The height reaches the paper bottom
    // or the last band's bottom, whichever is lower, plus kOutside.
    return QSize(int(pageOrigin().x() + page.widthPx() + kOutside), int(bottom + kOutside));
}

QRectF DesignCanvas::bandRect(const QString& name) const
{
    // Band names match case-insensitively, and an unknown name yields an empty rectangle.
    for (const BandArea& a : layoutBands(doc_.page(), pageOrigin()))
        if (a.band->name.compare(name, Qt::CaseInsensitive) == 0)
            return a.area;
    return {};
}

QRectF DesignCanvas::objectRect(const QString& name) const
{
    const ReportObject* o = doc_.object(name);
    if (!o)
        return {};
    const QRectF band = bandRect(doc_.bandOf(name));
    // Object coordinates are relative to the band's content area, below the title strip.
    return QRectF(band.left() + o->left, band.top() + o->top, o->width, o->height);
}

QRectF DesignCanvas::handleRect(const QString& objectName) const
{
    const QRectF r = objectRect(objectName);
    return QRectF(r.right() - kHandle / 2, r.bottom() - kHandle / 2, kHandle, kHandle);
}

QString DesignCanvas::bandAt(QPointF point, QPointF* inBand) const
{
    for (const BandArea& a : layoutBands(doc_.page(), pageOrigin()))
        if (a.area.contains(point) || a.title.contains(point)) {
            if (inBand)
                *inBand = QPointF(point.x() - a.area.left(), std::max(0.0, point.y() - a.area.top()));
            return a.band->name;
        }
    return {};
}

QString DesignCanvas::objectAt(QPointF point) const
{
    // The object drawn last lies on top.
    QString hit;
    // Tests every object and keeps the last hit. Each rectangle is widened by 2 pixels on every
    // side so that zero-height lines can still be picked.
    for (const Band& band : doc_.page().bands)
        for (const ObjectPtr& o : band.objects)
            if (objectRect(o->name).adjusted(-2, -2, 2, 2).contains(point))
                hit = o->name;
    return hit;
}

void DesignCanvas::selectObjects(const QStringList& names)
{
    selected_ = names;
    // The current band follows the first selected object.
    band_ = names.isEmpty() ? QString() : doc_.bandOf(names.first());
    update();
    emit selectionChanged();
}

void DesignCanvas::selectBand(const QString& name)
{
    selected_.clear();
    band_ = name;
    update();
    emit selectionChanged();
}

void DesignCanvas::forgetMissing()
{
    const qsizetype before = selected_.size();
    // Emits selectionChanged only when objects were dropped or the current band vanished.
    selected_.removeIf([this](const QString& name) { return !doc_.object(name); });
    const bool bandGone = !band_.isEmpty() && !doc_.band(band_);
    if (bandGone)
        band_.clear();
    if (bandGone || before != selected_.size())
        emit selectionChanged();
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    const Page& page = doc_.page();
    const QRectF paper(pageOrigin(), QSizeF(page.widthPx(), page.heightPx()));
    p.fillRect(paper, Qt::white);
    p.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
    p.drawRect(paper.adjusted(page.leftMargin * kPixelsPerMm, page.topMargin * kPixelsPerMm,
                              -page.rightMargin * kPixelsPerMm, -page.bottomMargin * kPixelsPerMm));
    // While moving, the selection outlines are drawn shifted by the mouse offset; the document
    // stays unchanged until release.
    const QPointF shift = drag_ == Drag::Move ? dragTo_ - pressAt_ : QPointF();
    for (const BandArea& a : layoutBands(page, pageOrigin())) {
        // A band's title is highlighted only when the band itself is selected, not one of its
        // objects.
        const bool current = a.band->name == band_ && selected_.isEmpty();
        p.fillRect(a.title, current ? QColor(0xc8, 0xd8, 0xf0) : QColor(0xe4, 0xe4, 0xe4));
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("Arial"), 8));
        p.drawText(a.title.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, bandCaption(*a.band));
        QRectF area = a.area;
        // During a band-height drag, the current band's area follows the mouse, never below zero.
        // Later bands are not shifted by this preview.
        if (drag_ == Drag::BandHeight && a.band->name == band_)
            area.setHeight(std::max(0.0, area.height() + dragTo_.y() - pressAt_.y()));
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawRect(area);
        for (const ObjectPtr& o : a.band->objects) {
            const QRectF r(area.left() + o->left, area.top() + o->top, o->width, o->height);
            // Subreports are drawn as a captioned box naming their page instead of being rendered.
            if (o->kind == ObjectKind::Subreport) {
                p.setPen(Qt::darkGray);
                p.drawRect(r);
                p.drawText(r, Qt::AlignCenter, tr("Subreport: %1").arg(o->subreportPage));
                continue;
            }
            // Other objects go through drawItem with their raw, unevaluated text. The save/restore
            // pair keeps painter changes from leaking into the next object.
            p.save();
            PreparedItem item;
            item.object = o;
            item.rect = r;
            item.text = o->text;
            drawItem(p, item);
            p.restore();
        }
    }
    p.setBrush(Qt::NoBrush);
    // Selection outlines are drawn after all bands so they stay on top. A resize preview moves the
    // bottom-right corner by the drag offset.
    for (const QString& name : selected_) {
        QRectF r = objectRect(name).translated(shift);
        if (drag_ == Drag::Resize)
            r.setBottomRight(r.bottomRight() + dragTo_ - pressAt_);
        p.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        p.drawRect(r);
        p.fillRect(QRectF(r.right() - kHandle / 2, r.bottom() - kHandle / 2, kHandle, kHandle), QColor(0, 90, 200));
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPointF at = event->position();
    // Both points start at the press, so a release without movement has a zero delta.
    pressAt_ = dragTo_ = at;
    drag_ = Drag::None;
    if (event->button() != Qt::LeftButton)
        return;
    QPointF inBand;
    const QString band = bandAt(at, &inBand);
    // Insert mode is used up by the first click on a band, even if insertion fails. Clicks outside
    // every band leave it pending.
    if (insertKind_ && !band.isEmpty()) {
        const ObjectKind kind = *insertKind_;
        insertKind_.reset();
        const QString name = doc_.insertObject(band, kind, QRectF(inBand, defaultSize(kind)));
        if (!name.isEmpty())
            selectObjects({name});
        return;
    }
    // Presses are tried in order: insert, resize handle, object, band lower edge, band body. A
    // handle press narrows the selection to that object, because a resize applies only to the
    // first selected name.
    for (const QString& name : selected_)
        if (handleRect(name).adjusted(-2, -2, 2, 2).contains(at)) {
            selected_ = {name};
            drag_ = Drag::Resize;
            return;
        }
    const QString hit = objectAt(at);
    if (!hit.isEmpty()) {
        // Ctrl or Shift toggles the hit object in the selection. A plain click on an already
        // selected object keeps the whole group, so the group can be dragged together.
        if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
            QStringList names = selected_;
            if (!names.removeAll(hit))
                names << hit;
            selectObjects(names);
        } else if (!selected_.contains(hit)) {
            selectObjects({hit});
        }
        drag_ = Drag::Move;
        return;
    }
    for (const BandArea& a : layoutBands(doc_.page(), pageOrigin()))
        if (std::abs(at.y() - a.area.bottom()) <= 3 && at.x() >= a.area.left() && at.x() <= a.area.right()) {
            selectBand(a.band->name);
            drag_ = Drag::BandHeight;
            return;
        }
    // Any other press selects the band under the point, or clears the band and the selection when
    // there is none.
    selectBand(band);
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Without a drag, only the cursor changes, and a handle takes precedence over a band edge.
    if (drag_ == Drag::None) {
        const QPointF at = event->position();
        bool onEdge = false;
        for (const BandArea& a : layoutBands(doc_.page(), pageOrigin()))
            onEdge |= std::abs(at.y() - a.area.bottom()) <= 3 && at.x() >= a.area.left() && at.x() <= a.area.right();
        bool onHandle = false;
        for (const QString& name : selected_)
            onHandle |= handleRect(name).adjusted(-2, -2, 2, 2).contains(at);
        setCursor(onHandle ? Qt::SizeFDiagCursor : onEdge ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    dragTo_ = event->position();
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // The drag mode is reset first, so every return leaves the canvas idle.
    const Drag drag = std::exchange(drag_, Drag::None);
    dragTo_ = event->position();
    const QPointF delta = dragTo_ - pressAt_;
    // A release without movement changes nothing. A drag with nothing selected also changes
    // nothing, unless it resizes a band.
    if (delta.isNull() || (selected_.isEmpty() && drag != Drag::BandHeight)) {
        update();
        return;
    }
    switch (drag) {
    case Drag::Move: {
        QPointF inBand;
        // A single object whose shifted top-left lands in another band moves into that band at
        // that point. Otherwise, including every multi-object move, the selected objects shift by
        // the delta.
        const QString target = bandAt(objectRect(selected_.first()).topLeft() + delta, &inBand);
        if (selected_.size() == 1 && !target.isEmpty() && target != doc_.bandOf(selected_.first()))
            doc_.moveToBand(selected_.first(), target, inBand);
        else
            doc_.moveObjects(selected_, delta.x(), delta.y());
        break;
    }
    case Drag::Resize: {
        // Only the first selected object is resized; its width and height grow by the drag offset.
        const ReportObject* o = doc_.object(selected_.first());
        if (o)
            doc_.setGeometry(o->name, QRectF(o->left, o->top, o->width + delta.x(), o->height + delta.y()));
        break;
    }
    case Drag::BandHeight:
        if (const Band* b = doc_.band(band_))
            doc_.resizeBand(b->name, std::max(0.0, b->height + delta.y()));
        break;
    case Drag::None: break;
    }
    update();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys move or resize by one grid step. Delete removes the selected objects, or the
    // current band when no objects are selected.
    const double step = doc_.gridStep();
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    case Qt::Key_Delete:
        if (!selected_.isEmpty())
            doc_.deleteObjects(selected_);
        else if (!band_.isEmpty())
            doc_.deleteBand(band_);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    // Arrow keys do nothing when no object is selected.
    if (selected_.isEmpty())
        return;
    if (event->modifiers() & Qt::ShiftModifier) {
        for (const QString& name : selected_)
            if (const ReportObject* o = doc_.object(name))
                doc_.setGeometry(name, QRectF(o->left, o->top, o->width + dx, o->height + dy), true);
    } else {
        doc_.moveObjects(selected_, dx, dy, true);
    }
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Any text payload is accepted on enter; dragMoveEvent then refuses positions outside every
    // band.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (bandAt(event->position()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void DesignCanvas::dropEvent(QDropEvent* event)
{
    QPointF inBand;
    const QString band = bandAt(event->position(), &inBand);
    if (band.isEmpty() || !event->mimeData()->hasText())
        return;
    // A drop becomes a memo holding the dropped text, at the default memo size, with its top-left
    // at the drop point. The drop is accepted only when insertion returns a name.
    const QString name = doc_.insertObject(band, ObjectKind::Memo, QRectF(inBand, defaultSize(ObjectKind::Memo)),
                                           event->mimeData()->text());
    if (!name.isEmpty()) {
        selectObjects({name});
        event->acceptProposedAction();
    }
}

} // namespace report::design
