#pragma once
// A one-row strip of cells lined up with the grid's header columns: the
// base of the input line and the footer.
#include <QWidget>

class QHeaderView;

namespace grid {

class GridModel;

class ColumnStrip : public QWidget {
    Q_OBJECT
public:
    ColumnStrip(GridModel& model, QHeaderView& header, QWidget* parent);
    // The cell of a column in this widget's coordinates (empty when hidden).
    QRect cellRect(int col) const;
    // The column under a point, -1 when none.
    int columnAt(int x) const;
    int rowHeight() const;
    // 0: the height the font gives.
    void setRowHeight(int height);

protected:
    GridModel& m_model;
    QHeaderView& m_header;
    int m_rowHeight = 0;
};

} // namespace grid
