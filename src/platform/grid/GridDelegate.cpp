/*
 * Each cell is painted by letting the base Qt delegate draw background and text first, then
 * drawing overlays on top: a scaled picture for picture columns, grid lines, a hint triangle and a
 * dotted focus frame, all steered by the GridLook copy the delegate holds. initStyleOption runs
 * inside the base paint and changes background, focus and selection state, so the sorted-column
 * shade and bold selection reach that first drawing. Editors come from createCellEditor by column
 * kind. setEditorData and setModelData move values between editor and GridModel by grid row
 * number, got through rowOfIndex rather than the index's row, which is only a position among
 * siblings. eventFilter passes Enter and Tab out through editorKey.
 */
#include "platform/grid/GridDelegate.h"

#include "platform/grid/CellEditors.h"
#include "platform/grid/GridModel.h"

#include <QKeyEvent>
#include <QPainter>

namespace grid {

// The model is held by reference and not owned, so it must outlive the delegate.
GridDelegate::GridDelegate(GridModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A per-row height from the model's SizeHintRole wins over the delegate-wide height. For
    // example, a row given QSize(-1, 30) is 30 high even when m_rowHeight is 20. With neither set,
    // the base height from the font stays. Width always stays as the base delegate gives it.
    if (const QVariant own = index.data(Qt::SizeHintRole); own.isValid())
        size.setHeight(own.toSize().height());
    else if (m_rowHeight > 0)
        size.setHeight(m_rowHeight);
    return size;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A column index out of range gives null here, and then only the base drawing and the overlays
    // below run.
    const GridColumn* column = m_model.column(index.column());
    // The base drawing comes first so that the picture and all marks land on top of the background
    // and text.
    QStyledItemDelegate::paint(painter, option, index);

    if (column && column->kind() == ColumnKind::Picture) {
        const QImage* picture = m_model.cellPicture(index.column(), m_model.rowOfIndex(index));
        if (picture && !picture->isNull()) {
            const QRect area = option.rect.adjusted(1, 1, -1, -1);
            // The picture is fitted inside a 1 px inset, keeping its aspect, and centred. A 100x50
            // image in a 40x40 area becomes 40x20, with 10 px left free above and below.
            const QSize size = picture->size().scaled(area.size(), Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), size);
            target.moveCenter(area.center());
            painter->drawImage(target, *picture);
        }
    }
    if (m_gridLines)
        paintGridLines(painter, option);
    // The same hint text is what the model returns as the cell's tooltip.
    if (m_look.hintMarks && !m_model.cellStyle(index.column(), m_model.rowOfIndex(index)).hint.isEmpty()) {
        // A small red triangle in the top right corner says the cell has a hint.
        const QRect r = option.rect;
        // r.right() is the last pixel column inside the cell, so the triangle's two legs are each
        // 6 px long and stay within the cell.
        const QPoint corner[] = {QPoint(r.right() - 5, r.top()), QPoint(r.right(), r.top()), QPoint(r.right(), r.top() + 5)};
        // The painter is shared by all cells, so pen and brush are saved and restored to keep them
        // from leaking into the next cell.
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(Qt::red));
        painter->drawPolygon(corner, 3);
        painter->restore();
    }
    // The option here is the one the view passed, not the copy that initStyleOption changed inside
    // the base paint, so hideFocus has to be tested again here.
    if (m_look.indicateSelectedCell && (option.state & QStyle::State_Selected) && (option.state & QStyle::State_HasFocus)
        && !m_look.hideFocus) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
        // The frame is inset so it stays clear of the grid lines drawn on the cell's right and
        // bottom edges.
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
}

// Only the right and bottom edges are drawn in the normal case, so neighbouring cells never draw
// the same line twice. GridLines::Vertical keeps only vertical lines, GridLines::Horizontal only
// horizontal ones, and any other value draws both.
void GridDelegate::paintGridLines(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const QRect r = option.rect;
    // An invalid colour in the look means the palette's Midlight is used instead.
    const QColor line = m_look.gridLines.isValid() ? m_look.gridLines : option.palette.color(QPalette::Midlight);
    painter->save();
    if (m_look.raisedLines) {
        // Each cell as a raised tile: light top and left edges, dark bottom and right ones.
        painter->setPen(option.palette.color(QPalette::Light));
        if (m_look.lines != GridLines::Vertical)
            painter->drawLine(r.topLeft(), r.topRight());
        if (m_look.lines != GridLines::Horizontal)
            painter->drawLine(r.topLeft(), r.bottomLeft());
        // The shadow edges use the line colour darkened to two thirds of its value.
        painter->setPen(line.darker(150));
    } else {
        painter->setPen(line);
    }
    if (m_look.lines != GridLines::Horizontal)
        painter->drawLine(r.topRight(), r.bottomRight());
    if (m_look.lines != GridLines::Vertical)
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // This also drops background colours set by the model for cells or columns, and the
    // sorted-column shade.
    if (m_look.dontFillCells)
        option->backgroundBrush = QBrush();
    // The sorted column's cells stand out unless a colour of their own is set.
    else if (m_look.sortedShade != SortedShade::None && index.column() == m_model.sortedColumn()
        && option->backgroundBrush.style() == Qt::NoBrush) {
        const QColor base = option->palette.color(QPalette::Base);
        option->backgroundBrush = m_look.sortedShade == SortedShade::White ? QColor(Qt::white)
            : m_look.sortedShade == SortedShade::Darker                      ? base.darker(118)
                                                                             : base.darker(106);
    }
    // With State_HasFocus cleared before the base drawing, the style draws no focus frame of its
    // own.
    if (m_look.hideFocus)
        option->state &= ~QStyle::State_HasFocus;
    if (!(option->state & QStyle::State_Selected))
        return;
    // With hideSelection on, a selected cell looks unselected once it has neither focus nor an
    // active window. The early return also skips the bold font for it.
    if (m_look.hideSelection && !(option->state & QStyle::State_HasFocus) && !(option->state & QStyle::State_Active)) {
        option->state &= ~QStyle::State_Selected;
        return;
    }
    if (m_look.boldSelection)
        option->font.setBold(true);
}

// QStyledItemDelegate filters events on the editors it creates. Returning true for these four keys
// keeps the base filter from committing and closing the editor itself, so DataGrid decides both
// commit and move. Escape, focus loss and all other events still go to the base filter.
bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            emit editorKey(editor, key);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridColumn* column = m_model.column(index.column());
    // A column index out of range gives no editor.
    QWidget* editor = column ? createCellEditor(*column, parent) : nullptr;
    // The signal is declared const so that it can be emitted from this const override. It fires
    // for each editor made.
    if (editor)
        emit editorCreated(editor);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // If the column is missing, the editor keeps whatever it held.
    if (const GridColumn* column = m_model.column(index.column()))
        setEditorValue(editor, *column, m_model.cellText(index.column(), m_model.rowOfIndex(index)));
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const GridColumn* column = m_model.column(index.column());
    if (!column)
        return;
    // Both the editor's text and its date value are passed, and applyEdit chooses which one to
    // store. The model argument is not used: writes always go to m_model.
    m_model.applyEdit(index.column(), m_model.rowOfIndex(index), editorText(editor, *column),
                      editorDateTime(editor, *column));
}

} // namespace grid
