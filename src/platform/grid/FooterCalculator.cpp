/*
 * Turns each column's footer formula into text and records the number behind it.
 * GridModel::recalculateFooters runs one calculator over every column, storing text() and then
 * lastValue() before emitting footersChanged. text() hands off to value(), which has two paths: it
 * either counts filled cells, or folds numeric and date cells into a sum, minimum and maximum.
 * formatValue() applies the mask. Because m_value is shared and overwritten on each call,
 * lastValue() must be read right after text() for the same column.
 */
#include "platform/grid/FooterCalculator.h"

#include "platform/grid/CellFormat.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace grid {

QString FooterCalculator::text(const GridColumn& column) const
{
    const FooterSettings& footer = column.footer();
    // Reset first, so a column with no formula, or an empty result, reports 0 rather than the
    // previous column's number.
    m_value = 0;
    if (footer.formula == FooterFormula::None)
        return {};
    return footer.textBefore + value(column) + footer.textAfter;
}

QString FooterCalculator::value(const GridColumn& column) const
{
    const CellStore& cells = column.cells();
    const FooterFormula formula = column.footer().formula;
    const size_t rows = cells.size();
    const bool isDate = column.sortType() == SortType::Date;

    if (formula == FooterFormula::Count || formula == FooterFormula::Distinct) {
        QSet<QString> distinct;
        double count = 0;
        for (uint32_t s = 0; s < rows; ++s) {
            // Pictures are kept outside the CellStore, so a picture cell counts as filled when the
            // column holds an image for that storage row.
            const bool filled = column.kind() == ColumnKind::Picture ? column.pictures().count(s) > 0
                                                                     : !cells.isEmpty(s);
            if (!filled)
                continue;
            ++count;
            if (formula == FooterFormula::Distinct)
                distinct.insert(m_model.storedTextAt(column, s));
        }
        // For a row-number column, Count is the number of rows whatever its storage says.
        if (column.kind() == ColumnKind::RowNumber)
            count = double(rows);
        return formatValue(column, formula == FooterFormula::Count ? count : double(distinct.size()));
    }

    double sum = 0;
    double minimum = 0;
    double maximum = 0;
    size_t count = 0;
    for (uint32_t s = 0; s < rows; ++s) {
        if (cells.isEmpty(s))
            continue;
        double v = 0;
        switch (cells.type()) {
        case StorageType::Integer: v = double(cells.intAt(s)); break;
        case StorageType::Real: v = cells.realAt(s); break;
        case StorageType::Text:
            // A text cell counts only if it parses: as a date-time when the column sorts by date,
            // otherwise as a number. A cell that fails is skipped and adds nothing to the count.
            if (!(isDate ? parseDateTime(cells.textAt(s), ColumnKind::DateTime, v) : parseNumber(cells.textAt(s), v)))
                continue;
            break;
        case StorageType::None: continue;
        }
        sum += v;
        // The first counted value seeds both extremes. For example, 5, -2 and 7 give minimum -2,
        // maximum 7 and sum 10.
        minimum = count == 0 ? v : std::min(minimum, v);
        maximum = count == 0 ? v : std::max(maximum, v);
        ++count;
    }
    switch (formula) {
    case FooterFormula::Sum: return formatValue(column, sum);
    // With no counted cells the average is empty text and lastValue() stays 0.
    case FooterFormula::Average: return count ? formatValue(column, sum / double(count)) : QString();
    case FooterFormula::Minimum:
    case FooterFormula::Maximum: {
        if (!count)
            return {};
        const double v = formula == FooterFormula::Minimum ? minimum : maximum;
        // Set here as well because the date path below returns without going through formatValue.
        m_value = v;
        // A date-sorted column shows its extreme as a date unless the footer mask is Float. A Text
        // column borrows the DateTime look.
        if (isDate && column.footer().maskKind != FooterMaskKind::Float)
            return formatDateTime(v, column.kind() == ColumnKind::Text ? ColumnKind::DateTime : column.kind(),
                                  column.formatMask());
        return formatValue(column, v);
    }
    default: return {};
    }
}

QString FooterCalculator::formatValue(const GridColumn& column, double value) const
{
    m_value = value;
    const FooterSettings& footer = column.footer();
    // A non-empty Float footer mask wins. Otherwise Number columns use their own cell mask, but
    // never for Count or Distinct. Everything else gets the plain default format.
    if (footer.maskKind == FooterMaskKind::Float && !footer.mask.isEmpty())
        return formatNumber(value, footer.mask);
    if (column.kind() == ColumnKind::Number && footer.formula != FooterFormula::Count
        && footer.formula != FooterFormula::Distinct)
        return formatNumber(value, column.formatMask());
    return formatNumber(value, {});
}

void GridModel::recalculateFooters()
{
    const FooterCalculator calculator(*this);
    for (auto& column : m_columns) {
        column->m_footerText = calculator.text(*column);
        column->m_footerValue = calculator.lastValue();
    }
    emit footersChanged();
}

} // namespace grid
