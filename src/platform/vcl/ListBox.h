#pragma once
// TListBox: a list of text items, one or several selected.
#include "platform/vcl/ControlStrings.h"
#include "platform/vcl/WinControl.h"

#include <memory>

class QListWidget;

namespace vcl {

class TListBox : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    rtl::TStrings* Items() const { return m_items.get(); }
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool v);
    bool Selected(int index) const;
    void SetSelected(int index, bool v);
    int SelCount() const;
    bool Sorted() const { return m_items->Sorted; }
    void SetSorted(bool v);
    int Count() const { return m_items->Count(); }
    void Clear() { m_items->Clear(); }

    QListWidget* List() const;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    bool clicksFromMouse() const override { return false; }

private:
    std::unique_ptr<ListBoxStrings> m_items;
    bool m_multiSelect = false;
    bool m_settingIndex = false;
};

} // namespace vcl
