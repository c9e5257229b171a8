/*
 * Converts between the stored date-time text and QDateTime. Parsing accepts a date, a time or
 * both, and fills a missing part with 1899-12-30 or midnight. Any text that does not match, or has
 * an out-of-range part, gives an invalid QDateTime.
 */
#include "sql/StoredDateTime.h"

#include <QRegularExpression>

namespace sql {

QDateTime ParseStoredDateTime(const QString& text)
{
    // Both the date group and the time group are optional, and the time may follow the date after
    // a space or "T". The empty string also matches, but the empty check below returns before
    // matching.
    static const QRegularExpression form(QStringLiteral(
        "^(?:(\\d{4})-(\\d{1,2})-(\\d{1,2}))?"
        "(?:(?:^|[ T])(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,9}))?)?)?$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QRegularExpressionMatch m = form.match(trimmed);
    if (!m.hasMatch())
        return {};

    QDate date(1899, 12, 30);
    if (m.capturedLength(1) > 0) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!date.isValid())
            return {};
    }
    QTime time(0, 0);
    if (m.capturedLength(4) > 0) {
        // The fraction is padded and cut to milliseconds. "5" becomes "500", which is 500 ms, and
        // "123456" becomes "12345600", whose first three digits give 123 ms. Absent seconds read
        // as 0.
        const int msec = m.capturedLength(7) > 0 ? (m.captured(7) + QStringLiteral("00")).left(3).toInt() : 0;
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
        if (!time.isValid())
            return {};
    }
    // UTC keeps the wall-clock value free of any daylight-saving shift.
    return QDateTime(date, time, Qt::UTC);
}

QString FormatStoredDateTime(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

} // namespace sql
