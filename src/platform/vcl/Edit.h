#pragma once
// Single-line editors: TEdit and TMaskEdit (an edit with an input mask).
// OnChange follows every change of the text, by the user or the program.
#include "platform/vcl/WinControl.h"

class QLineEdit;

namespace vcl {

class TEdit : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TEdit(TComponent* owner);

    QString Text() const;
    void SetText(const QString& text);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    QString PasswordChar() const { return m_passwordChar.isNull() ? QString() : QString(m_passwordChar); }
    void SetPasswordChar(const QString& c);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase c);
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool v) { m_autoSelect = v; }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    QString TextHint() const;
    void SetTextHint(const QString& hint);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);
    bool NumbersOnly() const { return m_numbersOnly; }
    void SetNumbersOnly(bool v);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    bool Modified() const;
    void SetModified(bool v);

    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    QString SelText() const;
    void SetSelText(const QString& text);
    int GetTextLen() const { return int(Text().size()); }
    void Clear() { SetText(QString()); }
    void SelectAll();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    QLineEdit* LineEdit() const;

    TNotifyEvent OnChange;

protected:
    TEdit(TComponent* owner, QLineEdit* widget);
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    bool filterEvent(QObject* watched, QEvent* event) override;
    void applyFont() override;
    QString applyCase(const QString& text) const;
    // Runs OnChange; the text changed.
    virtual void Change();

private:
    void adjustHeight();
    void applyMaxLength(qsizetype textLength);

    int m_maxLength = 0;
    QChar m_passwordChar;
    TEditCharCase m_charCase = ecNormal;
    bool m_autoSelect = true;
    bool m_autoSize = true;
    TAlignment m_alignment = taLeftJustify;
    bool m_numbersOnly = false;
    TFormBorderStyle m_borderStyle = bsSingle;
};

// An edit whose text follows a mask "mask;save literals;blank" of the
// project files: 0 digit, 9 optional digit, # digit or sign, L letter,
// l optional letter, A letter or digit, a optional, C any character,
// c optional, > upper case, < lower case, <> no case change, \ literal.
class TMaskEdit : public TEdit {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TMaskEdit(TComponent* owner);

    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString& mask);
    // The text with the mask's blanks, as the user sees it.
    QString EditText() const;

    // The Qt input mask for a mask text; empty for an empty mask.
    static QString toInputMask(const QString& editMask);

protected:
    TMaskEdit(TComponent* owner, QLineEdit* widget);

private:
    QString m_editMask;
};

} // namespace vcl
