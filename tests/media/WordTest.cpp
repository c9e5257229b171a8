// TWord over real documents: templates filled and saved as .docx, .odt, PDF
// and text, read back; the positions and paragraph marks scripts count on;
// damaged and foreign files as clear script errors.
#include "scriptfuncs/ScriptFixture.h"

#include "platform/document/OpenDocument.h"
#include "platform/document/WordDocument.h"
#include "platform/document/ZipReader.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

const QByteArray kStyles = "<?xml version=\"1.0\"?><w:styles xmlns:w=\"x\"><w:style w:styleId=\"Title\"/></w:styles>";

// A .docx of that body, with a styles part when there are styles.
QByteArray docxOf(const QByteArray& body, const QByteArray& styles = {})
{
    document::ZipArchive zip;
    zip.add(QStringLiteral("[Content_Types].xml"), "<Types/>");
    zip.add(QStringLiteral("word/document.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                + body + "</w:body></w:document>");
    if (!styles.isEmpty())
        zip.add(QStringLiteral("word/styles.xml"), styles);
    return zip.finish();
}

// A template as a word processor writes it: the placeholder split over two
// runs (the second bold), a run of one space, a table cell, a picture run.
QByteArray docxTemplate()
{
    const QByteArray body =
        "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t>Dear [NA</w:t></w:r><w:r><w:rPr><w:b/></w:rPr>"
        "<w:t>ME],</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>From</w:t></w:r><w:r><w:t xml:space=\"preserve\"> </w:t></w:r><w:r><w:t>[city] &amp; [CITY]</w:t></w:r>"
        "<w:r><w:drawing/></w:r></w:p>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Total: [SUM]</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
        "<w:p/>";
    return docxOf(body, kStyles);
}

QByteArray odtTemplate()
{
    document::ZipArchive zip;
    document::addOpenDocument(zip, "application/vnd.oasis.opendocument.text",
                              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ")
                                  + document::kOfficeNamespaces
                                  + "><office:body><office:text><text:h>Order [NO]</text:h>"
                                    "<text:p>For <text:span>[cli</text:span>ent]</text:p></office:text></office:body>"
                                    "</office:document-content>");
    return zip.finish();
}

// An OpenDocument text of the given paragraphs' XML, with automatic styles.
QByteArray odtOf(const QByteArray& styles, const QByteArray& paragraphs)
{
    document::ZipArchive zip;
    document::addOpenDocument(zip, "application/vnd.oasis.opendocument.text",
                              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ")
                                  + document::kOfficeNamespaces + "><office:automatic-styles>" + styles
                                  + "</office:automatic-styles><office:body><office:text>" + paragraphs
                                  + "</office:text></office:body></office:document-content>");
    return zip.finish();
}

// Which runs of a document are bold, as "text*" for bold and "text" for plain.
QString boldMarks(const document::WordDocument& doc)
{
    QStringList marks;
    for (const auto& paragraph : doc.content())
        for (const auto& run : paragraph)
            marks << run.text + (run.bold ? QStringLiteral("*") : QString());
    return marks.join(QLatin1Char('|'));
}

class Word : public scriptfuncs::ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        writeFile(QStringLiteral("letter.docx"), docxTemplate());
        writeFile(QStringLiteral("order.odt"), odtTemplate());
    }
    QString reopened(const QString& name)
    {
        QString error;
        auto doc = document::WordDocument::open(path(name), &error);
        return doc ? doc->text() : QStringLiteral("<") + error + QLatin1Char('>');
    }
    QByteArray member(const QString& archive, const QString& name)
    {
        document::ZipReader zip;
        EXPECT_TRUE(zip.read(readFile(archive)));
        return zip.member(name);
    }
    // A script that works on one document in W and quits at the end.
    QString runWord(const QString& statements)
    {
        return run(QStringLiteral("W := TWord.Create;\ntry\n") + statements + QStringLiteral("\nfinally W.Quit; W.Free; end;"),
                   QStringLiteral("var W: TWord;"));
    }
};

TEST_F(Word, FillsADocxTemplateAndKeepsItsFormattingAndParts)
{
    const QString out = runWord(QStringLiteral("W.AddTemplate(%1);\n"
                                               "Write(BoolToStr(W.FindAndReplace('[name]', 'Ann <Lee>'), True) + ' ');\n"
                                               "Write(BoolToStr(W.FindAndReplace('[CITY]', 'Oslo', False), True) + ' ');\n"
                                               "Write(BoolToStr(W.FindAndReplace('[SUM]', '12.50'#13'Paid'), True) + ' ');\n"
                                               "Write(BoolToStr(W.FindAndReplace('[none]', 'x'), True) + ' ');\n"
                                               "W.SaveAs(%2);\n"
                                               "Write(W.GetDocumentName(1) + ' ' + IntToStr(W.DocumentsCount));")
                                    .arg(quoted(path(QStringLiteral("letter.docx"))), quoted(path(QStringLiteral("out.docx")))));
    EXPECT_EQ(out, QStringLiteral("True True True False out.docx 1"));
    EXPECT_EQ(reopened(QStringLiteral("out.docx")),
              QStringLiteral("Dear Ann <Lee>,\rFrom Oslo & [CITY]\rTotal: 12.50\rPaid\r\r"));
    const QByteArray xml = member(QStringLiteral("out.docx"), QStringLiteral("word/document.xml"));
    EXPECT_TRUE(xml.contains("<w:pStyle w:val=\"Title\"/>"));
    EXPECT_TRUE(xml.contains("<w:b/>"));
    EXPECT_TRUE(xml.contains("Ann &lt;Lee>"));
    EXPECT_EQ(xml.count("<w:drawing/>"), 1);
    EXPECT_EQ(member(QStringLiteral("out.docx"), QStringLiteral("word/styles.xml")), kStyles);
    // The template itself is left as it was.
    EXPECT_EQ(reopened(QStringLiteral("letter.docx")), QStringLiteral("Dear [NAME],\rFrom [city] & [CITY]\rTotal: [SUM]\r\r"));
}

TEST_F(Word, InsertsAtWordsPositionsAndParagraphMarks)
{
    const QString out = runWord(QStringLiteral("W.AddDocument;\n"
                                               "W.InsertAfter('world');\n"
                                               "W.InsertBefore('Hello ');\n"
                                               "W.Insert('big ', 6);\n"
                                               "W.RangeInsertBefore('>');\n"
                                               "W.SetRange(5, 14);\n"
                                               "W.RangeInsertAfter(#13'Second line');\n"
                                               "W.InsertAfter('!');\n"
                                               "W.Insert('x', 1000);\n"
                                               "Write(W.ActiveDocumentText);"));
    EXPECT_EQ(out, QStringLiteral(">Hello big wor\rSecond lineld!x\r"));
}

TEST_F(Word, OdtTemplatesAndTheOtherFormats)
{
    writeFile(QStringLiteral("part.txt"), QByteArray("\xEF\xBB\xBFLine one\r\nLine two"));
    runWord(QStringLiteral("W.AddTemplate(%1);\n"
                           "W.FindAndReplace('[no]', '42');\n"
                           "W.FindAndReplace('[client]', 'Acme');\n"
                           "W.InsertFile(%2);\n"
                           "W.SaveAs(%3); W.SaveAs(%4); W.SaveAs(%5); W.SaveAs(%6);")
                .arg(quoted(path(QStringLiteral("order.odt"))), quoted(path(QStringLiteral("part.txt"))),
                     quoted(path(QStringLiteral("out.odt"))), quoted(path(QStringLiteral("out.docx"))),
                     quoted(path(QStringLiteral("out.txt"))), quoted(path(QStringLiteral("out.pdf")))));
    const QString expected = QStringLiteral("Line one\rLine twoOrder 42\rFor Acme\r");
    EXPECT_EQ(reopened(QStringLiteral("out.odt")), expected);
    EXPECT_EQ(reopened(QStringLiteral("out.docx")), expected);
    EXPECT_EQ(member(QStringLiteral("out.odt"), QStringLiteral("mimetype")), "application/vnd.oasis.opendocument.text");
    EXPECT_EQ(readFile(QStringLiteral("out.txt")), expected.chopped(1).replace(QLatin1Char('\r'), QStringLiteral("\r\n")).toUtf8());
    const QByteArray pdf = readFile(QStringLiteral("out.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path(QStringLiteral("out.pdf")), QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(20000));
        EXPECT_TRUE(text.readAllStandardOutput().contains("For Acme"));
    }
}

TEST_F(Word, OdfSpaceElementsAreReadAsTheCharactersTheyStandFor)
{
    writeFile(QStringLiteral("spaces.odt"),
              odtOf({}, "<text:p>  A<text:s text:c=\"3\"/>B<text:tab/>C<text:line-break/>D \n  <text:span>E</text:span>"
                        "<text:s/></text:p><text:p><text:s text:c=\"2\"/>F</text:p>"));
    const QString expected = QStringLiteral("A   B\tC\vD E \r  F\r");
    EXPECT_EQ(reopened(QStringLiteral("spaces.odt")), expected);
    runWord(QStringLiteral("W.Open(%1); W.SaveAs(%2); W.SaveAs(%3);")
                .arg(quoted(path(QStringLiteral("spaces.odt"))), quoted(path(QStringLiteral("again.odt"))),
                     quoted(path(QStringLiteral("converted.odt")))));
    for (const char* name : {"again.odt", "converted.odt"})
        EXPECT_EQ(reopened(QString::fromUtf8(name)), expected) << name;
    const QByteArray xml = member(QStringLiteral("again.odt"), QStringLiteral("content.xml"));
    EXPECT_TRUE(xml.contains("<text:s text:c=\"2\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<text:tab/>"));
    EXPECT_TRUE(xml.contains("<text:line-break/>"));
}

TEST_F(Word, InsertFileBringsInParagraphsWithTheirFormatting)
{
    writeFile(QStringLiteral("part.docx"),
              docxOf("<w:p><w:r><w:t>one </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r><w:r><w:tab/><w:t>x</w:t></w:r></w:p>"
                     "<w:p><w:r><w:rPr><w:b w:val=\"0\"/></w:rPr><w:t>two</w:t></w:r></w:p>"
                     "<w:p><w:r><w:rPr><w:b/><w:i/></w:rPr><w:t>three</w:t></w:r></w:p>"));
    writeFile(QStringLiteral("part.odt"),
              odtOf("<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
                    "fo:font-weight=\"bold\"/></style:style>",
                    "<text:p>one <text:span text:style-name=\"T1\">bold</text:span><text:tab/>x</text:p>"
                    "<text:p>two</text:p><text:h><text:span text:style-name=\"T1\">three</text:span></text:h>"));
    writeFile(QStringLiteral("into.docx"), docxOf("<w:p><w:r><w:t>[B]</w:t></w:r></w:p>"));
    writeFile(QStringLiteral("into.odt"), odtOf({}, "<text:p>[B]</text:p>"));
    writeFile(QStringLiteral("a.txt"), "[A]");
    for (const char* source : {"part.docx", "part.odt"})
        for (const char* target : {"into.docx", "into.odt"}) {
            const QString saved = QStringLiteral("out.") + QFileInfo(QString::fromUtf8(target)).suffix();
            runWord(QStringLiteral("W.Open(%1); W.InsertFile(%2);\nW.InsertFile(%3); W.InsertFile(%3);\nW.SaveAs(%4);")
                        .arg(quoted(path(QString::fromUtf8(target))), quoted(path(QStringLiteral("a.txt"))),
                             quoted(path(QString::fromUtf8(source))), quoted(path(saved))));
            const QString what = QStringLiteral("%1 into %2").arg(QString::fromUtf8(source), QString::fromUtf8(target));
            EXPECT_EQ(reopened(saved), QStringLiteral("[A]one bold\tx\rtwo\rthreeone bold\tx\rtwo\rthree[B]\r"))
                << what.toStdString();
            QString error;
            const auto doc = document::WordDocument::open(path(saved), &error);
            ASSERT_TRUE(doc) << error.toStdString();
            EXPECT_EQ(boldMarks(*doc), QStringLiteral("[A]one |bold*|\tx|two|three*|one |bold*|\tx|two|three*|[B]"))
                << what.toStdString();
        }
}

TEST_F(Word, DocumentsFreedUnsavedAreWrittenForTheUser)
{
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", path(QStringLiteral("tmp")).toUtf8());
    QDir().mkpath(path(QStringLiteral("tmp")));
    run(QStringLiteral("W := TWord.Create; W.AddTemplate(%1); W.FindAndReplace('[sum]', '7'); W.Open(%2); W.Free;")
            .arg(quoted(path(QStringLiteral("letter.docx"))), quoted(path(QStringLiteral("order.odt")))),
        QStringLiteral("var W: TWord;"));
    qputenv("TMPDIR", previous);
    EXPECT_TRUE(reopened(QStringLiteral("tmp/zentra-documents/Document1.docx")).contains(QStringLiteral("Total: 7")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("tmp/zentra-documents/order.odt.odt"))))
        << "a document opened from its file is not written again";
}

TEST_F(Word, ForeignFilesAndMisuseAreScriptErrors)
{
    writeFile(QStringLiteral("notes.docx"), "just text");
    writeFile(QStringLiteral("cut.docx"), docxTemplate().left(docxTemplate().size() / 2));
    writeFile(QStringLiteral("sheet.zip"), [] {
        document::ZipArchive zip;
        zip.add(QStringLiteral("xl/workbook.xml"), "<workbook/>");
        return zip.finish();
    }());
    const struct {
        QString statements;
        const char* message;
    } cases[] = {
        {QStringLiteral("W.AddTemplate(%1);").arg(quoted(path(QStringLiteral("notes.docx")))), "not a zip archive"},
        {QStringLiteral("W.Open(%1);").arg(quoted(path(QStringLiteral("cut.docx")))), "cannot be opened"},
        {QStringLiteral("W.Open(%1);").arg(quoted(path(QStringLiteral("sheet.zip")))), "no .docx or .odt document"},
        {QStringLiteral("W.Open(%1);").arg(quoted(path(QStringLiteral("missing.docx")))), "does not exist"},
        {QStringLiteral("W.AddDocument; W.SaveAs(%1);").arg(quoted(path(QStringLiteral("out.rtf")))), "must end in .docx"},
        {QStringLiteral("W.AddDocument; W.InsertFile(%1);").arg(quoted(path(QStringLiteral("none.txt")))), "does not exist"},
        {QStringLiteral("Write(W.ActiveDocumentText);"), "No document is open"},
        {QStringLiteral("W.AddDocument; W.ActiveDocumentClose; W.InsertAfter('x');"), "No document is open"},
        {QStringLiteral("W.AddDocument; W.ActivateDocument(2);"), "does not exist (document 2 of 1)"},
        {QStringLiteral("W.Open(%1, True); W.SaveAs(%1);").arg(quoted(path(QStringLiteral("letter.docx")))), "read-only"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(runProgram(QStringLiteral("var W: TWord;\nbegin\nW := TWord.Create;\ntry\n") + c.statements
                                + QStringLiteral("\nfinally W.Quit; W.Free; end;\nend.")));
        EXPECT_TRUE(boxText().contains(QString::fromUtf8(c.message))) << c.statements.toStdString() << "\n"
                                                                       << boxText().toStdString();
    }
}

TEST(ZipReader, EveryCutOfAnArchiveIsRefusedOrReadNeverOverrun)
{
    const QByteArray whole = docxTemplate();
    document::ZipReader zip;
    ASSERT_TRUE(zip.read(whole));
    EXPECT_EQ(zip.names(), QStringList({QStringLiteral("[Content_Types].xml"), QStringLiteral("word/document.xml"),
                                        QStringLiteral("word/styles.xml")}));
    for (qsizetype size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(zip.read(whole.left(size))) << size;
    QByteArray flipped = whole;
    const qsizetype data = 30 + QByteArray("[Content_Types].xml").size() + 2; // inside the first member's data
    flipped[data] = char(flipped[data] ^ 0x55);
    QString error;
    EXPECT_FALSE(zip.read(flipped, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("[Content_Types].xml"))) << error.toStdString();
}

} // namespace
