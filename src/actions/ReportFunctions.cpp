// The five functions the runtime adds to report expressions: amounts in
// words, the folder of a file name, a value read with SQL and text replacing.
#include "actions/ReportSession.h"

#include "platform/pascal/Engine.h"
#include "platform/vcl/Dialogs.h"
#include "sql/Database.h"
#include "sql/SqlError.h"
#include "sql/dbSQL.h"
#include "util/uCurrencyToWords.h"

namespace zentra::actions {

namespace {

using pascal::Value;

// Engine strings are UTF-16 and are converted to and from QString with no other change.
QString text(const Value& v) { return QString::fromStdU16String(pascal::toStr(v)); }
Value textValue(const QString& s) { return Value::str(s.toStdU16String()); }

// Null, 64-bit integers and doubles keep their kind. Byte arrays are read as Latin-1 text, and
// every other type as its text form.
Value cellValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return Value();
    case QMetaType::LongLong: return Value::integer(v.toLongLong());
    case QMetaType::Double: return Value::real(v.toDouble());
    case QMetaType::QByteArray: return textValue(QString::fromLatin1(v.toByteArray()));
    default: return textValue(v.toString());
    }
}

// The folder part of a file name, "\" or "/" separated, without the trailing
// separator unless it is a root ("C:\", "\").
QString extractFileDir(const QString& name)
{
    // The cut is the later of the last backslash and the last slash: "C:\dir\a.txt" gives
    // "C:\dir", "C:\a.txt" gives "C:\", "\a" gives "\", "C:a" gives "C:" and "a.txt" gives an
    // empty text.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    if (cut < 0)
        return name.size() >= 2 && name[1] == QLatin1Char(':') ? name.left(2) : QString();
    const bool root = cut == 0 || (cut == 2 && name[1] == QLatin1Char(':'));
    return name.left(root ? cut + 1 : cut);
}

Value sqlExecute(const QString& statement)
{
    try {
        auto rows = sql::db().active().query(statement);
        // Only the first column of the first row is returned; no rows or no columns give a null
        // value.
        if (!rows || !rows->first() || rows->eof() || rows->columnCount() == 0)
            return Value();
        return cellValue(rows->value(0));
    } catch (const sql::SqlError& e) {
        // A statement that returns no cursor gives null without a message. Any other SQL error is
        // shown in the error box and also gives null.
        if (e.message() == QLatin1String("Cursor not returned from Query"))
            return Value();
        sql::ShowSQLErrorBox(nullptr, e.message(), {{QStringLiteral("Script: "), QStringLiteral("SQLExecute")}}, statement);
    }
    return Value();
}

} // namespace

// Each entry holds the Pascal declaration, a category, a description and a callable that reads its
// arguments by position.
QList<report::ReportFunction> runtimeReportFunctions()
{
    const QString toWordsText = QStringLiteral("Converts the specified currency value to words.");
    // One factory makes both ToWords variants: the flag picks the Russian converter, and the rest
    // of the call is shared.
    auto words = [](bool russian) {
        return [russian](pascal::CallContext& c) {
            const double value = pascal::toFloat(c.args[0]);
            const std::u16string currency = pascal::toStr(c.args[1]);
            const int decimals = int(pascal::toInt(c.args[2]));
            const bool fraction = pascal::toBool(c.args[3]);
            return Value::str(russian ? util::ToWordsRu(value, currency, decimals, fraction)
                                      : util::ToWords(value, currency, decimals, fraction));
        };
    };
    return {
        {QStringLiteral("function ToWords(value: real; currencyName: string = 'usd'; qDec: integer = 2; Fraction: boolean = false): string"),
         QStringLiteral("ctString"), toWordsText, words(false)},
        {QStringLiteral("function ToWordsRu(value: real; currencyName: string = 'rub'; qDec: integer = 2; Fraction: boolean = false): string"),
         QStringLiteral("ctString"), toWordsText, words(true)},
        {QStringLiteral("function ExtractFileDir(const FileName: string): string"), QStringLiteral("ctOther"),
         QStringLiteral("Extracts the drive and directory parts from FileName."),
         [](pascal::CallContext& c) { return textValue(extractFileDir(text(c.args[0]))); }},
        {QStringLiteral("function SQLExecute(s: String): Variant"), QStringLiteral("ctOther"), QString(),
         [](pascal::CallContext& c) { return sqlExecute(text(c.args[0])); }},
        {QStringLiteral("function ReplaceStr(const AText, AFromText, AToText: string): string"), QStringLiteral("ctString"), QString(),
         [](pascal::CallContext& c) {
             const QString from = text(c.args[1]);
             QString result = text(c.args[0]);
             // An empty search text leaves the text unchanged. Otherwise matching is
             // case-sensitive and every occurrence is replaced.
             if (!from.isEmpty())
                 result.replace(from, text(c.args[2]), Qt::CaseSensitive);
             return textValue(result);
         }},
    };
}

} // namespace zentra::actions
