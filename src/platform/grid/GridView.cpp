/*
 * Hands the grid's tree view events to DataGrid first: Tab, key presses and edits reach
 * QTreeView's own handling only when the grid leaves them. The grid's main view and the view of
 * its fixed columns are both of this type; only the main view keeps scrolled-to cells clear of the
 * fixed part, re-places that part after each layout and hands edits of fixed cells to it. With
 * goRowMoving a plain left press arms a row drag, mouse moves make it a move, and the release asks
 * the grid to move the row.
 */
#include "platform/grid/GridView.h"

#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace grid {

GridView::GridView(DataGrid& grid, QWidget* parent) : QTreeView(parent), m_grid(grid) {}

// Once gridGone() was called, or when the grid does not move to another cell, Qt moves the focus
// to the next control.
bool GridView::focusNextPrevChild(bool next)
{
    return (!m_gridGone && m_grid.tabToCell(next)) || QTreeView::focusNextPrevChild(next);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    if (!m_grid.handleKeyPress(event))
        QTreeView::keyPressEvent(event);
}

void GridView::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_grid.handleKeyRelease(event))
        QTreeView::keyReleaseEvent(event);
}

bool GridView::isMainView() const
{
    return !m_gridGone && &m_grid.view() == this;
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int fixed = isMainView() ? m_grid.fixedColumns() : 0;
    if (fixed == 0 || !index.isValid()) {
        QTreeView::scrollTo(index, hint);
        return;
    }
    QScrollBar& across = *horizontalScrollBar();
    const int left = across.value();
    QTreeView::scrollTo(index, hint);
    if (index.column() < fixed) {
        across.setValue(left); // the fixed part shows it already
        return;
    }
    // Example: a fixed part 120 wide and a cell whose left edge lands at 80 give covered 40, so
    // the bar goes back 40 and the cell starts at 120.
    const int covered = m_grid.fixedWidth() - visualRect(index).left();
    if (covered > 0)
        across.setValue(across.value() - covered);
}

void GridView::updateGeometries()
{
    QTreeView::updateGeometries();
    if (isMainView())
        m_grid.placeFrozen();
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    if (!isMainView())
        m_grid.view().setFocus(); // the fixed columns' view takes no focus of its own
    // The press comes from the viewport, in the viewport's coordinates.
    const QPoint at = event->position().toPoint();
    // Every press is reported to the grid in the grid's own coordinates, whether or not a drag
    // follows.
    emit m_grid.mouseDown(event->button(), event->modifiers(), viewport()->mapTo(&m_grid, at));
    m_dragging = false;
    m_dragRow = -1;
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        && m_grid.options().testFlag(goRowMoving)) {
        const QModelIndex index = indexAt(at);
        // A press on empty space arms no drag.
        m_dragRow = index.isValid() ? m_grid.gridModel().rowOfIndex(index) : -1;
        m_dragStart = at;
    }
    QTreeView::mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragRow >= 0 && (event->buttons() & Qt::LeftButton)) {
        // The press becomes a move only after the mouse has gone the platform's drag distance from
        // it, measured as a Manhattan length.
        if ((event->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            viewport()->setCursor(Qt::ClosedHandCursor);
        }
        if (m_dragging) {
            // A row on the move selects nothing on its way; near an edge the rows scroll under it.
            const int y = event->position().toPoint().y();
            const int margin = autoScrollMargin();
            // One scroll step per mouse move inside the auto-scroll margin; a mouse held still
            // does not keep scrolling.
            if (hasAutoScroll() && y < margin)
                verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            else if (hasAutoScroll() && y > viewport()->height() - margin)
                verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        }
    }
    QTreeView::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    const int from = m_dragRow;
    const bool moved = m_dragging;
    m_dragRow = -1;
    m_dragging = false;
    if (!moved) {
        QTreeView::mouseReleaseEvent(event);
        return;
    }
    viewport()->unsetCursor();
    const QModelIndex target = indexAt(event->position().toPoint());
    // A move never reaches QTreeView's release handling; a drop outside every row moves nothing.
    if (target.isValid())
        m_grid.moveRowByUser(from, m_grid.gridModel().rowOfIndex(target));
}

void GridView::wheelEvent(QWheelEvent* event)
{
    if (m_grid.look().wheelScrolls)
        QTreeView::wheelEvent(event);
    else
        event->ignore();
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Ask the grid only when this trigger would really open an editor.
    const bool wouldEdit = (trigger == AllEditTriggers || (editTriggers() & trigger))
        && (model()->flags(index) & Qt::ItemIsEditable) && state() != EditingState;
    // An open editor makes wouldEdit false, so the grid is asked once; the redirect below calls
    // the fixed view's QTreeView::edit directly, skipping that view's own override and a second
    // question to the grid.
    if (wouldEdit && !m_grid.allowEdit(index))
        return false;
    // A fixed column's cell is edited where it is shown.
    if (isMainView() && index.column() < m_grid.fixedColumns())
        if (GridView* fixed = m_grid.m_frozen.view; fixed && !isColumnHidden(index.column()))
            return fixed->QTreeView::edit(index, trigger, event);
    return QTreeView::edit(index, trigger, event);
}

// Dotted lines joining each row to its parent, when asked for.
void GridView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    QTreeView::drawBranches(painter, rect, index);
    if (!showLines)
        return;
    painter->save();
    painter->setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    const int step = indentation();
    const int midY = rect.center().y();
    // Example: indentation 20 and right edge 60 put this row's line at x 50, its parent's at 30
    // and its grandparent's at 10.
    int x = rect.right() - step / 2;
    painter->drawLine(x, midY, rect.right(), midY);
    const bool hasNext = index.sibling(index.row() + 1, 0).isValid();
    // Without a next sibling the line stops at mid-height, drawing the last child's corner.
    painter->drawLine(x, rect.top(), x, hasNext ? rect.bottom() : midY);
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        x -= step;
        // An ancestor's line runs through this row only when that ancestor has a later sibling.
        if (ancestor.sibling(ancestor.row() + 1, 0).isValid())
            painter->drawLine(x, rect.top(), x, rect.bottom());
    }
    painter->restore();
}

} // namespace grid
