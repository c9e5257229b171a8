#pragma once
// Reading report files (.fr3): the XML of the format's versions 4 to 6 as
// projects carry them. Files written on Windows are taken as they come:
// UTF-8 with or without a byte-order mark, UTF-16, or a declared Windows
// single-byte encoding; numbers with "," or "." decimals; pictures in their
// packed binary form. A damaged file keeps what was read before the damage.
#include "platform/report/ReportModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace report {

struct ReadResult {
    Report report;
    // Set when the file could not be read as a report at all, or was damaged
    // part way (then `report` holds what came before the damage).
    QString error;
    // Parts left out (unknown object classes and the like), one message each.
    QStringList warnings;
    bool usable = false; // at least one page was read
};

// `fileName` names the file in messages.
ReadResult readReport(const QByteArray& bytes, const QString& fileName);
ReadResult readReportFile(const QString& path);

// The text of a file's bytes: byte-order marks and the declared encoding honoured.
QString decodeReportText(const QByteArray& bytes);

// Attribute values as the format writes them.
double parseNumber(const QString& text, double fallback = 0);
bool parseBool(const QString& text, bool fallback = false);
// A colour number (blue-green-red, system colours negative); invalid for "none".
QColor parseColor(const QString& text);
// The image bytes of a packed picture value (hex text of class name and data).
QByteArray unpackPicture(const QString& hex);

} // namespace report
