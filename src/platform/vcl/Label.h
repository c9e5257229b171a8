#pragma once
// TLabel: static text. "&" marks an accelerator as in captions ("&&" is a
// literal ampersand). With AutoSize the label takes the size of its text;
// a transparent label shows its parent's background.
#include "platform/vcl/Control.h"

class QLabel;

namespace vcl {

class TWinControl;

class TLabel : public TGraphicControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TLabel(TComponent* owner);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool v);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool v);
    TWinControl* FocusControl() const;
    void SetFocusControl(TWinControl* control);

    QLabel* Label() const;

protected:
    TLabel(TComponent* owner, QLabel* widget);
    bool fillsBackground() const override { return !m_transparent; }
    void applyFont() override;

private:
    void applyText();
    void applyAlignment();
    void adjustSize();

    QString m_caption;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    bool m_transparent = true;
    bool m_showAccelChar = true;
    QPointer<TWinControl> m_focusControl;
};

// Caption text as shown: accelerator marks removed, "&&" as one "&".
QString displayCaption(const QString& caption);

} // namespace vcl
