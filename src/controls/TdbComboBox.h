#pragma once
// The lookup list: items are records of another table, each shown by one
// field and carrying its record id; the chosen id is the control's value.
#include "controls/DbMembers.h"
#include "platform/vcl/ComboBox.h"

#include <QList>

namespace zentra::controls {

class TdbComboBox : public vcl::TComboBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbComboBox(vcl::TComponent* owner);

    ZENTRA_TEXT_MEMBER(dbForeignKey)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_VALUE_MEMBER(int, dbDefaultID, 0)
    ZENTRA_TEXT_MEMBER(dbParentCombo)
    ZENTRA_TEXT_MEMBER(dbFilter)
    ZENTRA_TEXT_MEMBER(dbIncremSearch)
    ZENTRA_VALUE_MEMBER(bool, dbSort, false)
    ZENTRA_VALUE_MEMBER(bool, MultiSelect, false)
    ZENTRA_VALUE_MEMBER(bool, FirstEmptyItem, true)
    ZENTRA_VALUE_MEMBER(bool, Searchable, false)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnChange)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnCloseUp)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnDropDown)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)
    ZENTRA_TEXT_MEMBER(dbOnMouseEnter)
    ZENTRA_TEXT_MEMBER(dbOnMouseLeave)
public:
    // The column part of dbForeignKey ("table.column").
    QString dbForeignKeyShort() const;
    // Adds an item with the record id it stands for (-1: the empty item).
    void AddItem(const QString& text, int id);
    void ClearItems();
    int ItemIdAt(int index) const;
    // The id of the chosen item, -1 when nothing is chosen.
    int dbItemID() const;
    void SetdbItemID(int id);
    // "NULL" when nothing is chosen, else the id.
    QString sqlValue() const;
    // The check flag of an item in check-list mode (MultiSelect).
    bool ItemsChecked(int index) const;
    void SetItemsChecked(int index, bool checked);

private:
    QList<int> m_itemIds;
    QList<bool> m_checked;
};

} // namespace zentra::controls
