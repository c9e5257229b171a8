#pragma once
// Edit masks as the form file writes them ("mask;save literals;blank", for
// example "!99/99/0000;1;_") turned into the line edit's input mask, and the
// edit text the masked edit reports.
#include <QString>

namespace zentra::controls {

struct EditMask {
    QString source;          // as written in the form file
    QString inputMask;       // the same rule in the line edit's syntax; empty without a mask
    bool saveLiterals = true;
    QChar blank = QLatin1Char('_');
};

EditMask parseEditMask(const QString& text);

// The text a masked edit holds: with saved literals, the shown text with each
// unfilled position as a blank; otherwise only the characters typed.
QString maskedText(const EditMask& mask, const QString& displayText);

} // namespace zentra::controls
