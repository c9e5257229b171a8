#pragma once
// CREATE TABLE statements for the tables of tables.ini, in the SQLite or the
// MySQL form. Every statement is "CREATE TABLE IF NOT EXISTS", so running
// them again leaves existing tables alone.
#include "platform/rtl/IniFile.h"

#include <QString>
#include <QStringList>

namespace sql {

// One statement per section of the file, in file order, for the engine chosen
// at start-up; only the section named `onlyTable` (any case) when it is given.
// A missing file gives no statements.
QStringList CreateTableStatements(const QString& path, const QString& onlyTable = {});
QStringList CreateTableStatements(const rtl::IniFile& tables, const QString& onlyTable, bool mysql);
QString CreateTableStatement(const rtl::IniFile::Section& table, bool mysql);

// Runs the MySQL statements for every table of the project's tables.ini on the
// MySQL connection, with the foreign key checks off meanwhile. The first
// failure is shown as "Exception raised with message: " and the engine's text
// and stops the rest. False when not connected or when a statement failed.
bool CreateMySQLTables();

} // namespace sql
