#include "controls/TdbComboBox.h"

#include "platform/vcl/ClassBuilder.h"

namespace zentra::controls {

TdbComboBox::TdbComboBox(vcl::TComponent* owner) : vcl::TComboBox(owner)
{
    SetStyle(vcl::csDropDownList);
    SetText(QString());
}

QString TdbComboBox::dbForeignKeyShort() const
{
    return dbForeignKey().section(QLatin1Char('.'), 1);
}

void TdbComboBox::AddItem(const QString& text, int id)
{
    Items()->Add(text.toStdU16String());
    m_itemIds.append(id);
}

void TdbComboBox::ClearItems()
{
    Items()->Clear();
    m_itemIds.clear();
    m_checked.clear();
}

int TdbComboBox::ItemIdAt(int index) const
{
    return index >= 0 && index < m_itemIds.size() ? m_itemIds[index] : -1;
}

int TdbComboBox::dbItemID() const
{
    return ItemIdAt(ItemIndex());
}

void TdbComboBox::SetdbItemID(int id)
{
    SetItemIndex(int(m_itemIds.indexOf(id)));
}

QString TdbComboBox::sqlValue() const
{
    const int id = dbItemID();
    return id == -1 ? QStringLiteral("NULL") : QString::number(id);
}

bool TdbComboBox::ItemsChecked(int index) const
{
    return index >= 0 && index < m_checked.size() && m_checked[index];
}

void TdbComboBox::SetItemsChecked(int index, bool checked)
{
    if (index < 0 || index >= GetCount())
        return;
    if (m_checked.size() <= index)
        m_checked.resize(index + 1, false);
    m_checked[index] = checked;
}

const vcl::ClassInfo& TdbComboBox::staticClassInfo()
{
    using T = TdbComboBox;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbComboBox", &vcl::TComboBox::staticClassInfo())
        ZENTRA_PROPERTY(T, dbForeignKey)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, dbDefaultID)
        ZENTRA_PROPERTY(T, dbParentCombo)
        ZENTRA_PROPERTY(T, dbFilter)
        ZENTRA_PROPERTY(T, dbIncremSearch)
        ZENTRA_PROPERTY(T, dbSort)
        ZENTRA_PROPERTY(T, MultiSelect)
        ZENTRA_PROPERTY(T, FirstEmptyItem)
        ZENTRA_PROPERTY(T, Searchable)
        ZENTRA_PROPERTY(T, dbItemID)
        .readOnly("sqlValue", &T::sqlValue)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnChange)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnCloseUp)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnDropDown)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_PROPERTY(T, dbOnMouseEnter)
        ZENTRA_PROPERTY(T, dbOnMouseLeave)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
