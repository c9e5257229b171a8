#pragma once
// The process-wide number format settings the edits convert with, and the
// float texts they write. The decimal separator can be changed at run time
// (a currency edit may switch it); every later conversion sees the change.
#include <QChar>
#include <QString>
#include <optional>

namespace zentra::controls {

struct NumberFormat {
    QChar decimalSeparator;
    QChar thousandSeparator;
};

// Starts from the user's locale.
NumberFormat& numberFormat();

// The general float text: up to 15 significant digits, exponent form
// ("1.5E-7", "1E20") only for very small or very large values.
QString generalFloat(double value, QChar decimalSeparator);
// The text as a number with `decimalSeparator`; no grouping, surrounding blanks allowed.
std::optional<double> textToFloat(const QString& text, QChar decimalSeparator);
// `digits` decimals, with `thousandSeparator` grouping when it is not null.
QString fixedFloat(double value, int digits, QChar decimalSeparator, QChar thousandSeparator);

} // namespace zentra::controls
