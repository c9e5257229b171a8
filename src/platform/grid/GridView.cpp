#include "platform/grid/GridView.h"

#include "platform/grid/DataGrid.h"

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
    emit m_grid.mouseDown(event->button(), event->modifiers(),
                          viewport()->mapTo(&m_grid, event->position().toPoint()));
    QTreeView::mousePressEvent(event);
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
