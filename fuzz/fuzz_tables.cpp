// Any tables.ini must give well-formed CREATE TABLE statements for both
// engines and a catalogue whose queries answer without crashing.
#include "platform/rtl/IniFile.h"
#include "sql/dbModul.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void requireWellFormed(const QStringList& statements, size_t sections, const QString& ending)
{
    if (static_cast<size_t>(statements.size()) != sections)
        std::abort();
    for (const QString& statement : statements)
        if (!statement.startsWith(QLatin1String("CREATE TABLE IF NOT EXISTS ")) || !statement.endsWith(ending))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rtl::IniFile tables;
    tables.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const size_t sections = tables.sections().size();
    requireWellFormed(sql::CreateTableStatements(tables, {}, false), sections, QStringLiteral(");"));
    requireWellFormed(sql::CreateTableStatements(tables, {}, true), sections,
                      QStringLiteral(") ENGINE=INNODB DEFAULT CHARACTER SET=utf8mb4;"));

    sql::LoadTableCatalogue(tables);
    QStringList columns;
    for (const sql::CatalogueField& f : sql::CatalogueFields()) {
        sql::FieldType(f.table, f.field);
        sql::FieldAttribute(f.table, f.field, 1);
        sql::NumberFormat(f.table, f.field);
        sql::IsRequiredField(f.table, f.field);
        sql::CounterStart(f.table);
        sql::CalcExpression(f.table, f.field);
        columns << sql::TableColumnList(f.table);
    }
    const QString list = columns.join(QLatin1Char(','));
    sql::ExpandCalcColumns(list, true);
    for (const rtl::IniFile::Section& section : tables.sections())
        sql::JoinedTables(QString::fromStdString(section.name), list);
    sql::FreeTableCatalogue();
    return 0;
}
