#include "sql/NamedParameters.h"

namespace sql {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past the quoted text that starts at `start`; a backslash escapes
// the next character inside '...' and "..." as MySQL reads them.
qsizetype skipQuoted(const QString& s, qsizetype start)
{
    const QChar quote = s[start];
    qsizetype i = start + 1;
    while (i < s.size()) {
        if (s[i] == QLatin1Char('\\') && quote != QLatin1Char('`')) {
            i += 2;
            continue;
        }
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

qsizetype skipTo(const QString& s, qsizetype from, const QString& terminator)
{
    const qsizetype at = s.indexOf(terminator, from);
    return at < 0 ? s.size() : at + terminator.size();
}

} // namespace

PositionalStatement toPositionalParameters(const QString& sqlText)
{
    PositionalStatement out;
    const QString& s = sqlText;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        qsizetype next = i + 1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            next = skipQuoted(s, i);
        } else if (c == QLatin1Char('#')
                   || (c == QLatin1Char('-') && s.mid(i, 3).startsWith(QStringLiteral("--"))
                       && (i + 2 >= s.size() || s[i + 2].isSpace()))) {
            next = skipTo(s, i, QStringLiteral("\n"));
        } else if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
            next = skipTo(s, i + 2, QStringLiteral("*/"));
        } else if (c == QLatin1Char(':') && i + 1 < s.size() && isNameChar(s[i + 1])) {
            next = i + 1;
            while (next < s.size() && isNameChar(s[next]))
                ++next;
            out.names << s.mid(i + 1, next - i - 1);
            out.text += QLatin1Char('?');
            i = next;
            continue;
        }
        out.text += s.mid(i, next - i);
        i = next;
    }
    return out;
}

} // namespace sql
