/*
 * Text helpers for a currency edit that work on strings and caret positions alone. plainNumber
 * reduces text to digits, one decimal separator and an optional leading minus, and pasteNumber
 * uses it to merge clipboard text into the current text. filterNumberKey judges a typed key, and
 * the rest convert between numbers and text through the rtl routines.
 */
#include "controls/CurrencyText.h"

#include "platform/rtl/NumberFormat.h"

#include <algorithm>

namespace zentra::controls {

QString plainNumber(QString text, const CurrencyFormat& format, bool separatorPresent, bool minusForbidden)
{
    // One suffix is removed before one prefix. Empty text becomes "0", and a leading separator
    // gets a 0 in front, so ".5" becomes "0.5" when the separator is ".".
    if (!format.suffix.isEmpty() && text.endsWith(format.suffix))
        text.chop(format.suffix.size());
    if (!format.prefix.isEmpty() && text.startsWith(format.prefix))
        text.remove(0, format.prefix.size());
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (text.startsWith(format.decimalSeparator))
        text.prepend(QLatin1Char('0'));

    QString result;
    // With separatorPresent, every separator is dropped; otherwise only the first is kept, so
    // "1.2.3" becomes "1.23". Other characters are dropped too, so "1,234" with separator "."
    // becomes "1234".
    bool separatorKept = separatorPresent;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            result += c;
        } else if (c == format.decimalSeparator) {
            if (!separatorKept)
                result += c;
            separatorKept = true;
        } else if (c == QLatin1Char('-') && i == 0 && !minusForbidden) {
            // Only a leading minus is a sign; any other one is noise.
            result += c;
        }
    }
    return result;
}

QString formatCurrency(double value, const CurrencyFormat& format)
{
    const auto kind = format.thousandSeparator ? rtl::ffNumber : rtl::ffFixed;
    // Accuracy is clamped to 0..18 decimals, so 25 gives 18 and -1 gives 0.
    const int digits = std::clamp(format.accuracy, 0, 18);
    return format.prefix + QString::fromStdU16String(rtl::FloatToStrF(value, kind, 18, digits)) + format.suffix;
}

std::optional<double> numberFromText(const QString& text)
{
    double value = 0;
    if (!rtl::TryStrToFloat(text.toStdU16String(), value))
        return std::nullopt;
    return value;
}

QString generalNumberText(double value, QChar decimalSeparator)
{
    // Only this copy gets the new decimal separator; the global settings stay as they are.
    rtl::FormatSettings settings = rtl::formatSettings();
    settings.DecimalSeparator = decimalSeparator.unicode();
    return QString::fromStdU16String(rtl::FloatToStr(value, settings));
}

std::optional<QChar> filterNumberKey(QChar key, const QString& text, int caret, QChar decimalSeparator)
{
    constexpr char16_t ctrlC = 3, backspace = 8, ctrlV = 22, ctrlZ = 26;
    const char16_t code = key.unicode();
    if (code == ctrlC || code == backspace || code == ctrlV || code == ctrlZ
        || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    // Both "," and "." become the configured separator, and are refused when the text already has
    // one.
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
        if (text.contains(decimalSeparator))
            return std::nullopt;
        return decimalSeparator;
    }
    if (key == QLatin1Char('-') && caret == 0 && !text.contains(QLatin1Char('-')))
        return key;
    return std::nullopt;
}

std::optional<PasteResult> pasteNumber(const QString& text, int selectionStart, int selectionLength,
                                       const std::optional<QString>& clipboard, const CurrencyFormat& format)
{
    QString current = text;
    const int caret = std::clamp(selectionStart, 0, int(current.size()));
    // The selection is removed first, so the checks look at what remains: "-12.5" with ".5"
    // selected leaves "-12", which has no separator, so a pasted "0.7" keeps its own.
    current.remove(caret, std::max(0, selectionLength));
    const bool separatorPresent = current.contains(format.decimalSeparator);
    const bool minusForbidden = current.contains(QLatin1Char('-')) && caret > 0;
    if (!clipboard)
        return std::nullopt;

    QString pasted = *clipboard;
    // Both "." and "," map to the configured separator before cleaning, so "1,5" pasted where the
    // separator is "." gives "1.5".
    if (format.decimalSeparator == QLatin1Char(','))
        pasted.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        pasted.replace(QLatin1Char(','), QLatin1Char('.'));
    pasted = plainNumber(pasted, format, separatorPresent, minusForbidden);
    if (!minusForbidden && caret > 0) {
        // A minus pasted into the middle of the number cannot be a sign.
        const qsizetype minus = pasted.indexOf(QLatin1Char('-'));
        if (minus >= 0)
            pasted.remove(minus, 1);
    } else if (caret == 0) {
        // A pasted leading minus takes the place of the one already there.
        const qsizetype minus = current.indexOf(QLatin1Char('-'));
        if (minus >= 0)
            current.remove(minus, 1);
    }

    PasteResult result;
    result.text = current.insert(caret, pasted);
    result.caret = caret + int(pasted.size());
    // This catches a separator left at the front of the current text: with no prefix or suffix,
    // "0.5" with "0" selected and "abc" pasted gives ".5", then "0.5" with the caret at 1.
    if (result.text.startsWith(format.decimalSeparator)) {
        result.text.prepend(QLatin1Char('0'));
        ++result.caret;
    }
    return result;
}

} // namespace zentra::controls
