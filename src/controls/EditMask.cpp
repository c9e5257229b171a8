#include "controls/EditMask.h"

namespace zentra::controls {

QString typedText(const QString& inputMask, const QString& displayText)
{
    const QString rule = inputMask.section(QLatin1Char(';'), 0, 0);
    const QString blankPart = inputMask.section(QLatin1Char(';'), 1);
    const QChar blank = blankPart.isEmpty() ? QLatin1Char(' ') : blankPart[0];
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
        if (input && value != blank)
            typed += value;
    }
    return typed;
}

} // namespace zentra::controls
