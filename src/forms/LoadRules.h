#pragma once
// The small value rules of the form file that are more than a plain
// conversion: anchors, filter operators, tab-order sorting, scaling of sizes
// and the text fix-ups some attributes need.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zentra::forms {

enum AnchorSide : unsigned { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

// "dbAnchors": four characters for left, top, right, bottom; "2" anchors a
// side. Any other length gives nothing (the caller keeps its default).
std::optional<unsigned> parseAnchors(const QString& text);

// "(" and ")" written for "<" and ">"; a result outside `allowed` becomes "=".
QString filterOperator(const QString& text, const QStringList& allowed);
const QStringList& editFilterOperators();
const QStringList& dateFilterOperators();

struct TabOrderEntry {
    QString tabOrder; // the attribute's text
    QString name;
};
// The number a tab-order text sorts by: the integer before the first ",", 999 when there is none.
int tabOrderNumber(const QString& tabOrder);
// Ascending by that number; entries with equal numbers keep their order.
QList<TabOrderEntry> sortedTabOrder(QList<TabOrderEntry> entries);

// A size multiplied by dpi/96 when the screen has more than 96 dots per inch, halves to even.
int scaledToDpi(int size, int dpi);

// "dbSQL": each four-character sequence backslash r backslash n becomes CR LF.
QString sqlWithLineBreaks(const QString& text);
// "MarkerInfoHTML": each line feed becomes CR LF.
QString withCrLf(const QString& text);
// A number with "." as decimal separator, nothing when the text is not one.
std::optional<double> dotDecimal(const QString& text);

} // namespace zentra::forms
