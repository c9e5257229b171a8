#include "GridTestSupport.h"
#include "actions/GridToExcel.h"
#include "actions/XlsxWriter.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <zlib.h>

using namespace zentra::actions;

namespace {

quint32 read32(const QByteArray& data, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 read16(const QByteArray& data, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// The members of a zip file by name, inflated and checked against their CRC.
QMap<QString, QByteArray> unzip(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray zip = file.readAll();
    QMap<QString, QByteArray> members;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0) {
        ADD_FAILURE() << "no end of central directory";
        return members;
    }
    qsizetype at = read32(zip, end + 16);
    for (int i = 0; i < read16(zip, end + 10); ++i) {
        EXPECT_EQ(read32(zip, at), 0x02014b50u);
        const quint32 crc = read32(zip, at + 16), packed = read32(zip, at + 20), size = read32(zip, at + 24);
        const quint16 nameLength = read16(zip, at + 28), extra = read16(zip, at + 30), comment = read16(zip, at + 32);
        const quint32 local = read32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        const qsizetype dataAt = local + 30 + read16(zip, local + 26) + read16(zip, local + 28);
        QByteArray data(size, '\0');
        z_stream stream{};
        inflateInit2(&stream, -MAX_WBITS);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + dataAt));
        stream.avail_in = packed;
        stream.next_out = reinterpret_cast<Bytef*>(data.data());
        stream.avail_out = size;
        EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << name.toStdString();
        inflateEnd(&stream);
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), size), crc) << name.toStdString();
        members.insert(name, data);
        at += 46 + nameLength + extra + comment;
    }
    return members;
}

struct SheetCell {
    QString type;  // t attribute
    QString style; // s attribute
    QString value; // <v> or the inline text
};

// The cells of sheet1.xml by reference ("A1"), after checking that every member is well-formed XML.
QMap<QString, SheetCell> sheetCells(const QMap<QString, QByteArray>& members)
{
    for (auto it = members.begin(); it != members.end(); ++it) {
        QXmlStreamReader xml(it.value());
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << it.key().toStdString() << ": " << xml.errorString().toStdString();
    }
    QMap<QString, SheetCell> cells;
    QXmlStreamReader xml(members.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            cells[ref] = {xml.attributes().value(QLatin1String("t")).toString(),
                          xml.attributes().value(QLatin1String("s")).toString(), {}};
        } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
            cells[ref].value = xml.readElementText();
        }
    }
    return cells;
}

class GridToSpreadsheet : public gridtest::SqliteGridFixture {
protected:
    QMap<QString, SheetCell> exported()
    {
        const QString path = folder.filePath(QStringLiteral("grid.xlsx"));
        EXPECT_TRUE(WriteXlsx(path, GridSheet(*grid)));
        const auto members = unzip(path);
        for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                 "xl/styles.xml", "xl/worksheets/sheet1.xml"})
            EXPECT_TRUE(members.contains(QString::fromUtf8(part))) << part;
        return sheetCells(members);
    }
};

} // namespace

TEST_F(GridToSpreadsheet, VisibleColumnsWithCaptionsAndTypedCells)
{
    grid->SetdbListFields(QStringLiteral("orders.number,customers.name,orders.total,orders.day"));
    grid->SetdbListFieldsNames(QStringLiteral("Number,Customer,Total,Day"));
    grid->SetdbSortField(QStringLiteral("orders.number"));
    grid->dbExecute();
    const auto cells = exported();

    const std::pair<const char*, const char*> texts[] = {
        {"A1", "Number"}, {"B1", "Customer"}, {"C1", "Total"}, {"D1", "Day"}, {"A2", "A-1"}, {"B2", "Bob"}};
    for (const auto& [ref, text] : texts) {
        EXPECT_EQ(cells.value(QString::fromUtf8(ref)).type, QStringLiteral("inlineStr")) << ref;
        EXPECT_EQ(cells.value(QString::fromUtf8(ref)).value, QString::fromUtf8(text)) << ref;
    }
    EXPECT_EQ(cells.value(QStringLiteral("C2")).type, QString()); // a number
    EXPECT_EQ(cells.value(QStringLiteral("C2")).value, QStringLiteral("12.5"));
    EXPECT_EQ(cells.value(QStringLiteral("D2")).value, QStringLiteral("45356")); // 2024-03-05
    EXPECT_FALSE(cells.value(QStringLiteral("D2")).style.isEmpty());
    EXPECT_NE(cells.value(QStringLiteral("D2")).style, cells.value(QStringLiteral("C2")).style);
    EXPECT_FALSE(cells.contains(QStringLiteral("C3"))); // an empty total stays empty
    EXPECT_FALSE(cells.contains(QStringLiteral("E1"))); // the hidden key column is left out
    EXPECT_FALSE(cells.contains(QStringLiteral("E2")));
    EXPECT_TRUE(cells.contains(QStringLiteral("A4")));
    EXPECT_FALSE(cells.contains(QStringLiteral("A5")));
}

TEST_F(GridToSpreadsheet, FormulaLikeTextStaysTextAndHeaderOnlyGridGivesOneRow)
{
    grid->SetdbSQL(QStringLiteral("SELECT '=SUM(A1)' AS formula, 'a & <b>' AS markup"));
    grid->dbSQLExecute();
    auto cells = exported();
    EXPECT_EQ(cells.value(QStringLiteral("A2")).type, QStringLiteral("inlineStr"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")).value, QStringLiteral("=SUM(A1)"));
    EXPECT_EQ(cells.value(QStringLiteral("B2")).value, QStringLiteral("a & <b>"));

    grid->SetdbSQL(QStringLiteral("SELECT number FROM orders WHERE 0"));
    grid->dbSQLExecute();
    cells = exported();
    EXPECT_EQ(cells.keys(), QStringList({"A1"}));
}

TEST_F(GridToSpreadsheet, HeadlessExportWritesTheFileAndSaysWhere)
{
    vcl::setHeadless(true);
    grid->SetdbListFields(QStringLiteral("orders.number"));
    grid->dbExecute();
    const QString path = GridToExcel(grid);
    vcl::setHeadless(false);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(unzip(path).contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(path)));
    QFile::remove(path);

    grid->dbClear();
    EXPECT_TRUE(GridToExcel(grid).isEmpty()); // no visible column: nothing to export
    EXPECT_EQ(boxes.size(), 1);
}

TEST(XlsxColumnName, Letters)
{
    const std::pair<int, const char*> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [column, name] : cases)
        EXPECT_EQ(XlsxColumnName(column), QString::fromUtf8(name));
}
