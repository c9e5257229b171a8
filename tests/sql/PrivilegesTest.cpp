#include "sql/MySqlPrivileges.h"

#include <gtest/gtest.h>

using namespace sql;

TEST(GrantText, PrivilegesAreReadLongestNameFirst)
{
    const QSet<QString> granted = ParseGrantPrivileges(QStringLiteral(
        "GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER ON `shop`.* TO `clerk`@`%`"));
    EXPECT_EQ(granted, (QSet<QString>{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                      QStringLiteral("DELETE"), QStringLiteral("CREATE"), QStringLiteral("ALTER")}));

    const QSet<QString> views = ParseGrantPrivileges(
        QStringLiteral("GRANT CREATE VIEW, ALTER ROUTINE, SHOW VIEW ON `shop`.* TO `x`@`%`"));
    EXPECT_EQ(views, (QSet<QString>{QStringLiteral("CREATE VIEW"), QStringLiteral("ALTER ROUTINE"),
                                    QStringLiteral("SHOW VIEW")}));

    EXPECT_FALSE(ParseGrantPrivileges(QStringLiteral("GRANT SELECT ON `shop`.* TO `x`@`%`"))
                     .contains(QStringLiteral("CREATE")));
    EXPECT_FALSE(ParseGrantPrivileges(QStringLiteral("grant create on shop.* to x")).contains(QStringLiteral("CREATE")));
    const QSet<QString> all = ParseGrantPrivileges(QStringLiteral("GRANT ALL PRIVILEGES ON `shop`.* TO `x`@`%`"));
    EXPECT_TRUE(all.contains(QStringLiteral("CREATE")));
    EXPECT_TRUE(all.contains(QStringLiteral("SUPER")));
}
