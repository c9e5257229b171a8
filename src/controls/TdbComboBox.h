#pragma once
// The lookup list: items are records of another table, each shown by one
// field or a template of fields and carrying its record id; the chosen id is
// the control's value. It can be a check list (a search criterion), be
// searchable (typing filters the items) and be the child of another lookup
// list on its form, whose chosen record it then lists the children of.
#include "controls/CheckComboBox.h"
#include "controls/DbMembers.h"

#include <memory>

namespace rtl {
class TStrings;
class TStringList;
} // namespace rtl

namespace zentra::controls {

class TdbComboBox : public TCheckComboBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbComboBox(vcl::TComponent* owner);
    ~TdbComboBox() override;

    ZENTRA_TEXT_MEMBER(dbForeignKey)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_VALUE_MEMBER(int, dbDefaultID, 0)
    ZENTRA_TEXT_MEMBER(dbParentCombo)
    ZENTRA_TEXT_MEMBER(dbFilter)
    ZENTRA_TEXT_MEMBER(dbIncremSearch)
    ZENTRA_VALUE_MEMBER(bool, dbSort, false)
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
    // An empty item of id -1 comes first; setting it sets TopEmptyItem too.
    bool FirstEmptyItem() const { return m_firstEmpty; }
    void SetFirstEmptyItem(bool on);

    // The lookup table behind dbForeignKey.
    QString dbGetTableName() const;
    // dbForeignKey without everything up to and including its first ".".
    QString dbForeignKeyShort() const;

    // Every item (text, id as the object) a searchable list filters from.
    rtl::TStrings* StoredItems() const;

    // Reloads the items from the lookup table and selects the default item,
    // then the item chosen before. An SQL error is shown in the standard box.
    void dbUpdate();
    // Replaces the items with the rows of a free query: an empty item first,
    // the "id" column as id and the first other column as text. On an SQL
    // error the items stay as they were.
    void dbSQLExecute(const QString& sqlText);
    void dbAddRecord(int id, const QString& text);
    // Changes or removes the first item carrying the id; StoredItems stays.
    void dbEditRecord(int id, const QString& text);
    void dbDeleteRecord(int id);
    // The id of the item at that position, -1 outside the list.
    int dbIndexToID(int index) const;
    // The id of the selected item, -1 when none.
    int dbItemID() const;
    // Selects the first item with that id; -1 or an unknown id selects none.
    void SetdbItemID(int id);
    // "NULL" when nothing is chosen, else the id.
    QString sqlValue() const;
    // The ids of the checked items in item order, the empty first item left out.
    QList<int> CheckedIds() const;

    // Removes every item, check flag and stored item.
    void Clear();
    // Runs the change handling as a user's change does.
    void DoOnChange();

    // The lookup lists of this list's form whose dbParentCombo names it.
    QList<TdbComboBox*> ChildCombos() const;
    // Lists the records of this list's table whose column `parentKey` holds
    // `parentId`, as a child list does under its parent. SQL errors pass to
    // the caller as SqlError.
    void FillFromParent(const QString& parentKey, int parentId);
    // Refills each child for this list's choice and empties the chains under
    // them (the first child of each refilled list, down to one without
    // children). SQL errors pass to the caller as SqlError.
    void RefillChildren();

protected:
    void listClosed() override;

private:
    class SearchWatch;
    SearchWatch* m_searchWatch = nullptr;

    void connectSearchEditor();
    // Shows the stored items whose text contains `text` (all for an empty text).
    void filterItems(const QString& text);
    void addStoredItem(int id, const QString& text);

    bool m_firstEmpty = true;
    std::unique_ptr<rtl::TStringList> m_storedItems;
    bool m_filtering = false;
    // Set while the list itself changes StoredItems, which then needs no refilter.
    bool m_syncingStored = false;
};

// Sets a child list to the record `itemId` and every list above it to the
// record that one belongs to, each list refilled for its parent's choice.
// SQL errors pass to the caller as SqlError.
void SetLinkedComboBoxValue(TdbComboBox* child, int itemId);

} // namespace zentra::controls
