#pragma once
// TCheckListBox: a list box with a check box before each item. Checked[i]
// and State[i] read and set an item's box; OnClickCheck runs when the user
// changes one (not when the program does).
#include "platform/vcl/ListBox.h"

class QListWidgetItem;

namespace vcl {

class TCheckListBox : public TListBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TCheckListBox(TComponent* owner);

    // The index must name an item: std::out_of_range otherwise.
    bool Checked(int index) const { return State(index) == cbChecked; }
    void SetChecked(int index, bool v) { SetState(index, v ? cbChecked : cbUnchecked); }
    TCheckBoxState State(int index) const;
    void SetState(int index, TCheckBoxState state);
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool v);
    bool AllowGrayed() const { return m_allowGrayed; }
    void SetAllowGrayed(bool v);
    void CheckAll(TCheckBoxState state);

    TNotifyEvent OnClickCheck;

private:
    QListWidgetItem* item(int index) const;
    void makeCheckable(int first, int last);

    bool m_allowGrayed = false;
    bool m_settingState = false;
};

} // namespace vcl
