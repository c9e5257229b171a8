#pragma once
// TMemo: multi-line plain text. Lines is a TStrings over the editor's own
// lines; OnChange follows every change of the text.
#include "platform/vcl/ControlStrings.h"
#include "platform/vcl/TextEditor.h"
#include "platform/vcl/WinControl.h"

#include <memory>

namespace vcl {

// The text has a word too long to wrap at word boundaries in reasonable time
// (over a thousand characters without a blank): a memo wraps it anywhere.
bool hasOverlongWord(const QString& text);

class TMemo : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;

    rtl::TStrings* Lines() const { return m_lines.get(); }
    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int v);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle s);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v);
    bool WantReturns() const { return m_wantReturns; }
    void SetWantReturns(bool v) { m_wantReturns = v; }
    bool WantTabs() const { return m_wantTabs; }
    void SetWantTabs(bool v);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase c);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool v) { m_hideSelection = v; }
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);

    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    QString SelText() const;
    void SetSelText(const QString& text);
    // Caret line and column, counted from 0.
    int CaretPosX() const;
    int CaretPosY() const;
    int GetTextLen() const { return int(Text().size()); }
    void Clear();
    void SelectAll();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // Null once the widget is gone.
    TextEditor* Editor() const;

    TNotifyEvent OnChange;

protected:
    // A memo over another kind of editor (a rich edit's).
    TMemo(TComponent* owner, std::unique_ptr<TextEditor> editor);
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    bool wantsKey(int virtualKey) const override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    void textChanged();
    bool applyTextRules();
    void fitWrapMode(const QString& text);

    std::unique_ptr<TextEditor> m_editor;
    std::unique_ptr<MemoStrings> m_lines;
    int m_maxLength = 0;
    TScrollStyle m_scrollBars = ssNone;
    bool m_wordWrap = true;
    bool m_wantReturns = true;
    bool m_wantTabs = false;
    TAlignment m_alignment = taLeftJustify;
    TEditCharCase m_charCase = ecNormal;
    bool m_hideSelection = true;
    TFormBorderStyle m_borderStyle = bsSingle;
    bool m_adjusting = false;
};

} // namespace vcl
