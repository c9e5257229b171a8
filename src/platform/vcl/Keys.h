#pragma once
// Keyboard codes as scripts know them: virtual-key numbers (VK_RETURN = 13,
// 'A' = 65, VK_F4 = 115) and shift states, converted from and to Qt keys.
#include "platform/vcl/Types.h"

#include <Qt>

namespace vcl {

constexpr int VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
              VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
              VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
              VK_SNAPSHOT = 44, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_F24 = 135,
              VK_NUMLOCK = 144, VK_SCROLL = 145;

// 0 when the key has no virtual-key number.
int toVirtualKey(int qtKey);
// Qt::Key_unknown when the number names no key.
int toQtKey(int virtualKey);
TShiftState toShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
Qt::KeyboardModifiers toModifiers(TShiftState shift);

} // namespace vcl
