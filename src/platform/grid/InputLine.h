#pragma once
// The input line under the header: one entry cell per column for typing a
// new row. A click opens the column's editor; Enter hands the line to the
// grid (accepted()); columns that take no input show their input caption.
#include "platform/grid/ColumnStrip.h"

#include <QPointer>

namespace grid {

class InputLine : public ColumnStrip {
    Q_OBJECT
public:
    InputLine(GridModel& model, QHeaderView& header, QWidget* parent);

    // Opens the editor of a column that takes input; false when it takes none
    // or needs no editor (a check box).
    bool editColumn(int col);
    // Stores the open editor's text as the column's input value and closes it.
    void commitEditor();
    // Tab and Shift+Tab: the editor of the next or previous column taking input.
    void editNextColumn(int step);
    bool hasEditorFocus() const;

signals:
    void accepted();
    void cellSelected(int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString shownValue(int col) const;

    QPointer<QWidget> m_editor;
    int m_editorColumn = -1;
};

} // namespace grid
