#pragma once
// Driving a grid as a user does: typing into its input line and its cells.
#include "gridquery/GridTestSupport.h"
#include "platform/grid/InputLine.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace gridtest {

inline grid::InputLine& inputLine(grid::DataGrid& view)
{
    return *view.view().header()->findChild<grid::InputLine*>();
}

// The open editor of the input line or of a cell.
inline QWidget* openEditor(QWidget* parent)
{
    for (QWidget* editor : parent->findChildren<QWidget*>())
        if (editor->isVisible() && (qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor)
                                    || qobject_cast<QDateTimeEdit*>(editor)))
            return editor;
    return nullptr;
}

// Gives an open editor a value: text typed, a list item chosen, a date set.
inline void enter(QWidget* editor, const QVariant& value)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(value.toInt());
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(editor)) {
        date->setDateTime(value.toDateTime());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->clear();
        QTest::keyClicks(line, value.toString());
    }
}

// Clicks the input line's cell of a column and enters a value there.
inline void typeIntoInput(grid::DataGrid& view, int col, const QVariant& value)
{
    grid::InputLine& input = inputLine(view);
    const int x = view.columnLeft(col) - input.mapTo(&view, QPoint(0, 0)).x() + view.column(col)->width() / 2;
    QTest::mouseClick(&input, Qt::LeftButton, {}, QPoint(x, input.height() / 2));
    QWidget* editor = openEditor(&input);
    ASSERT_NE(editor, nullptr) << "no editor in input column " << col;
    enter(editor, value);
}

inline void pressEnterOnInput(grid::DataGrid& view)
{
    grid::InputLine& input = inputLine(view);
    QWidget* editor = openEditor(&input);
    QTest::keyClick(editor ? editor : static_cast<QWidget*>(&input), Qt::Key_Return);
}

// Opens the in-place editor of a cell as typing does, enters the value and presses Enter.
inline void editCell(grid::DataGrid& view, int col, int row, const QVariant& value)
{
    view.selectCell(col, row);
    QTreeView& tree = view.view();
    QTest::keyClick(&tree, Qt::Key_F2);
    QWidget* editor = openEditor(tree.viewport());
    ASSERT_NE(editor, nullptr) << "no editor on cell " << col << "," << row;
    enter(editor, value);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace gridtest
