#pragma once
// What the context menus of the query grid and of the tree share: items that
// are shown only while they can be used, and the question asked before the
// selected record is deleted.
#include <QString>

class QWidget;

namespace vcl {
class TMenuItem;
}

namespace zentra::controls {

// Shows or hides the item; a hidden item cannot be chosen by its shortcut either.
void showMenuItem(vcl::TMenuItem* item, bool shown);
// Whether record `id` is to be deleted. With no record selected (-1) the
// user is told `noRecord` under `noRecordTitle` and the answer is no;
// otherwise the user is asked to confirm.
bool confirmRecordDelete(QWidget* owner, int id, const QString& noRecord, const QString& noRecordTitle);

} // namespace zentra::controls
