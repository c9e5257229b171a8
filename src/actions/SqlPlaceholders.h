#pragma once
// Filling the placeholders of an author's SQL text with the values of a
// form's controls, so that nothing typed into a control can change what
// the statement does:
// - "{Name}" (name matched ignoring case) takes the value of that control;
//   "$id" (ignoring case) takes the record id when there is one.
// - A value the user typed (an edit's or memo's text) that lands inside a
//   quoted literal of the text ('...' or "...") is escaped for that literal.
// - Such a value landing anywhere else must be a number or NULL; otherwise
//   the whole text is refused.
// - Placeholders inside comments are left alone.
// - Values the runtime makes itself (ids, check box states, dates as SQL
//   literals) go in unchanged.
// The text is scanned once; what a value puts in is never scanned again, so a
// typed "{Other}" or "$id" stays text.
#include <QString>
#include <functional>
#include <optional>

namespace zentra::actions {

struct PlaceholderValue {
    QString text;
    bool typed = false; // entered by the user, checked and escaped as above
};

// The value of the placeholder "{name}"; nothing when no control has that name
// (the placeholder then stays in the text).
using PlaceholderLookup = std::function<std::optional<PlaceholderValue>(const QString& name)>;

struct FilledSql {
    QString sql;
    QString refusal; // why the text was refused; empty when it was filled
    bool ok() const { return refusal.isEmpty(); }
};

// `recordId` replaces "$id" when given; `mysql` picks the engine's escaping
// (a backslash escapes inside MySQL literals).
FilledSql FillPlaceholders(const QString& sqlText, const PlaceholderLookup& lookup, std::optional<qint64> recordId,
                           bool mysql);

// Whether a typed value may stand outside quotes: a decimal number or NULL.
bool IsSqlNumberOrNull(const QString& value);

} // namespace zentra::actions
