/*
 * Provides a dialog for editing memo text, with a tree of functions, dataset fields and variables
 * beside the editor. Double-clicking an entry passes its code to insert, which adds [ ] around it
 * unless the cursor already sits inside a bracketed expression. standardReportFunctions supplies
 * the aggregate functions and the script builtins, which the constructor lists after the caller's
 * own functions.
 */
#include "platform/report/design/ExpressionEditor.h"
#include "platform/pascal/Builtins.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report::design {

namespace {

constexpr int kCodeRole = Qt::UserRole;

// Whether the cursor lies inside an opened [ ... ] of the text.
bool insideExpression(const QString& text, int position)
{
    // Compares the last '[' with the last ']' before the cursor, counting a missing one as -1. In
    // "a [b" at position 4, the '[' at 2 beats -1, so the result is true; in "[x] y" at 5, 0 is
    // below 2, so it is false.
    const QString before = text.left(position);
    return before.lastIndexOf(QLatin1Char('[')) > before.lastIndexOf(QLatin1Char(']'));
}

// "function ToWords(value: real; ...): string" -> "ToWords"
QString functionName(const QString& declaration)
{
    // Takes the text before the first '(' and returns its last space-separated word. Without any
    // '(' the whole declaration is used, so "procedure Run" gives "Run".
    QString rest = declaration.section(QLatin1Char('('), 0, 0).trimmed();
    return rest.section(QLatin1Char(' '), -1);
}

} // namespace

QList<ReportFunction> standardReportFunctions()
{
    const QString aggregate = QObject::tr("Aggregate");
    QList<ReportFunction> functions = {
        {QStringLiteral("function SUM(Expr: Variant; Band: TfrxBand): Variant"), aggregate, QObject::tr("The sum of the expression over the rows of the data band."), {}},
        {QStringLiteral("function AVG(Expr: Variant; Band: TfrxBand): Variant"), aggregate, QObject::tr("The average of the expression over the rows of the data band."), {}},
        {QStringLiteral("function MIN(Expr: Variant; Band: TfrxBand): Variant"), aggregate, QObject::tr("The smallest value of the expression over the rows of the data band."), {}},
        {QStringLiteral("function MAX(Expr: Variant; Band: TfrxBand): Variant"), aggregate, QObject::tr("The largest value of the expression over the rows of the data band."), {}},
        {QStringLiteral("function COUNT(Band: TfrxBand): Integer"), aggregate, QObject::tr("The number of rows of the data band."), {}},
    };
    // Builtins that are not functions are skipped. Each function shows only its argument count in
    // place of a parameter list: minArgs 1 with maxArgs 3 gives "(1 to 3 arguments)", and a
    // negative maxArgs gives "(...)".
    for (int i = 0; i < pascal::builtinCount(); ++i) {
        const pascal::BuiltinInfo& b = pascal::builtinAt(i);
        if (!b.isFunction)
            continue;
        const QString arguments = b.maxArgs < 0 ? QStringLiteral("...")
                                  : b.minArgs == b.maxArgs ? QObject::tr("%n argument(s)", nullptr, b.minArgs)
                                                           : QObject::tr("%1 to %2 arguments").arg(b.minArgs).arg(b.maxArgs);
        functions.append({QStringLiteral("function %1(%2)").arg(QString::fromStdU16String(b.name), arguments),
                          QObject::tr("Script"), QString(), {}});
    }
    return functions;
}

ExpressionEditor::ExpressionEditor(const QString& text, const QList<ReportFunction>& functions,
                                   const QList<QPair<QString, QStringList>>& fields, const QList<Variable>& variables,
                                   QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Expression editor"));
    edit_ = new QPlainTextEdit(text);
    entries_ = new QTreeWidget;
    entries_->setHeaderHidden(true);
    auto entry = [](QTreeWidgetItem* parent, const QString& caption, const QString& code, const QString& tip) {
        auto* item = new QTreeWidgetItem(parent, {caption});
        item->setData(0, kCodeRole, code);
        item->setToolTip(0, tip.isEmpty() ? caption : tip);
    };
    auto* functionsItem = new QTreeWidgetItem(entries_, {tr("Functions")});
    QHash<QString, QTreeWidgetItem*> categories;
    // The caller's functions come first, and category headings are created on first use in that
    // order. An empty category falls under "Other", and the QHash only finds an existing heading.
    for (const ReportFunction& f : functions + standardReportFunctions()) {
        const QString category = f.category.isEmpty() ? tr("Other") : f.category;
        QTreeWidgetItem*& holder = categories[category];
        if (!holder)
            holder = new QTreeWidgetItem(functionsItem, {category});
        // Functions insert their name followed by "()", leaving the arguments to be typed.
        entry(holder, f.declaration, functionName(f.declaration) + QStringLiteral("()"), f.description);
    }
    for (const auto& [dataSet, names] : fields) {
        auto* top = new QTreeWidgetItem(entries_, {dataSet});
        for (const QString& field : names)
            entry(top, field, QStringLiteral("<%1.\"%2\">").arg(dataSet, field), {});
    }
    auto* vars = new QTreeWidgetItem(entries_, {tr("Variables")});
    // Category entries are skipped, so variables are listed flat, and each variable's tooltip
    // shows its value.
    for (const Variable& v : variables)
        if (!v.isCategory())
            entry(vars, v.name, QStringLiteral("<%1>").arg(v.name), v.value);
    connect(entries_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QString code = item->data(0, kCodeRole).toString();
        // Headings carry no code, so double-clicking them inserts nothing.
        if (!code.isEmpty())
            insert(code);
    });

    auto* split = new QSplitter;
    split->addWidget(edit_);
    split->addWidget(entries_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    layout->addWidget(buttons);
    resize(720, 420);
}

QString ExpressionEditor::text() const { return edit_->toPlainText(); }

void ExpressionEditor::insert(const QString& code)
{
    QTextCursor cursor = edit_->textCursor();
    const bool inside = insideExpression(edit_->toPlainText(), cursor.position());
    // Outside an expression the code is wrapped, so SUM() becomes [SUM()]. Setting the cursor back
    // leaves the caret after the inserted text.
    cursor.insertText(inside ? code : QLatin1Char('[') + code + QLatin1Char(']'));
    edit_->setTextCursor(cursor);
}

} // namespace report::design
