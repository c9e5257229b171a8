#pragma once
// Orders the rows of a grid model by one column: numbers as numbers, dates
// as dates, texts by the user's locale. Empty cells come first when
// ascending; equal cells keep their order.
#include "platform/grid/GridModel.h"

namespace grid {

class RowSorter {
public:
    RowSorter(const GridModel& model, const GridColumn& column, bool descending);
    void sort(RowTree& rows);

private:
    const GridModel& m_model;
    const GridColumn& m_column;
    bool m_descending;
};

} // namespace grid
