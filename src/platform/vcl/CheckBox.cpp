#include "platform/vcl/CheckBox.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"

#include <QCheckBox>
#include <QRadioButton>

namespace vcl {

const ClassInfo& TCheckBox::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TCheckBox>("TCheckBox", &customClassInfo(u"TCustomCheckBox"))
            .enumeration("Alignment", "TLeftRight", &TCheckBox::Alignment, &TCheckBox::SetAlignment)
            .property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
            .property("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption)
            .property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
            .enumeration("State", "TCheckBoxState", &TCheckBox::State, &TCheckBox::SetState)
            .property("WordWrap", &TCheckBox::WordWrap, &TCheckBox::SetWordWrap)
            .creatable()
            .build();
    return info;
}

TCheckBox::TCheckBox(TComponent* owner) : TCheckBox(owner, new QCheckBox) {}

TCheckBox::TCheckBox(TComponent* owner, QCheckBox* widget) : TWinControl(owner, widget)
{
    makeInputControl();
    QObject::connect(widget, &QCheckBox::stateChanged, this, [this](int state) {
        // A box that does not allow grey leaves it for good once changed.
        if (!m_allowGrayed && state != Qt::PartiallyChecked)
            CheckBox()->setTristate(false);
        Click();
    });
    SetBounds(0, 0, 97, 17);
}

QCheckBox* TCheckBox::CheckBox() const
{
    return static_cast<QCheckBox*>(Widget());
}

QString TCheckBox::Caption() const
{
    return CheckBox() ? CheckBox()->text() : QString();
}

void TCheckBox::SetCaption(const QString& caption)
{
    if (CheckBox())
        CheckBox()->setText(caption);
}

TCheckBoxState TCheckBox::State() const
{
    if (!CheckBox())
        return cbUnchecked;
    switch (CheckBox()->checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState state)
{
    if (!CheckBox())
        return;
    if (state == cbGrayed)
        CheckBox()->setTristate(true);
    CheckBox()->setCheckState(state == cbChecked   ? Qt::Checked
                              : state == cbGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
}

void TCheckBox::SetAllowGrayed(bool v)
{
    m_allowGrayed = v;
    if (CheckBox())
        CheckBox()->setTristate(v || State() == cbGrayed);
}

void TCheckBox::SetAlignment(TAlignment a)
{
    m_alignment = a == taLeftJustify ? taLeftJustify : taRightJustify;
    if (CheckBox())
        CheckBox()->setLayoutDirection(m_alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

const ClassInfo& TRadioButton::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TRadioButton>("TRadioButton", &customClassInfo(u"TButtonControl"))
            .enumeration("Alignment", "TLeftRight", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
            .property("Caption", &TRadioButton::Caption, &TRadioButton::SetCaption)
            .property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked)
            .creatable()
            .build();
    return info;
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner, new QRadioButton)
{
    makeInputControl();
    QObject::connect(RadioButton(), &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Click();
    });
    SetBounds(0, 0, 113, 17);
}

QRadioButton* TRadioButton::RadioButton() const
{
    return static_cast<QRadioButton*>(Widget());
}

QString TRadioButton::Caption() const
{
    return RadioButton() ? RadioButton()->text() : QString();
}

void TRadioButton::SetCaption(const QString& caption)
{
    if (RadioButton())
        RadioButton()->setText(caption);
}

bool TRadioButton::Checked() const
{
    return RadioButton() && RadioButton()->isChecked();
}

void TRadioButton::SetChecked(bool v)
{
    if (RadioButton())
        RadioButton()->setChecked(v);
}

void TRadioButton::SetAlignment(TAlignment a)
{
    m_alignment = a == taLeftJustify ? taLeftJustify : taRightJustify;
    if (RadioButton())
        RadioButton()->setLayoutDirection(m_alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

} // namespace vcl
