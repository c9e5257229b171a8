#pragma once
// Works out a column's footer: the formula over the column's non-empty
// cells (numbers for sums and averages; dates and numbers for minimum and
// maximum), shown with the footer's mask and its texts before and after.
#include "platform/grid/GridModel.h"

namespace grid {

class FooterCalculator {
public:
    explicit FooterCalculator(const GridModel& model) : m_model(model) {}
    // The footer's text for the column (empty without a formula).
    QString text(const GridColumn& column) const;
    // The number behind the last text (0 when there was none).
    double lastValue() const { return m_value; }

private:
    QString value(const GridColumn& column) const;
    QString formatValue(const GridColumn& column, double value) const;
    const GridModel& m_model;
    mutable double m_value = 0;
};

} // namespace grid
