// The client data set's XML data packet: field list, then one ROW element
// per row with a column's value as an attribute (left out for NULL).
#include "script/functions/DataPacket.h"

#include "script/functions/ScriptDataSet.h"

#include <QFile>
#include <QXmlStreamWriter>
#include <algorithm>

namespace zentra::functions {

namespace {

using pascal::Value;

// The data packet's field type of a column, judged by its first value that is not NULL.
QString packetFieldType(sql::ResultSet& rows, int column, int& width)
{
    QString type = QStringLiteral("string");
    width = 1;
    bool typed = false;
    for (bool more = rows.first(); more; more = rows.next()) {
        if (rows.isNull(column))
            continue;
        if (!typed) {
            const Value v = cellValue(rows, column);
            type = v.type == pascal::VT::Int ? QStringLiteral("i8")
                 : v.type == pascal::VT::Double ? QStringLiteral("r8")
                                                : QStringLiteral("string");
            typed = true;
        }
        width = std::max(width, static_cast<int>(rows.asString(column).size()));
    }
    return type;
}

// A column name as an XML attribute name: characters a name cannot hold
// ("count(*)", blanks) become "_", so every packet stays well-formed.
QString packetName(const QString& column)
{
    QString name = column;
    for (QChar& ch : name)
        if (!ch.isLetterOrNumber() && ch != QLatin1Char('_') && ch != QLatin1Char('-') && ch != QLatin1Char('.'))
            ch = QLatin1Char('_');
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == QLatin1Char('_')))
        name.prepend(QLatin1Char('_'));
    return name;
}

} // namespace

void writeDataPacket(sql::ResultSet& rows, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw pascal::ScriptError("Cannot create file \"" + fileName.toStdString() + "\". " + file.errorString().toStdString(),
                                  "EFCreateError");
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (int col = 0; col < rows.columnCount(); ++col) {
        int width = 0;
        const QString type = packetFieldType(rows, col, width);
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), packetName(rows.columnName(col)));
        xml.writeAttribute(QStringLiteral("fieldtype"), type);
        if (type == QLatin1String("string"))
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(width));
    }
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (bool more = rows.first(); more; more = rows.next()) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (int col = 0; col < rows.columnCount(); ++col)
            if (!rows.isNull(col))
                xml.writeAttribute(packetName(rows.columnName(col)), rows.asString(col));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError() || !file.flush())
        throw pascal::ScriptError("Cannot write file \"" + fileName.toStdString() + "\"", "EWriteError");
}

} // namespace zentra::functions
