#include "platform/vcl/LabeledEdit.h"

#include "platform/vcl/ClassBuilder.h"

namespace vcl {

const ClassInfo& TLabeledEdit::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TLabeledEdit>("TLabeledEdit", &TEdit::staticClassInfo())
            .object("EditLabel", "TLabel", &TLabeledEdit::EditLabel)
            .enumeration("LabelPosition", "TLabelPosition", &TLabeledEdit::LabelPosition,
                         &TLabeledEdit::SetLabelPosition)
            .property("LabelSpacing", &TLabeledEdit::LabelSpacing, &TLabeledEdit::SetLabelSpacing)
            .creatable()
            .build();
    return info;
}

// The label is no component of the form, so it is no member of it either.
TLabeledEdit::TLabeledEdit(TComponent* owner) : TEdit(owner), m_label(new TLabel(nullptr))
{
    m_label->SetFocusControl(this);
}

TLabeledEdit::~TLabeledEdit()
{
    delete m_label.data();
}

void TLabeledEdit::SetLabelPosition(TLabelPosition position)
{
    m_position = position;
    placeLabel();
}

void TLabeledEdit::SetLabelSpacing(int spacing)
{
    m_spacing = spacing;
    placeLabel();
}

void TLabeledEdit::SetParent(TWinControl* parent)
{
    // The label first: a parent frees its children in order, and the edit frees its label.
    if (m_label)
        m_label->SetParent(parent);
    TEdit::SetParent(parent);
    placeLabel();
}

void TLabeledEdit::SetVisible(bool visible)
{
    TEdit::SetVisible(visible);
    if (m_label)
        m_label->SetVisible(visible);
}

void TLabeledEdit::SetEnabled(bool enabled)
{
    TEdit::SetEnabled(enabled);
    if (m_label)
        m_label->SetEnabled(enabled);
}

void TLabeledEdit::boundsChanged()
{
    TEdit::boundsChanged();
    placeLabel();
}

void TLabeledEdit::placeLabel()
{
    if (!m_label)
        return;
    const QRect edit = BoundsRect();
    const int w = m_label->Width(), h = m_label->Height();
    switch (m_position) {
    case lpAbove: m_label->SetBounds(edit.left(), edit.top() - h - m_spacing, w, h); break;
    case lpBelow: m_label->SetBounds(edit.left(), edit.top() + edit.height() + m_spacing, w, h); break;
    case lpLeft: m_label->SetBounds(edit.left() - w - m_spacing, edit.top() + (edit.height() - h) / 2, w, h); break;
    case lpRight:
        m_label->SetBounds(edit.left() + edit.width() + m_spacing, edit.top() + (edit.height() - h) / 2, w, h);
        break;
    }
}

} // namespace vcl
