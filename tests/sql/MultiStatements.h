#pragma once
// One text of several statements behaves the same on both engines: every
// statement runs in order, the rows are the last row-giving statement's, and a
// failing statement is an error (the ones before it have run).
#include "sql/Connection.h"
#include "sql/SqlError.h"

#include <gtest/gtest.h>

namespace sqltest {

inline void expectEveryStatementRuns(sql::Connection& c)
{
    c.execute(QStringLiteral("CREATE TABLE multi (x INTEGER)"));
    auto counted = c.query(QStringLiteral("INSERT INTO multi VALUES (1); INSERT INTO multi VALUES (2);\n"
                                          "SELECT count(*) FROM multi;"));
    ASSERT_TRUE(counted->first());
    EXPECT_EQ(counted->asInteger(0), 2);

    c.query(QStringLiteral("INSERT INTO multi VALUES (3); INSERT INTO multi VALUES (4)"));
    c.execute(QStringLiteral("INSERT INTO multi VALUES (5); INSERT INTO multi VALUES (6)"));
    EXPECT_THROW(c.query(QStringLiteral("INSERT INTO multi VALUES (7); INSERT INTO no_such_table VALUES (1)")),
                 sql::SqlError);
    auto all = c.query(QStringLiteral("SELECT count(*), max(x) FROM multi"));
    ASSERT_TRUE(all->first());
    EXPECT_EQ(all->asInteger(0), 7) << "no statement was dropped";
    EXPECT_EQ(all->asInteger(1), 7);
}

} // namespace sqltest
