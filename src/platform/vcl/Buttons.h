#pragma once
// Push buttons. TButton may carry a picture from an image list; TBitBtn a
// glyph of its own and a kind that gives it a caption and a modal result.
// A click sets the parent form's ModalResult to the button's, then runs
// OnClick; the form's Return and Escape keys press the Default and Cancel
// buttons.
#include "platform/vcl/WinControl.h"

class QImage;
class QPushButton;

namespace vcl {

class TImageList;
class TPicture;

class TButton : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TButton(TComponent* owner);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Default() const { return m_default; }
    void SetDefault(bool v);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool v) { m_cancel = v; }
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult v) { m_modalResult = v; }
    TButtonStyle Style() const { return m_style; }
    void SetStyle(TButtonStyle style) { m_style = style; }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v) { m_wordWrap = v; }
    QString CommandLinkHint() const { return m_commandLinkHint; }
    void SetCommandLinkHint(const QString& hint) { m_commandLinkHint = hint; }
    TImageList* Images() const;
    void SetImages(TImageList* images);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    TImageAlignment ImageAlignment() const { return m_imageAlignment; }
    void SetImageAlignment(TImageAlignment alignment);

    void Click() override;
    QPushButton* Button() const;

protected:
    TButton(TComponent* owner, QPushButton* widget);
    bool clicksFromMouse() const override { return false; }
    bool wantsKey(int virtualKey) const override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    virtual void applyIcon();

private:
    bool m_default = false;
    bool m_cancel = false;
    TModalResult m_modalResult = mrNone;
    TButtonStyle m_style = bsPushButton;
    bool m_wordWrap = false;
    QString m_commandLinkHint;
    QPointer<TImageList> m_images;
    int m_imageIndex = -1;
    TImageAlignment m_imageAlignment = iaLeft;
};

// The first of the pictures that lie side by side in a button's glyph (normal, disabled, ...).
QImage firstGlyph(const TPicture& glyph, int numGlyphs);

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TBitBtn(TComponent* owner);

    TPicture* Glyph() const { return m_glyph; }
    void SetGlyph(TPicture* glyph);
    // Pictures side by side in the glyph (normal, disabled, ...); the first is shown.
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int n);
    TBitBtnKind Kind() const { return m_kind; }
    void SetKind(TBitBtnKind kind);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);

protected:
    void applyIcon() override;

private:
    TPicture* m_glyph;
    int m_numGlyphs = 1;
    TBitBtnKind m_kind = bkCustom;
    TButtonLayout m_layout = blGlyphLeft;
};

} // namespace vcl
