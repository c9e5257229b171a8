#pragma once
// Editing a text object's text with its [expressions]: the text, and a list
// of what an expression can use (the functions by category, the dataset
// fields, the variables); a double click puts the entry in at the cursor,
// inside brackets when the cursor is not already within an expression.
#include "platform/report/ReportPreparer.h"

#include <QDialog>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace report::design {

class ExpressionEditor : public QDialog {
    Q_OBJECT
public:
    ExpressionEditor(const QString& text, const QList<ReportFunction>& functions,
                     const QList<QPair<QString, QStringList>>& fields, const QList<Variable>& variables,
                     QWidget* parent = nullptr);

    QString text() const;
    // Puts an entry's code in at the cursor (what a double click does).
    void insert(const QString& code);
    QTreeWidget* entries() const { return entries_; }

private:
    QPlainTextEdit* edit_;
    QTreeWidget* entries_;
};

// The functions every report expression has: the aggregates and the script's standard functions.
QList<ReportFunction> standardReportFunctions();

} // namespace report::design
