#pragma once
// Where the test MariaDB server that ctest starts is found: its address and
// logins come from the ZENTRA_TEST_MYSQL_* variables; without a host there
// is no server and the MariaDB tests skip.
#include "sql/MySqlConnection.h"

#include <QtGlobal>

namespace testsupport {

inline bool haveTestMariaDb()
{
    return !qEnvironmentVariableIsEmpty("ZENTRA_TEST_MYSQL_HOST");
}

// The server's settings for the given login (the user named by the
// variable), with no database chosen.
inline sql::MySqlSettings testMariaDbSettings(const char* userVariable = "ZENTRA_TEST_MYSQL_USER")
{
    sql::MySqlSettings s;
    s.host = qEnvironmentVariable("ZENTRA_TEST_MYSQL_HOST");
    s.port = qEnvironmentVariableIntValue("ZENTRA_TEST_MYSQL_PORT");
    s.user = qEnvironmentVariable(userVariable);
    s.password = qEnvironmentVariable("ZENTRA_TEST_MYSQL_PASSWORD");
    return s;
}

} // namespace testsupport
