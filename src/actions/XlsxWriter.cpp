#include "actions/XlsxWriter.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <cmath>
#include <zlib.h>

namespace zentra::actions {

namespace {

// A zip archive of deflated members, collected in memory and written at once.
class ZipArchive {
public:
    bool add(const QString& name, const QByteArray& data)
    {
        QByteArray packed;
        if (!deflateRaw(data, packed))
            return false;
        Member member{name.toUtf8(), quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()))),
                      quint32(packed.size()), quint32(data.size()), quint32(m_body.size())};
        header(m_body, 0x04034b50, member, false);
        m_body += member.name;
        m_body += packed;
        m_members << member;
        return true;
    }

    QByteArray finish() const
    {
        QByteArray out = m_body;
        QByteArray directory;
        for (const Member& member : m_members) {
            header(directory, 0x02014b50, member, true);
            directory += member.name;
        }
        out += directory;
        put32(out, 0x06054b50);
        put16(out, 0);
        put16(out, 0);
        put16(out, quint16(m_members.size()));
        put16(out, quint16(m_members.size()));
        put32(out, quint32(directory.size()));
        put32(out, quint32(m_body.size()));
        put16(out, 0);
        return out;
    }

private:
    struct Member {
        QByteArray name;
        quint32 crc;
        quint32 packedSize;
        quint32 size;
        quint32 offset;
    };

    static void put16(QByteArray& out, quint16 v)
    {
        out += char(v & 0xff);
        out += char(v >> 8);
    }
    static void put32(QByteArray& out, quint32 v)
    {
        put16(out, quint16(v & 0xffff));
        put16(out, quint16(v >> 16));
    }

    // The local header, or with `central` the central directory entry.
    void header(QByteArray& out, quint32 signature, const Member& member, bool central) const
    {
        put32(out, signature);
        if (central)
            put16(out, 20); // made by
        put16(out, 20);     // needed to extract
        put16(out, 0x0800); // names in UTF-8
        put16(out, 8);      // deflate
        put16(out, m_time);
        put16(out, m_date);
        put32(out, member.crc);
        put32(out, member.packedSize);
        put32(out, member.size);
        put16(out, quint16(member.name.size()));
        put16(out, 0); // extra field
        if (!central)
            return;
        put16(out, 0); // comment
        put16(out, 0); // disk
        put16(out, 0); // internal attributes
        put32(out, 0); // external attributes
        put32(out, member.offset);
    }

    static bool deflateRaw(const QByteArray& data, QByteArray& packed)
    {
        z_stream stream{};
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        packed.resize(qsizetype(deflateBound(&stream, uLong(data.size()))));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        stream.avail_in = uInt(data.size());
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = uInt(packed.size());
        const int rc = deflate(&stream, Z_FINISH);
        packed.resize(qsizetype(stream.total_out));
        deflateEnd(&stream);
        return rc == Z_STREAM_END;
    }

    static quint16 dosTime(const QTime& t) { return quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2)); }
    static quint16 dosDate(const QDate& d) { return quint16(((d.year() - 1980) << 9) | (d.month() << 5) | d.day()); }

    QByteArray m_body;
    QList<Member> m_members;
    quint16 m_time = dosTime(QTime::currentTime());
    quint16 m_date = dosDate(QDate::currentDate());
};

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
    int styleOf(const QString& format)
    {
        if (format.isEmpty())
            return 0;
        if (!m_formats.contains(format))
            m_formats.insert(format, int(m_formats.size()));
        return 2 + m_formats.value(format);
    }

    QByteArray xml() const
    {
        QList<QString> byIndex(m_formats.size());
        for (auto it = m_formats.begin(); it != m_formats.end(); ++it)
            byIndex[it.value()] = it.key();
        QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                     "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
        if (!byIndex.isEmpty()) {
            out += QStringLiteral("<numFmts count=\"%1\">").arg(byIndex.size());
            for (int i = 0; i < byIndex.size(); ++i)
                out += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(164 + i).arg(xmlText(byIndex[i]));
            out += QStringLiteral("</numFmts>");
        }
        out += QStringLiteral(
            "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
            "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill>"
            "<fill><patternFill patternType=\"gray125\"/></fill>"
            "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFC8C8C8\"/><bgColor indexed=\"64\"/></patternFill></fill></fills>"
            "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>");
        out += QStringLiteral("<cellXfs count=\"%1\">").arg(2 + byIndex.size());
        out += QStringLiteral("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                              "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyFill=\"1\"/>");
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
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', 17);
}

QByteArray sheetXml(const XlsxSheet& sheet, Styles& styles)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                 "<sheetData>");
    for (int r = 0; r < sheet.rows.size(); ++r) {
        out += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        const bool header = sheet.headerRow && r == 0;
        const XlsxRow& row = sheet.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const XlsxCell& cell = row[c];
            const QString ref = XlsxColumnName(c) + QString::number(r + 1);
            const int style = header ? 1 : styles.styleOf(cell.kind == XlsxCell::Kind::Text ? QString() : cell.format);
            const QString styleAttribute = style ? QStringLiteral(" s=\"%1\"").arg(style) : QString();
            switch (cell.kind) {
            case XlsxCell::Kind::Empty:
                if (header)
                    out += QStringLiteral("<c r=\"%1\"%2/>").arg(ref, styleAttribute);
                break;
            case XlsxCell::Kind::Text:
                out += QStringLiteral("<c r=\"%1\"%2 t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
                           .arg(ref, styleAttribute, xmlText(cell.text));
                break;
            case XlsxCell::Kind::Number:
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
    name = name.left(31);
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
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

bool WriteXlsx(const QString& path, const XlsxSheet& sheet, QString* error)
{
    Styles styles;
    const QByteArray worksheet = sheetXml(sheet, styles);
    ZipArchive zip;
    const bool packed = zip.add(QStringLiteral("[Content_Types].xml"), kContentTypes)
        && zip.add(QStringLiteral("_rels/.rels"), kPackageRelations)
        && zip.add(QStringLiteral("xl/workbook.xml"), workbookXml(sheet.name))
        && zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRelations)
        && zip.add(QStringLiteral("xl/styles.xml"), styles.xml())
        && zip.add(QStringLiteral("xl/worksheets/sheet1.xml"), worksheet);
    QSaveFile file(path);
    if (!packed || !file.open(QIODevice::WriteOnly) || file.write(zip.finish()) < 0 || !file.commit()) {
        if (error)
            *error = packed ? file.errorString() : QStringLiteral("compression failed");
        return false;
    }
    return true;
}

} // namespace zentra::actions
