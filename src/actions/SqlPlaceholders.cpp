#include "actions/SqlPlaceholders.h"

#include "sql/SqlDialect.h"

#include <QRegularExpression>

namespace zentra::actions {

bool IsSqlNumberOrNull(const QString& value)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+(\.\d*)?|\.\d+)([eE][-+]?\d+)?\s*$)"));
    return value.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 || number.match(value).hasMatch();
}

namespace {

// A typed value for the place it lands in; nothing when it may not stand there.
std::optional<QString> valueFor(const PlaceholderValue& value, QChar literalQuote, bool mysql)
{
    if (!value.typed)
        return value.text;
    if (literalQuote.isNull()) {
        if (!IsSqlNumberOrNull(value.text))
            return std::nullopt;
        // A signed number in brackets cannot join a "-" before it into a comment.
        const QString number = value.text.trimmed();
        const bool signedNumber = number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+'));
        return signedNumber ? QLatin1Char('(') + number + QLatin1Char(')') : number;
    }
    // Escaped for the quote that surrounds it, which is doubled (the other
    // quote is an ordinary character there); MySQL also reads a backslash as
    // an escape, so that one is doubled as well.
    QString escaped = value.text;
    escaped.remove(QChar(0)); // it would end the statement text
    if (mysql)
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(literalQuote, QString(2, literalQuote));
    return escaped;
}

// The end of a comment starting at `at` outside literals ("--" or, on
// MySQL, "#" to the end of the line; "/*" to "*/"), or -1 when none starts there.
qsizetype commentEnd(const QString& text, qsizetype at, bool mysql)
{
    const QStringView rest = QStringView(text).mid(at);
    if (rest.startsWith(QLatin1String("--")) || (mysql && rest.startsWith(QLatin1Char('#')))) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        return end < 0 ? text.size() : end;
    }
    if (rest.startsWith(QLatin1String("/*"))) {
        const qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
        return end < 0 ? text.size() : end + 2;
    }
    return -1;
}

bool startsWithId(const QString& text, qsizetype at)
{
    return text.mid(at, 3).compare(QLatin1String("$id"), Qt::CaseInsensitive) == 0;
}

} // namespace

FilledSql FillPlaceholders(const QString& sqlText, const PlaceholderLookup& lookup, std::optional<qint64> recordId,
                           bool mysql)
{
    FilledSql out;
    QChar quote; // the quote of the literal the scan is in, null outside
    for (qsizetype i = 0; i < sqlText.size(); ++i) {
        const QChar c = sqlText[i];
        if (!quote.isNull() && mysql && c == QLatin1Char('\\') && i + 1 < sqlText.size()) {
            out.sql += c;
            out.sql += sqlText[++i];
            continue;
        }
        if (quote.isNull()) {
            // Comments are copied as they are: no quote or placeholder counts there.
            if (const qsizetype end = commentEnd(sqlText, i, mysql); end >= 0) {
                out.sql += sqlText.mid(i, end - i);
                i = end - 1;
                continue;
            }
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (quote.isNull())
                quote = c;
            else if (quote == c)
                quote = QChar(); // a doubled quote closes and reopens: the state comes back
            out.sql += c;
            continue;
        }
        if (c == QLatin1Char('$') && recordId && startsWithId(sqlText, i)) {
            out.sql += QString::number(*recordId);
            i += 2;
            continue;
        }
        if (c == QLatin1Char('{')) {
            const qsizetype close = sqlText.indexOf(QLatin1Char('}'), i + 1);
            if (close > i) {
                const QString name = sqlText.mid(i + 1, close - i - 1);
                if (const std::optional<PlaceholderValue> value = lookup(name)) {
                    const std::optional<QString> text = valueFor(*value, quote, mysql);
                    if (!text) {
                        out.refusal = QStringLiteral("The value \"%1\" of %2 is not a number. It stands outside quotes "
                                                     "in the SQL text, so only a number can be used there.")
                                          .arg(value->text, name);
                        out.sql.clear();
                        return out;
                    }
                    out.sql += *text;
                    i = close;
                    continue;
                }
            }
        }
        out.sql += c;
    }
    return out;
}

} // namespace zentra::actions
