/*
 * Draws a strip with one cell per grid column and keeps what the user enters there as each
 * column's input value, apart from the rows. A click opens an editor for the column's kind over
 * the cell, except that check boxes toggle at once; only one editor is open at a time, held in
 * m_editor with its column in m_editorColumn. Enter, Tab and a focus loss within the window write
 * the editor's text back to its column, Escape discards it, and Enter also emits accepted.
 */
#include "platform/grid/InputLine.h"

#include "platform/grid/CellEditors.h"
#include "platform/grid/GridModel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace grid {

InputLine::InputLine(GridModel& model, QHeaderView& header, QWidget* parent) : ColumnStrip(model, header, parent)
{
    setFocusPolicy(Qt::ClickFocus);
    connect(&model, &GridModel::inputValuesChanged, this, qOverload<>(&QWidget::update));
    // An open editor belongs to a column position; drop it when columns change.
    auto dropEditor = [this] {
        // Nothing is written back to any column.
        delete m_editor;
        m_editorColumn = -1;
    };
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, dropEditor);
    connect(&model, &QAbstractItemModel::columnsAboutToBeRemoved, this, dropEditor);
}

QString InputLine::shownValue(int col) const
{
    const GridColumn& column = *m_model.column(col);
    const QString value = column.inputValue();
    if (column.kind() == ColumnKind::List) {
        bool ok = false;
        const int item = value.toInt(&ok);
        // A list column stores an item number: with three items "2" shows the third item's text,
        // while "5" or a non-number shows nothing.
        return ok && item >= 0 && item < column.items().size() ? column.items()[item].text : QString();
    }
    return value;
}

void InputLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    for (int col = 0; col < m_model.columnTotal(); ++col) {
        const QRect cell = cellRect(col);
        if (cell.isEmpty())
            continue;
        const GridColumn& column = *m_model.column(col);
        // A column that takes no input shows its input caption in the placeholder colour instead
        // of a value.
        const bool takesInput = column.hasOption(coCanInput) && column.kindIsEditable();
        if (takesInput && column.kind() == ColumnKind::CheckBox) {
            QStyleOptionButton box;
            box.initFrom(this);
            box.rect = QRect(0, 0, 14, 14);
            // A 14-pixel box, 4 pixels in from the cell's left edge and centred on its height;
            // only the value "1" draws it checked.
            box.rect.moveCenter(QPoint(cell.left() + 4 + box.rect.width() / 2, cell.center().y()));
            box.state |= column.inputValue() == u"1" ? QStyle::State_On : QStyle::State_Off;
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
        } else {
            painter.setPen(palette().color(takesInput ? QPalette::Text : QPalette::PlaceholderText));
            painter.drawText(cell.adjusted(3, 0, -3, 0),
                             int((column.alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                             takesInput ? shownValue(col) : column.inputCaption());
        }
        painter.setPen(palette().color(QPalette::Midlight));
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

bool InputLine::editColumn(int col)
{
    // Any open editor is committed and closed first, even when this column then refuses.
    commitEditor();
    GridColumn* column = m_model.column(col);
    if (!column || m_model.isReadOnly() || !column->hasOption(coCanInput) || cellRect(col).isEmpty())
        return false;
    QWidget* editor = createCellEditor(*column, this);
    if (!editor)
        return false;
    setEditorValue(editor, *column, column->inputValue());
    editor->setGeometry(cellRect(col));
    // The filter routes the editor's Enter, Tab, Escape and focus loss to eventFilter.
    editor->installEventFilter(this);
    editor->show();
    editor->setFocus();
    m_editor = editor;
    m_editorColumn = col;
    emit cellSelected(col);
    return true;
}

void InputLine::commitEditor()
{
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    // m_editor is cleared before hiding, so a focus-out that hiding sends no longer matches in
    // eventFilter and cannot commit twice; deleteLater lets this run from inside the editor's own
    // key event.
    m_editor = nullptr;
    if (GridColumn* column = m_model.column(m_editorColumn))
        column->setInputValue(editorText(editor, *column));
    m_editorColumn = -1;
    editor->hide();
    editor->deleteLater();
}

void InputLine::editNextColumn(int step)
{
    // Read before commitEditor resets it. Example: editing column 1, Tab skips a column 2 that
    // refuses input and opens column 3; past the last column the focus returns to the strip.
    const int from = m_editorColumn;
    commitEditor();
    for (int col = from + step; col >= 0 && col < m_model.columnTotal(); col += step)
        if (editColumn(col))
            return;
    setFocus();
}

bool InputLine::hasEditorFocus() const
{
    return hasFocus() || (m_editor && m_editor->hasFocus());
}

void InputLine::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const int col = columnAt(event->position().toPoint().x());
    GridColumn* column = m_model.column(col);
    // A check box takes its input by a click, without an editor.
    if (column && column->kind() == ColumnKind::CheckBox && column->hasOption(coCanInput)) {
        // While read-only the click only focuses the strip.
        if (m_model.isReadOnly())
            return;
        commitEditor();
        // Any value other than "1" counts as unchecked and becomes "1".
        column->setInputValue(column->inputValue() == u"1" ? QStringLiteral("0") : QStringLiteral("1"));
        emit cellSelected(col);
        return;
    }
    // A position with no column opens no editor.
    editColumn(col);
}

void InputLine::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        commitEditor();
        emit accepted();
        return;
    }
    ColumnStrip::keyPressEvent(event);
}

bool InputLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                commitEditor();
                setFocus();
                emit accepted();
                return true;
            }
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                editNextColumn(key->key() == Qt::Key_Tab ? 1 : -1);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // Drops the editor without writing its text to the column.
                delete m_editor;
                m_editorColumn = -1;
                setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !m_editor->isAncestorOf(QWidget::focusWidget())) {
            // A combo box or date editor moves the focus into its popup; that is still editing.
            QWidget* popupOwner = QWidget::focusWidget();
            // Focus moving into another window, such as a popup, keeps editing; focus on another
            // widget of this window, or on none, commits.
            if (!popupOwner || popupOwner->window() == window())
                commitEditor();
        }
    }
    return ColumnStrip::eventFilter(watched, event);
}

} // namespace grid
