#pragma once
// The schema and SQL services in one include: the two connections, the table
// catalogue, CREATE TABLE generation, the dialect helpers, lookup lists, date
// patterns and stored-file targets. Statements caused by a user's action run
// through the error-reporting functions of sql/dbSQL.h.
#include "sql/DatePatterns.h"
#include "sql/Database.h"
#include "sql/LookupItems.h"
#include "sql/MySqlPrivileges.h"
#include "sql/SchemaBuilder.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/StoredDateTime.h"
#include "sql/StoredFileTarget.h"
#include "sql/TableCatalogue.h"
