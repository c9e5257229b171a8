#pragma once
// TRadioGroup: a group box whose Items are radio buttons, laid out in
// Columns; ItemIndex is the checked one (-1 for none). Choosing a button, by
// the user or by setting ItemIndex, runs OnClick.
#include "platform/vcl/Panels.h"
#include "platform/rtl/StringList.h"

#include <memory>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace vcl {

class TRadioGroup : public TGroupBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;

    rtl::TStrings* Items() const { return m_items.get(); }
    int ItemIndex() const { return m_itemIndex; }
    // Clamped to -1 .. Items.Count - 1.
    void SetItemIndex(int index);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);

    QRadioButton* Button(int index) const;

protected:
    void boundsChanged() override;

private:
    void rebuild();
    void arrange();

    std::unique_ptr<rtl::TStringList> m_items;
    QWidget* m_area;
    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_buttons;
    int m_itemIndex = -1;
    int m_columns = 1;
};

} // namespace vcl
