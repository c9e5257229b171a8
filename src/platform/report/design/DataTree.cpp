/*
 * Fills a drag-only tree with dataset fields, user variables and system variables. Each leaf keeps
 * the memo text it inserts in Qt::UserRole, and both currentText and mimeData read it back.
 * Headings carry no such text, so they neither return text nor start a drag.
 */
#include "platform/report/design/DataTree.h"

#include <QMimeData>

namespace report::design {

DataTree::DataTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QString DataTree::fieldText(const QString& dataSet, const QString& field)
{
    // Dataset "Report" and field "name" give [Report."name"].
    return QStringLiteral("[%1.\"%2\"]").arg(dataSet, field);
}

const QStringList& DataTree::systemVariables()
{
    static const QStringList names = {QStringLiteral("Date"),       QStringLiteral("Time"),        QStringLiteral("Page"),
                                      QStringLiteral("Page#"),      QStringLiteral("TotalPages"),  QStringLiteral("TotalPages#"),
                                      QStringLiteral("Line"),       QStringLiteral("Line#")};
    return names;
}

void DataTree::fill(const QList<QPair<QString, QStringList>>& fields, const QList<Variable>& variables)
{
    clear();
    auto entry = [](QTreeWidgetItem* parent, const QString& caption, const QString& text) {
        auto* item = new QTreeWidgetItem(parent, {caption});
        // The inserted text is stored in UserRole and also serves as the tooltip.
        item->setData(0, Qt::UserRole, text);
        item->setToolTip(0, text);
        return item;
    };
    for (const auto& [dataSet, names] : fields) {
        auto* top = new QTreeWidgetItem(this, {dataSet});
        for (const QString& field : names)
            entry(top, field, fieldText(dataSet, field));
    }
    auto* vars = new QTreeWidgetItem(this, {tr("Variables")});
    // A category entry opens a new heading under Variables, which collects the variables after it.
    // Variables listed before any category sit directly under Variables.
    QTreeWidgetItem* category = vars;
    for (const Variable& v : variables) {
        if (v.isCategory())
            category = new QTreeWidgetItem(vars, {v.name.trimmed()});
        else
            entry(category, v.name, QStringLiteral("[%1]").arg(v.name));
    }
    auto* system = new QTreeWidgetItem(this, {tr("System variables")});
    for (const QString& name : systemVariables())
        entry(system, name, QStringLiteral("[%1]").arg(name));
    expandAll();
}

QString DataTree::currentText() const
{
    return currentItem() ? currentItem()->data(0, Qt::UserRole).toString() : QString();
}

QMimeData* DataTree::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    // Only the first dragged item counts. Returning null for a heading or an empty list means no
    // drag starts.
    const QString text = items.isEmpty() ? QString() : items.first()->data(0, Qt::UserRole).toString();
    if (text.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

} // namespace report::design
