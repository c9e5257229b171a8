/*
 * Formats and parses floating-point text with a chosen decimal separator. The default separators
 * are taken once from the system locale and can then be changed through the returned reference.
 * generalFloat writes up to 15 significant digits, switching to E notation for large and small
 * exponents. fixedFloat writes a fixed number of decimals with optional thousands grouping.
 * textToFloat reads text with the given separator.
 */
#include "controls/NumberFormat.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace zentra::controls {

NumberFormat& numberFormat()
{
    static NumberFormat settings = [] {
        const QLocale locale;
        const QString decimal = locale.decimalPoint();
        const QString group = locale.groupSeparator();
        // Each separator falls back to "." or "," when the locale gives one that is not a single
        // character.
        return NumberFormat{decimal.size() == 1 ? decimal[0] : QLatin1Char('.'),
                            group.size() == 1 ? group[0] : QLatin1Char(',')};
    }();
    return settings;
}

namespace {

// Replaces only the first ".", the one QString::number writes.
QString withSeparator(QString text, QChar decimalSeparator)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text[dot] = decimalSeparator;
    return text;
}

QString trimFractionZeros(QString digits)
{
    if (!digits.contains(QLatin1Char('.')))
        return digits;
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    return digits;
}

} // namespace

QString generalFloat(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    // Round to 15 significant digits first, then pick the notation from the rounded exponent.
    const QString scientific = QString::number(value, 'e', 14);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    // 123.456 has exponent 2 and prints with 12 decimals, which are trimmed to "123.456". 1e20
    // gives the mantissa "1" and so "1E20". 0.0000012345 has exponent -6 and gives "1.2345E-6".
    if (exponent >= 15 || exponent < -5) {
        QString mantissa = trimFractionZeros(scientific.left(e));
        return withSeparator(mantissa, decimalSeparator) + QLatin1Char('E') + QString::number(exponent);
    }
    const int decimals = std::max(0, 14 - exponent);
    return withSeparator(trimFractionZeros(QString::number(value, 'f', decimals)), decimalSeparator);
}

std::optional<double> textToFloat(const QString& text, QChar decimalSeparator)
{
    QString normal = text.trimmed();
    if (normal.isEmpty())
        return std::nullopt;
    // With a comma separator, any "." makes the text invalid, so "1.5" fails while "1,5" reads
    // 1.5.
    if (decimalSeparator != QLatin1Char('.')) {
        if (normal.contains(QLatin1Char('.')))
            return std::nullopt;
        normal.replace(decimalSeparator, QLatin1Char('.'));
    }
    // The C locale with group separators rejected, so "1,000" fails when "." is the separator.
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double value = plain.toDouble(normal, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString fixedFloat(double value, int digits, QChar decimalSeparator, QChar thousandSeparator)
{
    // digits is clamped, so -2 writes no decimals and 25 writes 18.
    digits = std::clamp(digits, 0, 18);
    QString text = QString::number(value, 'f', digits);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text[dot] = decimalSeparator;
    else
        dot = text.size();
    if (!thousandSeparator.isNull())
        for (qsizetype pos = dot - 3; pos > 0; pos -= 3)
            text.insert(pos, thousandSeparator);
    // A value that rounds to zero is written without a sign.
    const bool allZero = std::all_of(text.cbegin(), text.cend(), [&](QChar c) {
        return c == QLatin1Char('0') || c == decimalSeparator || c == thousandSeparator;
    });
    // -0.001 with 2 digits prints "-0.00"; all of its characters are zeros or separators, so
    // "0.00" is returned without a sign.
    return negative && !allZero ? QLatin1Char('-') + text : text;
}

} // namespace zentra::controls
