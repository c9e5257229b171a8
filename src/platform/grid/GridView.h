#pragma once
// The tree view inside DataGrid: hands its key, mouse and edit events to the
// grid, moves a dragged row when the grid allows it, and draws tree lines
// when the tree column asks for them.
#include <QTreeView>

namespace grid {

class DataGrid;

class GridView : public QTreeView {
    Q_OBJECT
public:
    GridView(DataGrid& grid, QWidget* parent);

    // Made reachable for DataGrid::applyEditing.
    using QTreeView::commitData;
    using QTreeView::closeEditor;
    bool isEditing() const { return state() == EditingState; }
    // Moves the focus to the next or previous control of the window.
    void leaveByTab(bool forward) { QTreeView::focusNextPrevChild(forward); }

    bool showLines = false;
    // The grid is being destroyed: the view, still alive until its parent's
    // base part deletes it, no longer calls back into it.
    void gridGone() { m_gridGone = true; }

    // The main view keeps a cell it scrolls to clear of the fixed columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    // Tab first moves between cells when the grid wants it.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void updateGeometries() override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    bool isMainView() const;

    DataGrid& m_grid;
    bool m_gridGone = false;
    // A row drag (goRowMoving): the row pressed and where, and whether the
    // mouse has gone far enough to make it a move.
    int m_dragRow = -1;
    QPoint m_dragStart;
    bool m_dragging = false;
};

} // namespace grid
