#include "platform/grid/GridView.h"

#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace grid {

GridView::GridView(DataGrid& grid, QWidget* parent) : QTreeView(parent), m_grid(grid) {}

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

void GridView::mousePressEvent(QMouseEvent* event)
{
    // The press comes from the viewport, in the viewport's coordinates.
    const QPoint at = event->position().toPoint();
    emit m_grid.mouseDown(event->button(), event->modifiers(), viewport()->mapTo(&m_grid, at));
    m_dragging = false;
    m_dragRow = -1;
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        && m_grid.options().testFlag(goRowMoving)) {
        const QModelIndex index = indexAt(at);
        m_dragRow = index.isValid() ? m_grid.gridModel().rowOfIndex(index) : -1;
        m_dragStart = at;
    }
    QTreeView::mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragRow >= 0 && (event->buttons() & Qt::LeftButton)) {
        if ((event->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            viewport()->setCursor(Qt::ClosedHandCursor);
        }
        if (m_dragging)
            return; // a row on the move selects nothing on its way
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
    if (wouldEdit && !m_grid.allowEdit(index))
        return false;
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
    int x = rect.right() - step / 2;
    painter->drawLine(x, midY, rect.right(), midY);
    const bool hasNext = index.sibling(index.row() + 1, 0).isValid();
    painter->drawLine(x, rect.top(), x, hasNext ? rect.bottom() : midY);
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        x -= step;
        if (ancestor.sibling(ancestor.row() + 1, 0).isValid())
            painter->drawLine(x, rect.top(), x, rect.bottom());
    }
    painter->restore();
}

} // namespace grid
