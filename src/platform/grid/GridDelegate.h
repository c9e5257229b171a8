#pragma once
// Draws the grid's cells (pictures, grid lines, hint marks, the sorted
// column's shade) and makes their in-place
// editors by column kind.
#include "platform/grid/GridTypes.h"

#include <QStyledItemDelegate>
#include <algorithm>

namespace grid {

class GridModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(GridModel& model, QObject* parent);

    void setGridLines(bool on) { m_gridLines = on; }
    void setLook(const GridLook& look) { m_look = look; }
    // 0: the height the font gives.
    void setRowHeight(int height) { m_rowHeight = std::max(height, 0); }
    int rowHeight() const { return m_rowHeight; }
    // Draws as another delegate does (grid lines, look, row height).
    void follow(const GridDelegate& other)
    {
        m_gridLines = other.m_gridLines;
        m_look = other.m_look;
        m_rowHeight = other.m_rowHeight;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // Enter and Tab in an editor go to the grid (editorKey) instead of the view's own handling.
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void editorCreated(QWidget* editor) const;
    void editorKey(QWidget* editor, int key);

private:
    void paintGridLines(QPainter* painter, const QStyleOptionViewItem& option) const;

    GridModel& m_model;
    bool m_gridLines = true;
    GridLook m_look;
    int m_rowHeight = 0;
};

} // namespace grid
