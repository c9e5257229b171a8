#pragma once
// The declared kind of a result column, as scripts see it in the class of a
// data set's field: taken from the type SQLite keeps for the column or from
// the MySQL/MariaDB field description. `size` is the length of a text column
// in characters and the number of decimals of an exact decimal column.
#include <QString>

namespace sql {

enum class ColumnKind {
    Unknown,
    String,
    Smallint,
    Integer,
    Word,
    Boolean,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
    AutoInc,
    Blob,
    Memo,
    Graphic,
    WideString,
    Largeint,
};

struct ColumnType {
    ColumnKind kind = ColumnKind::Unknown;
    int size = 0;
};

// A type as written in CREATE TABLE ("VARCHAR(40)", "INTEGER", "DECIMAL(10,2)",
// "DATETIME", ...); Unknown when empty. `rowIdAlias` marks SQLite's
// INTEGER PRIMARY KEY, which numbers new rows itself.
ColumnType columnTypeOfDeclaration(const QString& declared, bool rowIdAlias = false);

} // namespace sql
