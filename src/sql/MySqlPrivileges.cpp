#include "sql/MySqlPrivileges.h"

#include "sql/dbSQL.h"

namespace sql {

namespace {

// Tested in this order, each removed once found, so that a longer name is
// never counted again as its shorter head ("ALTER ROUTINE" before "ALTER").
const char* const privilegeNames[] = {
    "ALTER ROUTINE", "ALTER", "CREATE ROLE", "CREATE ROUTINE", "CREATE TABLESPACE",
    "CREATE TEMPORARY TABLES", "CREATE USER", "CREATE VIEW", "CREATE", "DELETE", "DROP ROLE", "DROP",
    "EVENT", "EXECUTE", "FILE", "GRANT OPTION", "INDEX", "INSERT", "LOCK TABLES", "PROCESS", "PROXY",
    "REFERENCES", "RELOAD", "REPLICATION CLIENT", "REPLICATION SLAVE", "SELECT", "SHOW DATABASES",
    "SHOW VIEW", "SHUTDOWN", "SUPER", "TRIGGER", "UPDATE", "USAGE",
};

} // namespace

QSet<QString> ParseGrantPrivileges(const QString& grantText)
{
    QSet<QString> privileges;
    const bool all = grantText.contains(QLatin1String("ALL PRIVILEGES"));
    QString rest = grantText;
    for (const char* name : privilegeNames) {
        const QString privilege = QString::fromLatin1(name);
        if (all) {
            privileges.insert(privilege);
        } else if (rest.contains(privilege)) {
            privileges.insert(privilege);
            rest.remove(privilege);
        }
    }
    return privileges;
}

std::optional<QSet<QString>> CheckMySQLPrivileges()
{
    std::unique_ptr<ResultSet> grants;
    if (!OpenQuery(QStringLiteral("SHOW GRANTS;"), nullptr, nullptr, grants) || grants->rowCount() != 2)
        return std::nullopt;
    grants->first();
    grants->next();
    return ParseGrantPrivileges(grants->asString(0));
}

} // namespace sql
