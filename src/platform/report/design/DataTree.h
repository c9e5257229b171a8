#pragma once
// What a report can print, as a tree: the fields of its datasets, its
// variables and the system variables. An entry dragged onto a band becomes
// a text object showing it.
#include "platform/report/ReportModel.h"

#include <QTreeWidget>

namespace report::design {

class DataTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit DataTree(QWidget* parent = nullptr);

    // `fields`: the fields of each dataset by its user name ("Report").
    void fill(const QList<QPair<QString, QStringList>>& fields, const QList<Variable>& variables);
    // The memo text of the current entry ("[Report."name"]", "[Page#]"); empty for a heading.
    QString currentText() const;

    static QString fieldText(const QString& dataSet, const QString& field);
    static const QStringList& systemVariables();

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

} // namespace report::design
