#include "controls/SqlLiteral.h"

#include "platform/rtl/DateFormat.h"

namespace zentra::controls {

QString quotedSqlText(const QString& text, bool mySql)
{
    QString escaped = text;
    if (mySql) {
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    }
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString dateTimeText(rtl::TDateTime value)
{
    return QString::fromStdU16String(rtl::DateTimeToIso(value));
}

QString dateOnlyText(rtl::TDateTime value)
{
    return dateTimeText(rtl::DateOf(value));
}

QString timeOnlyText(rtl::TDateTime value)
{
    return dateTimeText(rtl::TimeOf(value));
}

std::optional<rtl::TDateTime> parseStoredDateTime(const QString& text)
{
    rtl::FormatSettings stored = rtl::formatSettings();
    stored.ShortDateFormat = u"yyyy-mm-dd";
    stored.LongTimeFormat = u"hh:nn:ss.zzz";
    stored.DateSeparator = u'-';
    stored.TimeSeparator = u':';
    // The milliseconds are always written after a full stop; a locale with a
    // decimal comma must still read back what was stored.
    stored.DecimalSeparator = u'.';
    rtl::TDateTime value = 0;
    if (!rtl::TryStrToDateTime(text.toStdU16String(), value, stored))
        return std::nullopt;
    return value;
}

} // namespace zentra::controls
