#pragma once
// A small writer of Office Open XML workbooks (.xlsx): one sheet of text,
// number and date cells, the first row optionally shaded as a header. The
// zip container is written with zlib; strings are stored inline, so a text
// beginning with "=" stays text and is never taken for a formula.
#include <QList>
#include <QString>

namespace zentra::actions {

struct XlsxCell {
    enum class Kind { Empty, Text, Number, DateTime };
    Kind kind = Kind::Empty;
    QString text;
    // Number, or date-time as days since 1899-12-30 (the spreadsheet's own serial).
    double value = 0;
    // Number format of a number or date-time cell ("0.00", "yyyy-mm-dd"); empty: general.
    QString format;

    static XlsxCell textCell(const QString& text) { return {Kind::Text, text, 0, {}}; }
    static XlsxCell numberCell(double value, const QString& format = {}) { return {Kind::Number, {}, value, format}; }
    static XlsxCell dateCell(double serial, const QString& format) { return {Kind::DateTime, {}, serial, format}; }
};

using XlsxRow = QList<XlsxCell>;

struct XlsxSheet {
    QString name = QStringLiteral("Sheet1");
    QList<XlsxRow> rows;
    bool headerRow = false; // shade the first row
};

// Writes the workbook; false with `error` set when the file cannot be written.
bool WriteXlsx(const QString& path, const XlsxSheet& sheet, QString* error = nullptr);

// "A", "B", ... "Z", "AA": the letters of a column number counted from 0.
QString XlsxColumnName(int column);

} // namespace zentra::actions
