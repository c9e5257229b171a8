#pragma once
// TSpeedButton: a flat tool button that never takes the focus. Buttons of the
// same parent that share a GroupIndex above 0 work as a group: pressing one
// holds it down and lets the others up; with AllowAllUp a second press lets
// it up again.
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Control.h"

class QToolButton;

namespace vcl {

class TPicture;

class TSpeedButton : public TGraphicControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TSpeedButton(TComponent* owner);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool Down() const { return m_down; }
    void SetDown(bool v);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int v);
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool v) { m_allowAllUp = v; }
    bool Flat() const { return m_flat; }
    void SetFlat(bool v);
    TPicture* Glyph() const { return m_glyph; }
    void SetGlyph(TPicture* glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int n);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);

    void Click() override;
    QToolButton* Button() const;

protected:
    bool clicksFromMouse() const override { return false; }

private:
    void applyIcon();
    void applyDown();

    QString m_caption;
    bool m_down = false;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
    bool m_flat = false;
    TPicture* m_glyph;
    int m_numGlyphs = 1;
    TButtonLayout m_layout = blGlyphLeft;
};

} // namespace vcl
