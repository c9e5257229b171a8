#pragma once
// TComboBox: a drop-down list, editable or not by its Style. OnChange runs
// when the user picks an item or types (not when the program sets
// ItemIndex); OnDropDown and OnCloseUp when the list opens and closes.
#include "platform/vcl/ControlStrings.h"
#include "platform/vcl/WinControl.h"

#include <QComboBox>
#include <functional>
#include <memory>

namespace vcl {

// The Qt combo box with hooks on its list opening and closing.
class ComboBoxWidget : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
    std::function<void()> onDropDown;
    std::function<void()> onCloseUp;
};

class TComboBox : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    rtl::TStrings* Items() const { return m_items.get(); }
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Text() const;
    // Editable styles take the text; a drop-down list selects the item with that text.
    void SetText(const QString& text);
    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);
    int DropDownCount() const;
    void SetDropDownCount(int n);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int n);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase c) { m_charCase = c; }
    bool Sorted() const { return m_items->Sorted; }
    void SetSorted(bool v);
    bool AutoComplete() const { return m_autoComplete; }
    void SetAutoComplete(bool v);
    int AutoCompleteDelay() const { return m_autoCompleteDelay; }
    void SetAutoCompleteDelay(int v) { m_autoCompleteDelay = v; }
    bool AutoDropDown() const { return m_autoDropDown; }
    void SetAutoDropDown(bool v) { m_autoDropDown = v; }
    bool AutoCloseUp() const { return m_autoCloseUp; }
    void SetAutoCloseUp(bool v) { m_autoCloseUp = v; }
    QString TextHint() const;
    void SetTextHint(const QString& hint);
    bool DroppedDown() const { return m_droppedDown; }
    void SetDroppedDown(bool v);
    int GetCount() const { return m_items->Count(); }
    void Clear();
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    void SelectAll();

    ComboBoxWidget* Combo() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    virtual void Change();

private:
    void connectEditor();
    void applyMaxLength(qsizetype textLength);

    std::unique_ptr<ComboStrings> m_items;
    TComboBoxStyle m_style = csDropDown;
    int m_maxLength = 0;
    TEditCharCase m_charCase = ecNormal;
    bool m_autoComplete = true;
    int m_autoCompleteDelay = 500;
    bool m_autoDropDown = false;
    bool m_autoCloseUp = false;
    bool m_droppedDown = false;
};

} // namespace vcl
