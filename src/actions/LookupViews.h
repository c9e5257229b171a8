#pragma once
// What actions need of lookup combo boxes and trees: the table they show.
#include <QString>

namespace zentra::controls {
class TdbComboBox;
class TdbTreeView;
} // namespace zentra::controls

namespace zentra::actions {

QString comboTable(const controls::TdbComboBox* combo);
QString treeTable(const controls::TdbTreeView* tree);

} // namespace zentra::actions
