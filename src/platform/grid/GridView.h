#pragma once
// The tree view inside DataGrid: hands its key, mouse and edit events to the
// grid and draws tree lines when the tree column asks for them.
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

    bool showLines = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    DataGrid& m_grid;
};

} // namespace grid
