#pragma once
// Check boxes and radio buttons. Their OnClick runs whenever the state
// changes, by a click, a key or the program, as the toolkit's do.
#include "platform/vcl/WinControl.h"

class QCheckBox;
class QRadioButton;

namespace vcl {

class TCheckBox : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TCheckBox(TComponent* owner);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Checked() const { return State() == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const;
    // The grey state may be set by the program even without AllowGrayed.
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const { return m_allowGrayed; }
    void SetAllowGrayed(bool v);
    // Side of the caption: taRightJustify (the default) puts it right of the box.
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v) { m_wordWrap = v; }

    QCheckBox* CheckBox() const;

protected:
    TCheckBox(TComponent* owner, QCheckBox* widget);
    bool clicksFromMouse() const override { return false; }

private:
    bool m_allowGrayed = false;
    TAlignment m_alignment = taRightJustify;
    bool m_wordWrap = false;
};

class TRadioButton : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TRadioButton(TComponent* owner);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Checked() const;
    void SetChecked(bool v);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);

    QRadioButton* RadioButton() const;

protected:
    bool clicksFromMouse() const override { return false; }

private:
    TAlignment m_alignment = taRightJustify;
};

} // namespace vcl
