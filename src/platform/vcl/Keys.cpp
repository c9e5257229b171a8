#include "platform/vcl/Keys.h"

#include <array>
#include <utility>

namespace vcl {

namespace {

constexpr std::array<std::pair<int, int>, 36> keyPairs{{
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188}, {Qt::Key_Minus, 189}, {Qt::Key_Period, 190}, {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222},
}};

} // namespace

int toVirtualKey(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the same numbers as the characters
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    for (const auto& [qt, vk] : keyPairs)
        if (qt == qtKey)
            return vk;
    return 0;
}

int toQtKey(int virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    for (const auto& [qt, vk] : keyPairs)
        if (vk == virtualKey)
            return qt;
    return Qt::Key_unknown;
}

TShiftState toShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= 1u << ssShift;
    if (modifiers & Qt::AltModifier)
        s |= 1u << ssAlt;
    if (modifiers & Qt::ControlModifier)
        s |= 1u << ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= 1u << ssLeft;
    if (buttons & Qt::RightButton)
        s |= 1u << ssRight;
    if (buttons & Qt::MiddleButton)
        s |= 1u << ssMiddle;
    return s;
}

Qt::KeyboardModifiers toModifiers(TShiftState shift)
{
    Qt::KeyboardModifiers m;
    if (inSet(shift, ssShift))
        m |= Qt::ShiftModifier;
    if (inSet(shift, ssAlt))
        m |= Qt::AltModifier;
    if (inSet(shift, ssCtrl))
        m |= Qt::ControlModifier;
    return m;
}

} // namespace vcl
