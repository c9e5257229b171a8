#pragma once
// The text rules of a number edit in currency mode: reading the bare number
// out of a formatted text, formatting a value with prefix, suffix and
// grouping, filtering typed characters and merging pasted text. Kept apart
// from the widget so the rules are plain functions.
#include <QString>
#include <optional>

namespace zentra::controls {

struct CurrencyFormat {
    QString prefix;
    QString suffix;
    int accuracy = 2;
    bool thousandSeparator = false;
    QChar decimalSeparator = QLatin1Char('.');
};

// The bare number inside `text`. `separatorPresent`: a decimal separator is
// already elsewhere, so none is kept; `minusForbidden`: no minus is kept.
QString plainNumber(QString text, const CurrencyFormat& format, bool separatorPresent = false,
                    bool minusForbidden = false);
// prefix + value with `accuracy` decimals + suffix; the process-wide number
// settings supply the decimal and thousand separators.
QString formatCurrency(double value, const CurrencyFormat& format);

// The text as a number under the process-wide settings; nothing when it is not one.
std::optional<double> numberFromText(const QString& text);
// The general number text (up to 15 significant digits) with `decimalSeparator`.
QString generalNumberText(double value, QChar decimalSeparator);

// What a typed character becomes in a number edit: itself, the decimal
// separator (for "," and "."), or nothing when it is refused.
std::optional<QChar> filterNumberKey(QChar key, const QString& text, int caret, QChar decimalSeparator);

struct PasteResult {
    QString text;
    int caret = 0;
};
// The edit text after pasting `clipboard` over the selection; nothing when
// the clipboard holds no text.
std::optional<PasteResult> pasteNumber(const QString& text, int selectionStart, int selectionLength,
                                       const std::optional<QString>& clipboard, const CurrencyFormat& format);

} // namespace zentra::controls
