#include "controls/SqlLiteral.h"

#include <QRegularExpression>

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

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

QString dateTimeText(const QDateTime& value)
{
    return value.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
         + value.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString dateOnlyText(const QDate& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1String(" 00:00:00.000");
}

QString timeOnlyText(const QTime& value)
{
    return dayZero().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
         + value.toString(QStringLiteral("HH:mm:ss.zzz"));
}

namespace {

std::optional<QTime> timeFrom(const QRegularExpressionMatch& match, int first)
{
    if (!match.hasCaptured(first))
        return QTime(0, 0);
    QString millis = match.captured(first + 3);
    millis = millis.leftJustified(3, QLatin1Char('0'));
    const QTime time(match.captured(first).toInt(), match.captured(first + 1).toInt(),
                     match.captured(first + 2).toInt(), millis.toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

std::optional<QDateTime> parseStoredDateTime(const QString& text)
{
    static const QRegularExpression dated(QStringLiteral(
        R"(^\s*(\d{1,4})-(\d{1,2})-(\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3}))?)?)?\s*$)"));
    static const QRegularExpression timeAlone(
        QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3}))?)?\s*$)"));

    if (const auto match = dated.match(text); match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        const auto time = timeFrom(match, 4);
        if (!date.isValid() || !time)
            return std::nullopt;
        return QDateTime(date, *time, Qt::UTC);
    }
    if (const auto match = timeAlone.match(text); match.hasMatch()) {
        const auto time = timeFrom(match, 1);
        if (!time)
            return std::nullopt;
        return QDateTime(dayZero(), *time, Qt::UTC);
    }
    return std::nullopt;
}

} // namespace zentra::controls
