#include "platform/vcl/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace vcl {

namespace {

struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Palette role standing in for each system colour index.
SystemRole systemRole(int index)
{
    using P = QPalette;
    switch (index) {
    case 0: return {P::Active, P::Button};                 // clScrollBar
    case 1: return {P::Active, P::Window};                 // clBackground
    case 2: return {P::Active, P::Highlight};              // clActiveCaption
    case 3: return {P::Inactive, P::Highlight};            // clInactiveCaption
    case 4: return {P::Active, P::Window};                 // clMenu
    case 5: return {P::Active, P::Base};                   // clWindow
    case 6: return {P::Active, P::Shadow};                 // clWindowFrame
    case 7: return {P::Active, P::WindowText};             // clMenuText
    case 8: return {P::Active, P::Text};                   // clWindowText
    case 9: return {P::Active, P::HighlightedText};        // clCaptionText
    case 10: return {P::Active, P::Button};                // clActiveBorder
    case 11: return {P::Inactive, P::Button};              // clInactiveBorder
    case 12: return {P::Active, P::Dark};                  // clAppWorkSpace
    case 13: return {P::Active, P::Highlight};             // clHighlight
    case 14: return {P::Active, P::HighlightedText};       // clHighlightText
    case 15: return {P::Active, P::Window};                // clBtnFace
    case 16: return {P::Active, P::Dark};                  // clBtnShadow
    case 17: return {P::Disabled, P::Text};                // clGrayText
    case 18: return {P::Active, P::ButtonText};            // clBtnText
    case 19: return {P::Inactive, P::HighlightedText};     // clInactiveCaptionText
    case 20: return {P::Active, P::Light};                 // clBtnHighlight
    case 21: return {P::Active, P::Shadow};                // cl3DDkShadow
    case 22: return {P::Active, P::Midlight};              // cl3DLight
    case 23: return {P::Active, P::ToolTipText};           // clInfoText
    case 24: return {P::Active, P::ToolTipBase};           // clInfoBk
    case 26: return {P::Active, P::Link};                  // clHotLight
    case 27: return {P::Active, P::Highlight};             // clGradientActiveCaption
    case 28: return {P::Inactive, P::Highlight};           // clGradientInactiveCaption
    case 29: return {P::Active, P::Highlight};             // clMenuHighlight
    case 30: return {P::Active, P::Window};                // clMenuBar
    default: return {P::Active, P::Window};
    }
}

} // namespace

bool isSystemColor(TColor color)
{
    return (unsigned(color) & 0xFF000000u) == 0xFF000000u;
}

QColor toQColor(TColor color)
{
    if (color == clNone || color == clDefault)
        return {};
    if (isSystemColor(color)) {
        const SystemRole r = systemRole(color & 0xFF);
        return QGuiApplication::palette().color(r.group, r.role);
    }
    const unsigned c = unsigned(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int ColorToRGB(TColor color)
{
    if (!isSystemColor(color))
        return color & 0xFFFFFF;
    return fromQColor(toQColor(color));
}

TColor fromQColor(const QColor& color)
{
    if (!color.isValid())
        return clNone;
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

const std::vector<ColorName>& colorNames()
{
    using G = ColorName;
    static const std::vector<ColorName> names = {
        {"clBlack", clBlack, G::Standard}, {"clMaroon", clMaroon, G::Standard}, {"clGreen", clGreen, G::Standard},
        {"clOlive", clOlive, G::Standard}, {"clNavy", clNavy, G::Standard}, {"clPurple", clPurple, G::Standard},
        {"clTeal", clTeal, G::Standard}, {"clGray", clGray, G::Standard}, {"clSilver", clSilver, G::Standard},
        {"clRed", clRed, G::Standard}, {"clLime", clLime, G::Standard}, {"clYellow", clYellow, G::Standard},
        {"clBlue", clBlue, G::Standard}, {"clFuchsia", clFuchsia, G::Standard}, {"clAqua", clAqua, G::Standard},
        {"clWhite", clWhite, G::Standard},
        {"clMoneyGreen", clMoneyGreen, G::Extended}, {"clSkyBlue", clSkyBlue, G::Extended},
        {"clCream", clCream, G::Extended}, {"clMedGray", clMedGray, G::Extended},
        {"clActiveBorder", clActiveBorder, G::System}, {"clActiveCaption", clActiveCaption, G::System},
        {"clAppWorkSpace", clAppWorkSpace, G::System}, {"clBackground", clBackground, G::System},
        {"clBtnFace", clBtnFace, G::System}, {"clBtnHighlight", clBtnHighlight, G::System},
        {"clBtnShadow", clBtnShadow, G::System}, {"clBtnText", clBtnText, G::System},
        {"clCaptionText", clCaptionText, G::System},
        {"clGradientActiveCaption", clGradientActiveCaption, G::System},
        {"clGradientInactiveCaption", clGradientInactiveCaption, G::System},
        {"clGrayText", clGrayText, G::System}, {"clHighlight", clHighlight, G::System},
        {"clHighlightText", clHighlightText, G::System}, {"clHotLight", clHotLight, G::System},
        {"clInactiveBorder", clInactiveBorder, G::System}, {"clInactiveCaption", clInactiveCaption, G::System},
        {"clInactiveCaptionText", clInactiveCaptionText, G::System}, {"clInfoBk", clInfoBk, G::System},
        {"clInfoText", clInfoText, G::System}, {"clMenu", clMenu, G::System}, {"clMenuBar", clMenuBar, G::System},
        {"clMenuHighlight", clMenuHighlight, G::System}, {"clMenuText", clMenuText, G::System},
        {"clScrollBar", clScrollBar, G::System}, {"cl3DDkShadow", cl3DDkShadow, G::System},
        {"cl3DLight", cl3DLight, G::System}, {"clWindow", clWindow, G::System},
        {"clWindowFrame", clWindowFrame, G::System}, {"clWindowText", clWindowText, G::System},
        {"clNone", clNone, G::Special}, {"clDefault", clDefault, G::Special},
    };
    return names;
}

} // namespace vcl
