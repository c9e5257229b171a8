#include "platform/vcl/ListBox.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"

#include <QListWidget>

namespace vcl {

const ClassInfo& TListBox::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TListBox>("TListBox", &customClassInfo(u"TCustomListBox"))
            .property("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex)
            .strings("Items", &TListBox::Items)
            .property("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect)
            .property("Sorted", &TListBox::Sorted, &TListBox::SetSorted)
            .readOnly("SelCount", &TListBox::SelCount)
            .readOnly("Count", &TListBox::Count)
            .method("Clear", "procedure Clear", [](TListBox& l, QVariantList&) { l.Clear(); return QVariant(); })
            .creatable()
            .build();
    return info;
}

TListBox::TListBox(TComponent* owner) : TWinControl(owner, new QListWidget)
{
    makeInputControl();
    m_items = std::make_unique<ListBoxStrings>(List());
    SetColor(clWindow);
    // A click or a key that moves the selection is the list's click; the
    // program setting ItemIndex is not.
    QObject::connect(List(), &QListWidget::currentRowChanged, this, [this] {
        if (!m_settingIndex)
            Click();
    });
    SetBounds(0, 0, 121, 97);
}

TListBox::~TListBox() = default;

QListWidget* TListBox::List() const
{
    return static_cast<QListWidget*>(Widget());
}

int TListBox::ItemIndex() const
{
    return List() ? List()->currentRow() : -1;
}

void TListBox::SetItemIndex(int index)
{
    if (!List())
        return;
    m_settingIndex = true;
    List()->setCurrentRow(index >= 0 && index < Count() ? index : -1);
    m_settingIndex = false;
}

void TListBox::SetMultiSelect(bool v)
{
    m_multiSelect = v;
    if (List())
        List()->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const
{
    return List() && index >= 0 && index < Count() && List()->item(index)->isSelected();
}

void TListBox::SetSelected(int index, bool v)
{
    if (List() && index >= 0 && index < Count())
        List()->item(index)->setSelected(v);
}

int TListBox::SelCount() const
{
    return List() ? int(List()->selectedItems().size()) : 0;
}

void TListBox::SetSorted(bool v)
{
    m_items->Sorted = v;
    if (v && List())
        List()->sortItems();
}

} // namespace vcl
