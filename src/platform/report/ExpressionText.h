#pragma once
// The text side of report expressions: a memo's text split into literal
// parts and [expressions], and an expression rewritten into plain script
// code. Dataset fields (<Report."name">, Report."name"), variables (<Name>
// or a bare name), system variables (Page#, TotalPages...) and aggregate
// calls (SUM(...)) are handed to the caller, which returns the code that
// stands for them.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace report {

struct TextPart {
    bool expression = false;
    QString text;
};

// `delimiters` is the memo's "open,close" pair, "[,]" by default. An opening
// delimiter without its closing one is literal text.
QList<TextPart> splitMemoText(const QString& text, const QString& delimiters = QStringLiteral("[,]"));

struct ExpressionNames {
    // Code for a field; nothing when `dataSet` is no dataset of the report
    // (the text is then left as it is). Sets `error` for an unknown field.
    std::function<std::optional<QString>(const QString& dataSet, const QString& field, QString& error)> field;
    // Code for a variable or system variable; nothing when the name is neither.
    std::function<std::optional<QString>(const QString& name)> variable;
    // Code for an aggregate call: function name in capitals and its argument texts.
    std::function<QString(const QString& function, const QStringList& args, QString& error)> aggregate;
    // False for script code: only fields and <variables> are rewritten, bare names stay.
    bool bareNames = true;
};

// The expression as script code; empty with `error` set when a name cannot be resolved.
QString translateExpression(const QString& expression, const ExpressionNames& names, QString& error);

// Whether the expression text uses the total page count (it then needs two passes).
bool usesTotalPages(const QString& text);

} // namespace report
