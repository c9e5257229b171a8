#pragma once
// What the MySQL user may do, read from "SHOW GRANTS;". Start-up asks it
// whether the CREATE privilege is there before it creates tables.
#include <QSet>
#include <QString>
#include <optional>

namespace sql {

// The privileges named in one grant text; every privilege for "ALL PRIVILEGES".
QSet<QString> ParseGrantPrivileges(const QString& grantText);
// Runs "SHOW GRANTS;" (errors reported as by OpenQuery) and reads the second
// grant row. No answer when the query fails or does not give exactly two rows.
std::optional<QSet<QString>> CheckMySQLPrivileges();

} // namespace sql
