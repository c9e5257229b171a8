/*
 * Keeps one process-wide catalogue built from a tables.ini file. Loading copies the file and runs
 * every key of every section through parseFieldKey. It records each field with its type and each
 * calculated field with its expression. Later lookups scan these lists or read the kept file
 * directly; before loading, or after FreeTableCatalogue, they see an empty catalogue.
 */
#include "sql/TableCatalogue.h"

#include "app/state/AppState.h"
#include "sql/TableDefinitions.h"

#include <algorithm>

namespace sql {

namespace {

// The kept file serves the attribute, counter, dictionary and required lookups. The lists hold
// fields in file order.
struct Catalogue {
    rtl::IniFile file;
    QList<CatalogueField> fields;
    QList<CalcField> calcs;
};

Catalogue& catalogue()
{
    static Catalogue instance;
    return instance;
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString attribute(const QString& table, const QString& key)
{
    return QString::fromStdString(catalogue().file.readString(table.toStdString(), key.toStdString()));
}

// A value written as "( text )" keeps its inner text, blanks included.
QString unwrap(QString value)
{
    // The raw value carries its quotes. "\"( a )\"" loses "\"(" and then a final ")\"", leaving "
    // a ". The end is chopped only when the first ")\"" is the last two characters.
    if (value.size() > 4 && value.startsWith(QStringLiteral("\"("))) {
        value.remove(0, 2);
        if (value.indexOf(QStringLiteral(")\"")) == value.size() - 2)
            value.chop(2);
    }
    return value;
}

} // namespace

void LoadTableCatalogue(const QString& path)
{
    rtl::IniFile tables;
    tables.load(path.toStdString());
    LoadTableCatalogue(tables);
}

void LoadTableCatalogue(const rtl::IniFile& tables)
{
    Catalogue& c = catalogue();
    // Freeing first stops fields and calcs of an earlier load from piling up.
    FreeTableCatalogue();
    c.file = tables;
    for (const rtl::IniFile::Section& section : c.file.sections()) {
        const QString table = QString::fromStdString(section.name);
        for (const rtl::IniFile::Entry& entry : section.entries) {
            const FieldKey key = parseFieldKey(QString::fromStdString(entry.key));
            // Dictionary flags and attributes describe a table or field; they are not fields
            // themselves.
            if (key.kind == FieldKind::Dictionary || key.kind == FieldKind::Attribute)
                continue;
            const QString value = QString::fromStdString(entry.value);
            // Counter and Other keys keep their raw value as the type, so a counter's entry holds
            // its start value.
            QString type = value;
            switch (key.kind) {
            case FieldKind::Optional:
            case FieldKind::Required:
                type = declaredType(value);
                break;
            case FieldKind::ForeignKey:
                type = QStringLiteral("INTEGER");
                break;
            case FieldKind::Calculated:
                type = QStringLiteral("CALC");
                // A calculated field goes into both lists: here with its expression, and among the
                // fields with type "CALC".
                c.calcs.append({table, key.name, value});
                break;
            default:
                break;
            }
            c.fields.append({table, key.name, type});
        }
    }
}

void FreeTableCatalogue()
{
    catalogue() = Catalogue();
}

const QList<CatalogueField>& CatalogueFields() { return catalogue().fields; }
const QList<CalcField>& CalcFields() { return catalogue().calcs; }

bool FieldExists(const QString& table, const QString& field)
{
    return std::any_of(catalogue().fields.begin(), catalogue().fields.end(), [&](const CatalogueField& f) {
        return same(f.table, table) && same(f.field, field);
    });
}

QString FieldType(const QString& table, const QString& field)
{
    // This is checked before the list, with case, so "record_count" is a COUNTER for any table,
    // declared or not.
    if (field == QLatin1String("record_count"))
        return QStringLiteral("COUNTER");
    for (const CatalogueField& f : catalogue().fields)
        if (same(f.table, table) && same(f.field, field))
            return f.type;
    return {};
}

qint64 CounterStart(const QString& table)
{
    const rtl::IniFile::Section* section = catalogue().file.section(table.toStdString());
    if (!section)
        return 0;
    // The first counter key of the section decides. A value that is not an integer gives 0.
    for (const rtl::IniFile::Entry& entry : section->entries)
        if (parseFieldKey(QString::fromStdString(entry.key)).kind == FieldKind::Counter)
            return rtl::parseInteger(entry.value).value_or(0);
    return 0;
}

QString TableColumnList(const QString& table, const QString& quote)
{
    const QString q = quote.isEmpty() ? QString(zentra::appState().quoteChar) : quote;
    QStringList items;
    for (const CatalogueField& f : catalogue().fields) {
        if (!same(f.table, table))
            continue;
        // For table "person", IMAGE field "photo" and quote "`", the items are
        // `person`.`photo`,`person`.`photo_filename`.
        items << q + table + q + QLatin1Char('.') + q + f.field + q;
        if (f.type == QLatin1String("IMAGE") || f.type == QLatin1String("FILE"))
            items << q + table + q + QLatin1Char('.') + q + f.field + QStringLiteral("_filename") + q;
    }
    return items.join(QLatin1Char(','));
}

bool IsCalcField(const QString& qualifiedName)
{
    return std::any_of(CalcFields().begin(), CalcFields().end(), [&](const CalcField& f) {
        // This is an exact, case-sensitive comparison of "table.field".
        return f.table + QLatin1Char('.') + f.field == qualifiedName;
    });
}

QPair<QString, QString> SplitQualifiedName(const QString& text)
{
    // Only the first dot splits: "a.b.c" gives ("a", "b.c"), and text without a dot gives (text,
    // "").
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {text, QString()};
    return {text.left(dot), text.mid(dot + 1)};
}

QStringList JoinedTables(const QString& table, const QString& columnList)
{
    QStringList tables;
    for (const QString& item : columnList.split(QLatin1Char(','))) {
        const QString name = SplitQualifiedName(item).first;
        // An empty item (an empty list, a doubled comma) names no table to join.
        if (name.isEmpty() || same(name, table) || std::any_of(tables.begin(), tables.end(), [&](const QString& t) { return same(t, name); }))
            continue;
        tables << name;
    }
    std::sort(tables.begin(), tables.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Each dictionary at position i trades places with the current last item, so the exchanged
    // items lose their alphabetical order. For example, [a (dictionary), b, c] becomes [c, b, a].
    for (qsizetype i = 0; i < tables.size(); ++i)
        if (IsDictionary(tables.at(i)))
            tables.swapItemsAt(i, tables.size() - 1);
    return tables;
}

bool IsDictionary(const QString& table)
{
    // A table is a dictionary only when its "isdictionary" key reads as true; a missing key gives
    // false.
    return catalogue().file.readBool(table.toStdString(), "isdictionary", false);
}

bool IsRequiredField(const QString& table, const QString& field)
{
    const rtl::IniFile& file = catalogue().file;
    // "-" marks a required field, and "+" and "~" mark required foreign keys, as in
    // FieldKey::requiredForeignKey.
    for (const char* prefix : {"-", "~", "+"})
        if (file.hasKey(table.toStdString(), prefix + field.toStdString()))
            return true;
    return false;
}

QString FieldAttribute(const QString& table, const QString& field, int n)
{
    // For n = 1 and field "price", the key read is "@1price".
    return unwrap(attribute(table, QStringLiteral("@%1").arg(n) + field));
}

QString NumberFormat(const QString& table, const QString& field)
{
    // More decimals than a double holds would only show noise.
    constexpr qint64 maxDecimals = 30;
    const rtl::IniFile& file = catalogue().file;
    const std::string section = table.toStdString();
    // Without an "@3" key there are 2 decimals. A value of 0 or less gives "0" with no decimal
    // part.
    const qint64 decimals = std::min(file.readInteger(section, "@3" + field.toStdString(), 2), maxDecimals);
    QString format = QStringLiteral("0");
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    if (file.readBool(section, "@4" + field.toStdString(), false))
        format.prepend(QStringLiteral("#,##"));
    return format;
}

} // namespace sql
