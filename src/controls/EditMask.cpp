#include "controls/EditMask.h"

#include <QStringList>

namespace zentra::controls {

namespace {

// Characters with a meaning of their own in the line edit's mask; written as
// literals in the form file's mask they must be escaped.
bool isInputMaskSpecial(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c);
}

QChar inputMaskCode(QChar c)
{
    switch (c.unicode()) {
    case 'L': return QLatin1Char('A');  // letter required
    case 'l': return QLatin1Char('a');  // letter permitted
    case 'A': return QLatin1Char('N');  // letter or digit required
    case 'a': return QLatin1Char('n');  // letter or digit permitted
    case 'C': return QLatin1Char('X');  // any character required
    case 'c': return QLatin1Char('x');  // any character permitted
    case '0': return QLatin1Char('9');  // digit required
    case '9': return QLatin1Char('0');  // digit permitted
    case '#': return QLatin1Char('#');  // digit or sign permitted
    default: return {};
    }
}

QString convertMask(const QString& mask)
{
    QString result;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            const QChar literal = mask[++i];
            if (isInputMaskSpecial(literal))
                result += QLatin1Char('\\');
            result += literal;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            result += c;
        } else if (c == QLatin1Char('!') || c == QLatin1Char('_')) {
            // Leading-blank trimming has no counterpart; "_" is an empty position.
            if (c == QLatin1Char('_'))
                result += QLatin1Char(' ');
        } else if (const QChar code = inputMaskCode(c); !code.isNull()) {
            result += code;
        } else {
            if (isInputMaskSpecial(c))
                result += QLatin1Char('\\');
            result += c;
        }
    }
    return result;
}

} // namespace

EditMask parseEditMask(const QString& text)
{
    EditMask mask;
    mask.source = text;
    if (text.isEmpty())
        return mask;
    const QStringList parts = text.split(QLatin1Char(';'));
    mask.saveLiterals = parts.size() < 2 || parts[1] != QLatin1String("0");
    if (parts.size() >= 3 && !parts[2].isEmpty())
        mask.blank = parts[2][0];
    const QString rule = convertMask(parts[0]);
    if (!rule.isEmpty())
        mask.inputMask = rule + QLatin1Char(';') + mask.blank;
    return mask;
}

QString maskedText(const EditMask& mask, const QString& displayText)
{
    if (mask.inputMask.isEmpty())
        return displayText;
    if (mask.saveLiterals) {
        QString text = displayText;
        return text.replace(mask.blank, QLatin1Char(' '));
    }
    // Keep the characters at input positions that the user filled.
    const QString rule = mask.inputMask.section(QLatin1Char(';'), 0, 0);
    QString typed;
    qsizetype shown = 0;
    for (qsizetype i = 0; i < rule.size() && shown < displayText.size(); ++i) {
        QChar c = rule[i];
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        const bool escaped = c == QLatin1Char('\\');
        if (escaped && i + 1 < rule.size())
            c = rule[++i];
        const bool input = !escaped && QStringLiteral("AaNnXx90Dd#HhBb").contains(c);
        const QChar value = displayText[shown++];
        if (input && value != mask.blank)
            typed += value;
    }
    return typed;
}

} // namespace zentra::controls
