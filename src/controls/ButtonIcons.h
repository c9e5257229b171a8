#pragma once
// The twelve small pictures of the shared button image list, drawn by code,
// and the names an author picks them by.
#include <QList>
#include <QPixmap>
#include <QString>

namespace zentra::controls {

inline constexpr int ButtonIconCount = 12;
inline constexpr int ButtonIconSize = 16;

// The index of a picture name ("none" -1, "New" 0 ... "Database" 11, exact
// case); any other name gives `current` back unchanged.
int buttonIconIndex(const QString& name, int current);
// The picture at `index`, a null pixmap outside 0..11. Needs a GUI application.
QPixmap buttonIcon(int index);

} // namespace zentra::controls
