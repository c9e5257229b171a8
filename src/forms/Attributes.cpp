/*
 * Converts attribute text to ints, bools and enumeration values, each returning the caller's
 * fallback when the text does not parse; only enumeration reports a bad value, to the load
 * diagnostics.
 */
#include "forms/Attributes.h"

#include "forms/LoadDiagnostics.h"

namespace zentra::forms {

int textToInt(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

bool textToBool(const QString& text, bool fallback)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // So "1" or "0.5" read as true, "0" as false, and "yes" gives the fallback.
    return ok ? number != 0 : fallback;
}

int Attributes::enumeration(const QString& name, const EnumTable& table, int fallback) const
{
    const QString value = text(name);
    if (value.isEmpty())
        return fallback;
    if (!table.knows(value))
        LoadDiagnostics::unknownValue(element_, name, value);
    return table.valueOf(value, fallback);
}

} // namespace zentra::forms
