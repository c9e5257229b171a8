#pragma once
// TLabeledEdit: an edit with its own caption label (EditLabel) that stays
// beside it: above, below, left or right at LabelSpacing pixels, on the same
// parent, shown and hidden with it.
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"

#include <QPointer>

namespace vcl {

enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

class TLabeledEdit : public TEdit {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TLabeledEdit(TComponent* owner);
    ~TLabeledEdit() override;

    TLabel* EditLabel() const { return m_label.data(); }
    TLabelPosition LabelPosition() const { return m_position; }
    void SetLabelPosition(TLabelPosition position);
    int LabelSpacing() const { return m_spacing; }
    void SetLabelSpacing(int spacing);

    void SetParent(TWinControl* parent) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;

protected:
    void boundsChanged() override;

private:
    void placeLabel();

    // Owned by no component: it goes with the edit, or before it with their
    // parent (it stands before the edit among the parent's children).
    QPointer<TLabel> m_label;
    TLabelPosition m_position = lpAbove;
    int m_spacing = 3;
};

} // namespace vcl
