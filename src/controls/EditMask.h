#pragma once
// What a masked edit holds when its mask does not save literals: only the
// characters typed at the mask's input positions.
#include <QString>

namespace zentra::controls {

// `inputMask` in the line edit's syntax ("99/99/9999;_"), `displayText` the
// text shown with blanks.
QString typedText(const QString& inputMask, const QString& displayText);

} // namespace zentra::controls
