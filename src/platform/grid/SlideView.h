#pragma once
// The grid shown as slides: each top-level row drawn as a card, one line
// per shown column with its caption at the left and its value beside it,
// the cards one under the other. It shares the grid's model and selection;
// its keys and clicks go to the grid as those of the rows view do.
#include <QListView>

namespace grid {

class DataGrid;

class SlideView : public QListView {
    Q_OBJECT
public:
    SlideView(DataGrid& grid, QWidget* parent);

    // Where a column's cell lies inside a card (card coordinates); empty
    // for a column not shown.
    QRect cellBounds(int col) const;
    // The part of a cell that holds the value (the rest is the caption).
    QRect valueBounds(int col) const;
    QSize slideSize() const;
    // A column's cell in the card of a row, in viewport coordinates.
    QRect cellRect(const QModelIndex& row, int col) const;
    // The column whose cell holds a point of the viewport, -1 when none.
    int columnAt(const QPoint& point) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int lineHeight() const;
    int captionWidth() const;

    DataGrid& m_grid;
};

} // namespace grid
