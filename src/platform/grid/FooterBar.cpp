/*
 * Draws the strip under the rows and reports clicks on it. Each column's last calculated footer
 * text is painted in that column's cell, and a press emits the column under the pointer. Columns
 * whose cell rectangle is empty are skipped.
 */
#include "platform/grid/FooterBar.h"

#include "platform/grid/GridModel.h"

#include <QMouseEvent>
#include <QPainter>

namespace grid {

void FooterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::ButtonText));
    for (int col = 0; col < m_model.columnTotal(); ++col) {
        const QRect cell = cellRect(col);
        if (cell.isEmpty())
            continue;
        const GridColumn& column = *m_model.column(col);
        // Only the horizontal part of the footer's alignment is kept. Text is always centred
        // vertically, with 3 pixels of padding at each side.
        painter.drawText(cell.adjusted(3, 0, -3, 0), int((column.footer().alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                         column.footerText());
    }
}

void FooterBar::mousePressEvent(QMouseEvent* event)
{
    const int col = columnAt(event->position().toPoint().x());
    if (col >= 0)
        emit clicked(col);
}

} // namespace grid
