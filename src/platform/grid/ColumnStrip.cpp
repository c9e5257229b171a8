/*
 * A one-row strip of cells lined up with the grid header. It repaints when sections resize or
 * move, and it takes cell positions and hit-testing from the header.
 */
#include "platform/grid/ColumnStrip.h"

#include "platform/grid/GridModel.h"

#include <QHeaderView>

namespace grid {

ColumnStrip::ColumnStrip(GridModel& model, QHeaderView& header, QWidget* parent)
    : QWidget(parent), m_model(model), m_header(header)
{
    // qOverload<> picks the parameterless update(), and the signal's arguments are dropped.
    connect(&header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(&header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
}

QRect ColumnStrip::cellRect(int col) const
{
    if (col < 0 || col >= m_model.columnTotal() || m_header.isSectionHidden(col))
        return {};
    // The header and this strip share their left edge (the viewport's).
    return QRect(m_header.sectionViewportPosition(col), 0, m_header.sectionSize(col), height());
}

int ColumnStrip::columnAt(int x) const
{
    return m_header.logicalIndexAt(x);
}

int ColumnStrip::rowHeight() const
{
    // Without a set height, the font height plus 6 pixels is used.
    return m_rowHeight > 0 ? m_rowHeight : fontMetrics().height() + 6;
}

void ColumnStrip::setRowHeight(int height)
{
    m_rowHeight = std::max(height, 0);
    // Makes layouts ask for the size again.
    updateGeometry();
}

} // namespace grid
