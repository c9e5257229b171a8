#include "forms/LoadRules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace zentra::forms {

std::optional<unsigned> parseAnchors(const QString& text)
{
    if (text.size() != 4)
        return std::nullopt;
    unsigned sides = 0;
    const AnchorSide order[] = {AnchorLeft, AnchorTop, AnchorRight, AnchorBottom};
    for (int i = 0; i < 4; ++i)
        if (text[i] == QLatin1Char('2'))
            sides |= order[i];
    return sides;
}

QString filterOperator(const QString& text, const QStringList& allowed)
{
    QString op = text;
    op.replace(QLatin1Char('('), QLatin1Char('<'));
    op.replace(QLatin1Char(')'), QLatin1Char('>'));
    return allowed.contains(op) ? op : QStringLiteral("=");
}

const QStringList& editFilterOperators()
{
    static const QStringList ops = {"=", ">", ">=", "<", "<=", "%s%", "s%", "<>"};
    return ops;
}

const QStringList& dateFilterOperators()
{
    static const QStringList ops = {"=", ">", ">=", "<", "<="};
    return ops;
}

int tabOrderNumber(const QString& tabOrder)
{
    bool ok = false;
    const int number = tabOrder.section(QLatin1Char(','), 0, 0).toInt(&ok);
    return ok ? number : 999;
}

QList<TabOrderEntry> sortedTabOrder(QList<TabOrderEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const TabOrderEntry& a, const TabOrderEntry& b) {
        return tabOrderNumber(a.tabOrder) < tabOrderNumber(b.tabOrder);
    });
    return entries;
}

int scaledToDpi(int size, int dpi)
{
    if (dpi <= 96)
        return size;
    return int(std::nearbyint(double(size) * dpi / 96.0)); // the default rounding mode sends halves to even
}

QString sqlWithLineBreaks(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
}

QString withCrLf(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

std::optional<double> dotDecimal(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace zentra::forms
