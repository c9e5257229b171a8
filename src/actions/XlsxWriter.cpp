/*
 * Packs one worksheet into an .xlsx zip. sheetXml renders the rows and hands every number or date
 * format it meets to a Styles object, so styles.xml can only be built after the worksheet.
 * WriteXlsx then adds the fixed package parts and the generated ones and saves the archive. Style
 * 0 is plain and 1 is the shaded header; each custom format gets style 2 and up, with format ids
 * from 164.
 */
#include "actions/XlsxWriter.h"
#include "platform/document/ZipArchive.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <cmath>

namespace zentra::actions {

namespace {

// Text for XML content and attributes; characters XML cannot carry are left out.
QString xmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '&')
            out += QLatin1String("&amp;");
        else if (u == '<')
            out += QLatin1String("&lt;");
        else if (u == '>')
            out += QLatin1String("&gt;");
        else if (u == '"')
            out += QLatin1String("&quot;");
        else if (u >= 0x20 || u == '\t' || u == '\n')
            out += c;
        else if (u == '\r')
            continue;
    }
    return out;
}

// Cell styles: 0 the default, 1 the header, then one per number format.
class Styles {
public:
    // Formats are numbered in the order first seen: "0.00" first gives index 0 and style 2, then
    // "yyyy-mm-dd" gives 1 and style 3; a repeated format reuses its style.
    int styleOf(const QString& format)
    {
        // An empty format means general, style 0, which sheetXml writes without an s attribute.
        if (format.isEmpty())
            return 0;
        if (!m_formats.contains(format))
            m_formats.insert(format, int(m_formats.size()));
        return 2 + m_formats.value(format);
    }

    QByteArray xml() const
    {
        // QMap iterates by key, so the formats are put back in first-seen order: slot i holds the
        // format whose index is i.
        QList<QString> byIndex(m_formats.size());
        for (auto it = m_formats.begin(); it != m_formats.end(); ++it)
            byIndex[it.value()] = it.key();
        QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                     "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
        // The numFmts element is left out when no cell asked for a custom format.
        if (!byIndex.isEmpty()) {
            out += QStringLiteral("<numFmts count=\"%1\">").arg(byIndex.size());
            for (int i = 0; i < byIndex.size(); ++i)
                out += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(164 + i).arg(xmlText(byIndex[i]));
            out += QStringLiteral("</numFmts>");
        }
        // The header xf refers to fill index 2, the solid grey one, so the order of these fills
        // matters.
        out += QStringLiteral(
            "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
            "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill>"
            "<fill><patternFill patternType=\"gray125\"/></fill>"
            "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFC8C8C8\"/><bgColor indexed=\"64\"/></patternFill></fill></fills>"
            "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>");
        // The count is the two fixed xfs plus one per format, matching the 2 + index that styleOf
        // returns.
        out += QStringLiteral("<cellXfs count=\"%1\">").arg(2 + byIndex.size());
        out += QStringLiteral("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                              "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyFill=\"1\"/>");
        // Xf 2 + i uses numFmtId 164 + i, so a cell's style index and its format stay paired.
        for (int i = 0; i < byIndex.size(); ++i)
            out += QStringLiteral("<xf numFmtId=\"%1\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                                  "applyNumberFormat=\"1\"/>")
                       .arg(164 + i);
        out += QStringLiteral("</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
                              "</cellStyles></styleSheet>");
        return out.toUtf8();
    }

private:
    QMap<QString, int> m_formats;
};

QString numberText(double value)
{
    // NaN and infinities have no spreadsheet value and are written as 0.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Seventeen significant digits give back the same double when read: 0.1 is written
    // "0.10000000000000001".
    return QString::number(value, 'g', 17);
}

QByteArray sheetXml(const XlsxSheet& sheet, Styles& styles)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                 "<sheetData>");
    for (int r = 0; r < sheet.rows.size(); ++r) {
        out += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        // Every cell of the header row gets style 1, so any number format of those cells is
        // dropped.
        const bool header = sheet.headerRow && r == 0;
        const XlsxRow& row = sheet.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const XlsxCell& cell = row[c];
            const QString ref = XlsxColumnName(c) + QString::number(r + 1);
            // Text cells pass an empty format and always get style 0, even when their format field
            // is set.
            const int style = header ? 1 : styles.styleOf(cell.kind == XlsxCell::Kind::Text ? QString() : cell.format);
            const QString styleAttribute = style ? QStringLiteral(" s=\"%1\"").arg(style) : QString();
            switch (cell.kind) {
            case XlsxCell::Kind::Empty:
                // Empty cells are written only in the header row, so the shading covers the whole
                // header; elsewhere they are skipped.
                if (header)
                    out += QStringLiteral("<c r=\"%1\"%2/>").arg(ref, styleAttribute);
                break;
            case XlsxCell::Kind::Text:
                // Inline strings with xml:space="preserve" keep leading and trailing spaces, and
                // no shared-string table is needed.
                out += QStringLiteral("<c r=\"%1\"%2 t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
                           .arg(ref, styleAttribute, xmlText(cell.text));
                break;
            case XlsxCell::Kind::Number:
            // A date-time is stored as its serial number; only its number format makes it show as
            // a date.
            case XlsxCell::Kind::DateTime:
                out += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>").arg(ref, styleAttribute, numberText(cell.value));
                break;
            }
        }
        out += QStringLiteral("</row>");
    }
    out += QStringLiteral("</sheetData></worksheet>");
    return out.toUtf8();
}

// Declares the three parts WriteXlsx adds under xl/; each part name must match the path used
// there.
const char* const kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";

const char* const kPackageRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";

const char* const kWorkbookRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";

QByteArray workbookXml(const QString& sheetName)
{
    // Sheet names are at most 31 characters and may not hold : \ / ? * [ ].
    QString name = sheetName;
    for (QChar c : QStringLiteral(":\\/?*[]"))
        name.remove(c);
    // The cut comes after the removal: "Q1: Sales/Costs" becomes "Q1 SalesCosts" before the
    // 31-character limit applies.
    name = name.left(31);
    // A name made only of forbidden characters falls back to Sheet1.
    if (name.isEmpty())
        name = QStringLiteral("Sheet1");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
        .arg(xmlText(name))
        .toUtf8();
}

} // namespace

QString XlsxColumnName(int column)
{
    QString name;
    // Bijective base 26 over column + 1: column 26 gives n 27, letter A (26 % 26), then n 1,
    // letter A, so "AA"; column 25 gives "Z". A negative column gives an empty string.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

bool WriteXlsx(const QString& path, const XlsxSheet& sheet, QString* error)
{
    Styles styles;
    // The worksheet is built first because this call fills styles with the formats that styles.xml
    // lists.
    const QByteArray worksheet = sheetXml(sheet, styles);
    document::ZipArchive zip;
    // The && chain stops at the first part that fails to add.
    const bool packed = zip.add(QStringLiteral("[Content_Types].xml"), kContentTypes)
        && zip.add(QStringLiteral("_rels/.rels"), kPackageRelations)
        && zip.add(QStringLiteral("xl/workbook.xml"), workbookXml(sheet.name))
        && zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRelations)
        && zip.add(QStringLiteral("xl/styles.xml"), styles.xml())
        && zip.add(QStringLiteral("xl/worksheets/sheet1.xml"), worksheet);
    if (!packed) {
        if (error)
            *error = QStringLiteral("compression failed");
        return false;
    }
    // Only a saving failure goes back through save's own result and error.
    return zip.save(path, error);
}

} // namespace zentra::actions
