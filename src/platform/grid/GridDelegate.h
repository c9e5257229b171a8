#pragma once
// Draws the grid's cells (pictures, grid lines) and makes their in-place
// editors by column kind.
#include <QStyledItemDelegate>

namespace grid {

class GridModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(GridModel& model, QObject* parent);

    void setGridLines(bool on) { m_gridLines = on; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void editorCreated(QWidget* editor) const;

private:
    GridModel& m_model;
    bool m_gridLines = true;
};

} // namespace grid
