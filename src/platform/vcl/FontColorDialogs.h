#pragma once
// Font and colour dialogs. Execute shows the dialog with the current Font or
// Color and takes the user's choice; it returns false when the user cancels.
// Without a screen (headless runs) it shows nothing, writes a line to
// standard error and returns false, as a user's cancel would.
#include "platform/vcl/Component.h"

#include <memory>

namespace vcl {

class TFont;

class TFontDialog : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TFontDialog(TComponent* owner = nullptr);
    ~TFontDialog() override;

    TFont* Font() const { return m_font.get(); }
    // Copies the font's settings; the dialog keeps its own font.
    void SetFont(TFont* font);
    bool Execute();

private:
    std::unique_ptr<TFont> m_font;
};

class TColorDialog : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TColorDialog(TComponent* owner = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    bool Execute();

private:
    TColor m_color = clBlack;
};

} // namespace vcl
