#pragma once
// Rows written as the XML data packet of a client data set, UTF-8.
#include "sql/ResultSet.h"

#include <QString>

namespace zentra::functions {

// Every row of `rows` (the cursor ends past the last row) into `fileName`;
// a file that cannot be written is a script error.
void writeDataPacket(sql::ResultSet& rows, const QString& fileName);

} // namespace zentra::functions
