#include "sql/DatePatterns.h"

#include "platform/rtl/FormatSettings.h"

namespace sql {

namespace {

// In the patterns "/" stands for the date separator and ":" for the time separator.
struct FormatPatterns {
    const char* name;
    const char* sqlite;
    const char* mysql;
};

constexpr FormatPatterns knownFormats[] = {
    {"dd/mm/yyyy", "%d/%m/%Y", "%d/%m/%Y"},      {"dd/mm/yy", "%d/%m/%Y", "%d/%m/%y"},
    {"d/m/yy", "%d/%m/%Y", "%e/%c/%y"},          {"d/m/yyyy", "%d/%m/%Y", "%e/%c/%Y"},
    {"d/mm/yy", "%d/%m/%Y", "%e/%m/%y"},         {"dd/mmm/yy", "%d/%m/%Y", "%d/%b/%y"},
    {"dd/mmm/yyyy", "%d/%m/%Y", "%d/%b/%Y"},     {"dd/mmmm/yyyy", "%d/%m/%Y", "%d/%M/%Y"},
    {"yyyy/mm/dd", "%Y/%m/%d", "%Y/%m/%d"},      {"yy/mm/dd", "%Y/%m/%d", "%y/%m/%d"},
    {"m/d/yyyy", "%m/%d/%Y", "%c/%e/%Y"},        {"m/d/yy", "%m/%d/%Y", "%c/%e/%y"},
    {"mm/dd/yy", "%m/%d/%Y", "%m/%d/%y"},        {"mm/dd/yyyy", "%m/%d/%Y", "%m/%d/%Y"},
    {"h:mm:ss", "%H:%M:%S", "%k:%i:%S"},         {"hh:mm:ss", "%H:%M:%S", "%H:%i:%S"},
    {"h:mm:ss ampm", "%H:%M:%S", "%l:%i:%S %p"}, {"hh:mm:ss ampm", "%H:%M:%S", "%h:%i:%S %p"},
};

QString withSeparators(const char* pattern)
{
    const rtl::FormatSettings& fs = rtl::formatSettings();
    QString text = QString::fromLatin1(pattern);
    text.replace(QLatin1Char('/'), QChar(fs.DateSeparator));
    text.replace(QLatin1Char(':'), QChar(fs.TimeSeparator));
    return text;
}

QString pattern(const QString& formatName, const QString& columnType, bool mysql)
{
    const QString name = formatName.toLower();
    for (const FormatPatterns& known : knownFormats)
        if (name == QLatin1String(known.name))
            return withSeparators(mysql ? known.mysql : known.sqlite);
    if (columnType == QLatin1String("DATE"))
        return withSeparators("%m/%d/%Y");
    if (columnType == QLatin1String("TIME"))
        return withSeparators(mysql ? "%H:%i:%s" : "%H:%M:%S");
    return {};
}

} // namespace

QString SQLiteDatePattern(const QString& formatName, const QString& columnType)
{
    return pattern(formatName, columnType, false);
}

QString MySQLDatePattern(const QString& formatName, const QString& columnType)
{
    return pattern(formatName, columnType, true);
}

} // namespace sql
