/*
 * Shows the grid's rows as cards in a list view. The delegate paints each card, and SlideView
 * computes the card geometry (one line per shown column, split into caption and value) that both
 * painting and hit testing use. Presses and keys go to DataGrid first, which turns clicks into
 * cell selection and its signals. DataGrid::setSlides creates the view on first use and swaps it
 * with the rows view, carrying over palette, selection mode and focus.
 */
#include "platform/grid/SlideView.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/FooterBar.h"
#include "platform/grid/GridView.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace grid {

namespace {

// Cards are inset by this at left and right and by half of it at top and bottom; slideSize adds it
// once to the height to cover both halves.
constexpr int kCardMargin = 4;  // between the cards and the view's edges
constexpr int kCellPadding = 3; // inside a cell, around its texts

// Paints a whole card from the row's cells.
class SlideDelegate : public QStyledItemDelegate {
public:
    SlideDelegate(DataGrid& grid, SlideView& view) : QStyledItemDelegate(&view), m_grid(grid), m_view(view) {}

    // Every card has the same size, whatever the index.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_view.slideSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const GridModel& model = m_grid.gridModel();
        const GridLook look = m_grid.look();
        const int row = model.rowOfIndex(index);
        const bool selected = option.state & QStyle::State_Selected;
        // The same inset cellRect uses, so painted cells and hit tests agree.
        const QRect card = option.rect.adjusted(kCardMargin, kCardMargin / 2, -kCardMargin, -kCardMargin / 2);
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(card, palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(look.gridLines.isValid() ? look.gridLines : palette.color(QPalette::Mid));
        painter->drawRect(card.adjusted(0, 0, -1, -1));
        for (int col = 0; col < model.columnTotal(); ++col) {
            const QRect cell = m_view.cellBounds(col);
            if (cell.isEmpty())
                continue;
            const QRect value = m_view.valueBounds(col).translated(card.topLeft());
            // The caption runs from the cell's left edge to where the value starts, so it is
            // captionWidth wide.
            const QRect caption(cell.left() + card.left(), value.top(), value.left() - card.left() - cell.left(),
                                value.height());
            const QModelIndex at = model.indexOfRow(row, col);
            const QBrush fill = qvariant_cast<QBrush>(at.data(Qt::BackgroundRole));
            // Selected cards keep the plain highlight: cell backgrounds and text colours apply
            // only when not selected.
            if (!selected && !look.dontFillCells && fill.style() != Qt::NoBrush)
                painter->fillRect(value, fill);
            if (look.highlightSlideCells) {
                // Each value in a box of its own, so the card reads as a form.
                painter->setPen(look.gridLines.isValid() ? look.gridLines : palette.color(QPalette::Mid));
                painter->drawRect(value.adjusted(0, 0, -1, -1));
            }
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
            // Line breaks in a header become spaces, so the caption fits its single line.
            painter->drawText(caption.adjusted(kCellPadding, 0, -kCellPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              model.headerData(col, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' ')));
            painter->setFont(option.font);
            const QBrush ink = qvariant_cast<QBrush>(at.data(Qt::ForegroundRole));
            if (!selected && ink.style() != Qt::NoBrush)
                painter->setPen(ink.color());
            const QImage* picture = model.cellPicture(col, row);
            if (picture && !picture->isNull()) {
                // Pictures are shrunk to the value box less 2 pixels, keeping their aspect, and
                // centred in it.
                QRect target(QPoint(0, 0), picture->size().scaled(value.size() - QSize(2, 2), Qt::KeepAspectRatio));
                target.moveCenter(value.center());
                painter->drawImage(target, *picture);
            } else {
                painter->drawText(value.adjusted(kCellPadding, 0, -kCellPadding, 0),
                                  int(model.column(col)->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                                  model.displayText(col, row));
            }
        }
        painter->restore();
    }

private:
    DataGrid& m_grid;
    SlideView& m_view;
};

} // namespace

SlideView::SlideView(DataGrid& grid, QWidget* parent) : QListView(parent), m_grid(grid)
{
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new SlideDelegate(grid, *this));
    // Cards all share slideSize, so uniform sizes let the list skip measuring each item.
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
}

int SlideView::lineHeight() const
{
    // A grid row height of 0 or less falls back to one text line plus padding above and below.
    return m_grid.rowHeight() > 0 ? m_grid.rowHeight() : fontMetrics().height() + 2 * kCellPadding;
}

int SlideView::captionWidth() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    const GridModel& model = m_grid.gridModel();
    // Measured in bold, as painted, over shown columns only.
    for (int col = 0; col < model.columnTotal(); ++col)
        if (model.column(col)->visible())
            widest = std::max(widest, metrics.horizontalAdvance(model.headerData(col, Qt::Horizontal).toString()));
    // Captions take at most two fifths of the card.
    return std::min(widest + 2 * kCellPadding, slideSize().width() * 2 / 5);
}

QSize SlideView::slideSize() const
{
    const GridModel& model = m_grid.gridModel();
    int lines = 0;
    for (int col = 0; col < model.columnTotal(); ++col)
        lines += model.column(col)->visible() ? 1 : 0;
    // Cards are as wide as the viewport but at least 48 pixels; with 5 shown columns and 20 pixel
    // lines the height is 5 × 20 + 4 = 104.
    return {std::max(viewport()->width(), 2 * kCardMargin + 40), lines * lineHeight() + kCardMargin};
}

QRect SlideView::cellBounds(int col) const
{
    const GridModel& model = m_grid.gridModel();
    const GridColumn* column = model.column(col);
    if (!column || !column->visible())
        return {};
    // A column's line is the number of shown columns before it, so hidden columns leave no gap.
    int line = 0;
    for (int c = 0; c < col; ++c)
        line += model.column(c)->visible() ? 1 : 0;
    const int width = slideSize().width() - 2 * kCardMargin;
    return {0, line * lineHeight(), width, lineHeight()};
}

QRect SlideView::valueBounds(int col) const
{
    QRect cell = cellBounds(col);
    if (!cell.isEmpty())
        cell.setLeft(cell.left() + captionWidth());
    return cell;
}

QRect SlideView::cellRect(const QModelIndex& row, int col) const
{
    const QRect card = visualRect(row);
    const QRect cell = cellBounds(col);
    if (card.isEmpty() || cell.isEmpty())
        return {};
    return cell.translated(card.topLeft() + QPoint(kCardMargin, kCardMargin / 2));
}

int SlideView::columnAt(const QPoint& point) const
{
    // Off every card, indexAt is invalid and the loop does not run.
    const QModelIndex index = indexAt(point);
    for (int col = 0; index.isValid() && col < m_grid.columnCount(); ++col)
        if (cellRect(index, col).contains(point))
            return col;
    return -1;
}

void SlideView::keyPressEvent(QKeyEvent* event)
{
    // The grid gets each key first; only keys it does not take reach the list's own navigation.
    if (!m_grid.handleKeyPress(event))
        QListView::keyPressEvent(event);
}

void SlideView::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_grid.handleKeyRelease(event))
        QListView::keyReleaseEvent(event);
}

void SlideView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // mouseDown goes out before the list handles the press, with the point mapped from the
    // viewport into the grid's coordinates.
    emit m_grid.mouseDown(event->button(), event->modifiers(), viewport()->mapTo(&m_grid, at));
    QListView::mousePressEvent(event);
    const QModelIndex index = indexAt(at);
    const int col = columnAt(at);
    // Cell selection and cellClicked need a hit on a card's cell; the caption part counts, the
    // margins do not.
    if (index.isValid() && col >= 0) {
        const int row = m_grid.gridModel().rowOfIndex(index);
        m_grid.selectCell(col, row);
        emit m_grid.cellClicked(col, row);
    }
}

void SlideView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index.isValid())
        emit m_grid.cellDoubleClicked(std::max(columnAt(at), 0), m_grid.gridModel().rowOfIndex(index));
    QListView::mouseDoubleClickEvent(event);
}

void SlideView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // The cards are as wide as the view.
    scheduleDelayedItemsLayout();
}

} // namespace grid

namespace grid {

void DataGrid::setSlides(bool on)
{
    if (on == slides())
        return;
    // Created once on first use and then kept; later calls only swap visibility.
    if (on && !m_slides) {
        m_slides = new SlideView(*this, this);
        shareRows(*m_slides);
        static_cast<QBoxLayout*>(layout())->insertWidget(layout()->indexOf(m_view) + 1, m_slides);
        connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, m_slides,
                [this](const QModelIndex& current) {
                    // Only current indexes at the top level scroll the cards.
                    if (current.isValid() && !current.parent().isValid())
                        m_slides->scrollTo(current.siblingAtColumn(0));
                });
        // Card height depends on which columns are shown, so a column layout change lays the cards
        // out again.
        connect(m_model, &GridModel::columnLayoutChanged, m_slides, [this] { m_slides->doItemsLayout(); });
    }
    // An open edit is ended before the views are swapped.
    if (isEditing())
        endEditing();
    m_view->setVisible(!on);
    m_slides->setVisible(on);
    // The footer's cells line up with the header, which cards do not show.
    m_footer->setVisible(!on && m_options.testFlag(goFooter));
    // Palette and selection mode are copied on each switch, so the cards follow the rows view's
    // current settings.
    m_slides->setPalette(m_view->palette());
    m_slides->setSelectionMode(m_view->selectionMode());
    // Focus given to the grid goes to whichever view is shown.
    setFocusProxy(on ? static_cast<QWidget*>(m_slides) : m_view);
}

bool DataGrid::slides() const
{
    // isHidden rather than isVisible, so this holds even while the grid itself is not on screen.
    return m_slides && !m_slides->isHidden();
}

} // namespace grid
