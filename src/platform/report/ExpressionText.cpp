#include "platform/report/ExpressionText.h"

namespace report {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Index just past the quoted text starting at `i` (a doubled quote stays inside).
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    const QChar q = s[i];
    ++i;
    while (i < s.size()) {
        if (s[i] == q) {
            if (i + 1 < s.size() && s[i + 1] == q) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// The index of the ")" closing the "(" at `open`, or -1.
qsizetype matchingParen(const QString& s, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < s.size();) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = skipQuoted(s, i);
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return i;
        ++i;
    }
    return -1;
}

QStringList splitArguments(const QString& s)
{
    QStringList args;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = skipQuoted(s, i);
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            args.append(s.mid(start, i - start).trimmed());
            start = i + 1;
        }
        ++i;
    }
    args.append(s.mid(start).trimmed());
    return args;
}

// "Report."name"" or "Report.name" split into dataset and field.
bool splitFieldReference(const QString& ref, QString& dataSet, QString& field)
{
    const qsizetype dot = ref.indexOf(QLatin1String(".\""));
    if (dot > 0 && ref.endsWith(QLatin1Char('"'))) {
        dataSet = ref.left(dot).trimmed();
        field = ref.mid(dot + 2, ref.size() - dot - 3);
        return true;
    }
    return false;
}

} // namespace

QList<TextPart> splitMemoText(const QString& text, const QString& delimiters)
{
    const QString open = delimiters.section(QLatin1Char(','), 0, 0);
    const QString close = delimiters.section(QLatin1Char(','), 1, 1);
    QList<TextPart> parts;
    if (open.isEmpty() || close.isEmpty()) {
        parts.append({false, text});
        return parts;
    }
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.mid(i, open.size()).startsWith(open)) {
            literal.append(text[i++]);
            continue;
        }
        // Find the matching close delimiter: nested opens and quoted text skipped.
        int depth = 0;
        qsizetype j = i;
        qsizetype end = -1;
        while (j < text.size()) {
            if (text[j] == QLatin1Char('\'') || (text[j] == QLatin1Char('"') && open != QLatin1String("\""))) {
                j = skipQuoted(text, j);
                continue;
            }
            if (text.mid(j, open.size()) == open) {
                ++depth;
                j += open.size();
                continue;
            }
            if (text.mid(j, close.size()) == close && --depth == 0) {
                end = j;
                break;
            }
            ++j;
        }
        if (end < 0) {
            literal.append(text.mid(i));
            break;
        }
        if (!literal.isEmpty())
            parts.append({false, std::exchange(literal, {})});
        parts.append({true, text.mid(i + open.size(), end - i - open.size())});
        i = end + close.size();
    }
    if (!literal.isEmpty())
        parts.append({false, literal});
    return parts;
}

QString translateExpression(const QString& s, const ExpressionNames& names, QString& error)
{
    QString out;
    out.reserve(s.size() + 16);
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype end = skipQuoted(s, i);
            out += s.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == QLatin1Char('<')) {
            const qsizetype close = s.indexOf(QLatin1Char('>'), i + 1);
            const QString inner = close > i ? s.mid(i + 1, close - i - 1) : QString();
            if (!inner.isEmpty() && !inner.contains(QLatin1Char('<')) && !inner.contains(QLatin1Char('='))
                && !inner.front().isSpace()) {
                QString dataSet, field;
                if (splitFieldReference(inner, dataSet, field)) {
                    if (auto code = names.field(dataSet, field, error)) {
                        out += *code;
                        i = close + 1;
                        continue;
                    }
                    if (!error.isEmpty())
                        return {};
                } else if (auto code = names.variable(inner.trimmed())) {
                    out += *code;
                    i = close + 1;
                    continue;
                }
            }
            out += c;
            ++i;
            continue;
        }
        if (isNameStart(c)) {
            qsizetype end = i;
            while (end < s.size() && isNameChar(s[end]))
                ++end;
            const QString name = s.mid(i, end - i);
            // Report."field" without angle brackets.
            if (end + 1 < s.size() && s[end] == QLatin1Char('.') && s[end + 1] == QLatin1Char('"')) {
                const qsizetype fieldEnd = skipQuoted(s, end + 1);
                QString dataSet, field;
                if (splitFieldReference(s.mid(i, fieldEnd - i), dataSet, field)) {
                    if (auto code = names.field(dataSet, field, error)) {
                        out += *code;
                        i = fieldEnd;
                        continue;
                    }
                    if (!error.isEmpty())
                        return {};
                }
            }
            qsizetype next = end;
            while (next < s.size() && s[next].isSpace())
                ++next;
            const QString upperName = name.toUpper();
            static const QStringList aggregates = {QStringLiteral("SUM"), QStringLiteral("AVG"), QStringLiteral("MIN"),
                                                   QStringLiteral("MAX"), QStringLiteral("COUNT")};
            if (names.bareNames && aggregates.contains(upperName) && next < s.size() && s[next] == QLatin1Char('(')) {
                const qsizetype close = matchingParen(s, next);
                if (close < 0) {
                    error = QStringLiteral("missing \")\" after %1").arg(name);
                    return {};
                }
                const QString code = names.aggregate(upperName, splitArguments(s.mid(next + 1, close - next - 1)), error);
                if (!error.isEmpty())
                    return {};
                out += code;
                i = close + 1;
                continue;
            }
            // "Page#" and the other system variables ending in "#".
            QString candidate = name;
            if (end < s.size() && s[end] == QLatin1Char('#')) {
                candidate += QLatin1Char('#');
                ++end;
            }
            const bool memberAccess = i > 0 && s[i - 1] == QLatin1Char('.');
            if (!memberAccess && names.bareNames) {
                if (auto code = names.variable(candidate)) {
                    out += *code;
                    i = end;
                    continue;
                }
            }
            out += s.mid(i, end - i);
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

bool usesTotalPages(const QString& text) { return text.contains(QLatin1String("TotalPages"), Qt::CaseInsensitive); }

} // namespace report
