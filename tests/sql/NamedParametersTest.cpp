#include "sql/NamedParameters.h"

#include <gtest/gtest.h>

using namespace sql;

TEST(NamedParameters, MarkersOutsideQuotesAndCommentsBecomePlaceholders)
{
    const struct { const char* in; const char* out; const char* names; } cases[] = {
        {"UPDATE t SET b=:blob WHERE id=:id", "UPDATE t SET b=? WHERE id=?", "blob,id"},
        {"SELECT ':no', \":no\", `a:b` FROM t WHERE x=:yes", "SELECT ':no', \":no\", `a:b` FROM t WHERE x=?", "yes"},
        {"SELECT 'it''s :no', 'a\\':no' , :p", "SELECT 'it''s :no', 'a\\':no' , ?", "p"},
        {"SELECT 1 -- :no\n, :p # :no\n /* :no */ , :q", "SELECT 1 -- :no\n, ? # :no\n /* :no */ , ?", "p,q"},
        {"SELECT '10:30', :a, :a", "SELECT '10:30', ?, ?", "a,a"},
        {"SELECT 'open :", "SELECT 'open :", ""},
        {"SELECT 5 :", "SELECT 5 :", ""},
    };
    for (const auto& c : cases) {
        const PositionalStatement s = toPositionalParameters(QString::fromUtf8(c.in));
        EXPECT_EQ(s.text, QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(s.names.join(QLatin1Char(',')), QString::fromUtf8(c.names)) << c.in;
    }
}
