#include "platform/grid/GridDelegate.h"

#include "platform/grid/CellEditors.h"
#include "platform/grid/GridModel.h"

#include <QPainter>

namespace grid {

GridDelegate::GridDelegate(GridModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (const QVariant own = index.data(Qt::SizeHintRole); own.isValid())
        size.setHeight(own.toSize().height());
    else if (m_rowHeight > 0)
        size.setHeight(m_rowHeight);
    return size;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* column = m_model.column(index.column());
    QStyledItemDelegate::paint(painter, option, index);

    if (column && column->kind() == ColumnKind::Picture) {
        const QImage* picture = m_model.cellPicture(index.column(), m_model.rowOfIndex(index));
        if (picture && !picture->isNull()) {
            const QRect area = option.rect.adjusted(1, 1, -1, -1);
            const QSize size = picture->size().scaled(area.size(), Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), size);
            target.moveCenter(area.center());
            painter->drawImage(target, *picture);
        }
    }
    if (m_gridLines) {
        painter->save();
        painter->setPen(m_look.gridLines.isValid() ? m_look.gridLines : option.palette.color(QPalette::Midlight));
        if (m_look.lines != GridLines::Horizontal)
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        if (m_look.lines != GridLines::Vertical)
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected))
        return;
    if (m_look.hideSelection && !(option->state & QStyle::State_HasFocus) && !(option->state & QStyle::State_Active)) {
        option->state &= ~QStyle::State_Selected;
        return;
    }
    if (m_look.boldSelection)
        option->font.setBold(true);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridColumn* column = m_model.column(index.column());
    QWidget* editor = column ? createCellEditor(*column, parent) : nullptr;
    if (editor)
        emit editorCreated(editor);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (const GridColumn* column = m_model.column(index.column()))
        setEditorValue(editor, *column, m_model.cellText(index.column(), m_model.rowOfIndex(index)));
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const GridColumn* column = m_model.column(index.column());
    if (!column)
        return;
    m_model.applyEdit(index.column(), m_model.rowOfIndex(index), editorText(editor, *column),
                      editorDateTime(editor, *column));
}

} // namespace grid
