#pragma once
// Writing a report back as a report file (.fr3, UTF-8 XML) that this engine
// and the format's other readers take: what the reader understood is written
// from the model, everything else as it was read.
#include "platform/report/ReportModel.h"

#include <QByteArray>
#include <QString>

namespace report {

QByteArray writeReport(const Report& report);
// False with `error` set when the file cannot be written.
bool writeReportFile(const Report& report, const QString& path, QString* error = nullptr);

} // namespace report
