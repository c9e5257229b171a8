// RTF read into and written from text documents, and TRichEdit as scripts
// use it: the selection's formatting, paragraphs, RTF files through Lines,
// plain text, searching.
#include "platform/document/RichText.h"
#include "scriptfuncs/ScriptFixture.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// Every paragraph as "[alignment left first right tabs list]" and its runs as
// "{b i u s size colour font:text}", the parts set only.
QString describe(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat b = block.blockFormat();
        const Qt::Alignment a = b.alignment();
        QString line = QStringLiteral("[%1 %2 %3%4]")
                           .arg(QLatin1String(a & Qt::AlignHCenter  ? "centre"
                                             : a & Qt::AlignRight   ? "right"
                                             : a & Qt::AlignJustify ? "justify"
                                                                    : "left"))
                           .arg(b.leftMargin())
                           .arg(b.textIndent())
                           .arg(block.textList() ? QStringLiteral(" list%1").arg(int(block.textList()->format().style())) : QString());
        if (block.textList() && block.textList()->format().indent() != 1)
            line.insert(line.size() - 1, QStringLiteral(" indent%1").arg(block.textList()->format().indent()));
        if (b.rightMargin() != 0)
            line.insert(line.size() - 1, QStringLiteral(" r%1").arg(b.rightMargin()));
        for (const QTextOption::Tab& tab : b.tabPositions())
            line.insert(line.size() - 1, QStringLiteral(" t%1/%2").arg(tab.position).arg(int(tab.type)));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QStringList parts;
            if (f.fontWeight() >= QFont::Bold)
                parts << QStringLiteral("b");
            if (f.fontItalic())
                parts << QStringLiteral("i");
            if (f.fontUnderline())
                parts << QStringLiteral("u");
            if (f.fontStrikeOut())
                parts << QStringLiteral("s");
            if (f.fontPointSize() > 0)
                parts << QString::number(f.fontPointSize());
            if (f.foreground().style() != Qt::NoBrush)
                parts << f.foreground().color().name();
            if (!f.fontFamilies().toStringList().isEmpty())
                parts << f.fontFamilies().toStringList().first();
            line += QStringLiteral("{%1:%2}").arg(parts.join(QLatin1Char(' ')), it.fragment().text());
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// A file as a word processor writes it: tables, skipped destinations, a
// picture, code-page characters, Unicode escapes, bullets.
const QByteArray kLetter =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset204 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}{\\info{\\title Secret}{\\author Nobody}}\\viewkind4\\uc1 \r\n"
    "\\pard\\qc\\f0\\fs28 Caf\\'e9 \\b bold\\b0  and \\i\\cf1 red italic\\cf0\\i0\\par\r\n"
    "\\pard\\li720\\fi-360\\ri300\\tqr\\tx2880\\tx4320\\fs20 {\\pict\\wmetafile8\\picw10\\pich10 0100090000}\\ul under\\ulnone\\tab\\strike gone\\strike0\\line end\\par\r\n"
    "\\pard{\\pntext\\f0\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\f1\\'cf\\'f0\\'e8 \\u8364? \\uc2\\u8470\\'b9\\'b9 x\\par\r\n"
    "{\\pntext\\f0\\'B7\\tab}\\cf2\\{braces\\} \\\\ back\\par\r\n"
    "}\r\n";

TEST(RichText, ReadsWhatWordProcessorsWrite)
{
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(document::readRtf(kLetter, doc, &error)) << error.toStdString();
    EXPECT_EQ(describe(doc).toStdString(),
              QStringLiteral("[centre 0 0]{14 Arial:Caf\u00e9 }{b 14 Arial:bold}{14 Arial: and }{i 14 #ff0000 Arial:red italic}\n"
                             "[left 48 -24 r20 t192/1 t288/0]{u 10 Arial:under}{10 Arial:\t}{s 10 Arial:gone}{10 Arial:\u2028end}\n"
                             "[left 0 0 list%1]{10 Times New Roman:\u041f\u0440\u0438 \u20ac \u2116 x}\n"
                             "[left 0 0 list%1]{10 #000080 Times New Roman:{braces} \\ back}")
                  .arg(int(QTextListFormat::ListDisc))
                  .toStdString());
    EXPECT_FALSE(doc.toPlainText().contains(QStringLiteral("Secret")));
}

TEST(RichText, WritingAndReadingAgainKeepsEverything)
{
    QTextDocument first;
    ASSERT_TRUE(document::readRtf(kLetter, first));
    QTextCursor cursor(&first);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("\U0001F600 {\\} \u00e9"));
    cursor.createList(QTextListFormat::ListUpperRoman);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("deeper"));
    QTextListFormat deeper;
    deeper.setStyle(QTextListFormat::ListDecimal);
    deeper.setIndent(2);
    cursor.createList(deeper);
    const QByteArray written = document::writeRtf(first);
    EXPECT_TRUE(document::isRtf(written));
    QTextDocument second;
    QString error;
    ASSERT_TRUE(document::readRtf(written, second, &error)) << error.toStdString() << "\n" << written.toStdString();
    EXPECT_EQ(describe(second).toStdString(), describe(first).toStdString()) << written.toStdString();
    EXPECT_EQ(document::writeRtf(second), written);
}

TEST(RichText, DamagedAndForeignTextIsRefusedWithoutHarm)
{
    QTextDocument doc;
    QString error;
    EXPECT_FALSE(document::readRtf("plain words", doc, &error));
    EXPECT_FALSE(error.isEmpty());
    for (qsizetype cut = 5; cut < kLetter.size() - 3; cut += 7) {
        error.clear();
        EXPECT_FALSE(document::readRtf(kLetter.left(cut), doc, &error)) << cut;
        EXPECT_TRUE(error.contains(QStringLiteral("ends before"))) << cut;
    }
    QByteArray deep = "{\\rtf1 " + QByteArray(5000, '{') + "x" + QByteArray(5000, '}') + "}";
    EXPECT_TRUE(document::readRtf(deep, doc, &error));
    EXPECT_EQ(doc.toPlainText(), QString());
}

using RichEdit = scriptfuncs::ScriptFixture;

TEST_F(RichEdit, ScriptsFormatTheSelectionAndParagraphsAndKeepThemInRtfFiles)
{
    const QString file = quoted(path(QStringLiteral("note.rtf")));
    const QString out =
        run(QStringLiteral("R := TRichEdit.Create(nil);\n"
                           "R.Lines.Add('Hello bold world'); R.Lines.Add('Second line');\n"
                           "R.SelStart := 6; R.SelLength := 4;\n"
                           "R.SelAttributes.Bold := True; R.SelAttributes.Color := clRed; R.SelAttributes.Size := 15;\n"
                           "R.SelAttributes.Name := 'Courier New';\n"
                           "Write(R.SelText + ' ');\n"
                           "R.SelStart := 18; R.SelLength := 0;\n"
                           "R.Paragraph.Alignment := taCenter; R.Paragraph.Numbering := nsBullet;\n"
                           "R.Paragraph.FirstIndent := 30; R.Paragraph.LeftIndent := 12;\n"
                           "R.SelStart := 0; R.SelLength := 5; R.SelAttributes.Style := [fsItalic, fsUnderline];\n"
                           "R.Lines.SaveToFile(%1);\n"
                           "S := TRichEdit.Create(nil); S.Lines.LoadFromFile(%1);\n"
                           "Write(S.Lines[0] + '|' + S.Lines[1] + ' ');\n"
                           "S.SelStart := 7; S.SelLength := 1;\n"
                           "Write(BoolToStr(S.SelAttributes.Bold, True) + ' ' + IntToStr(S.SelAttributes.Size) + ' ' +\n"
                           "  S.SelAttributes.Name + ' ' + BoolToStr(S.SelAttributes.Color = clRed, True) + ' ');\n"
                           "S.SelStart := 1; S.SelLength := 1;\n"
                           "Write(BoolToStr(fsItalic in S.SelAttributes.Style, True) + ' ' + BoolToStr(S.SelAttributes.Bold, True) + ' ');\n"
                           "S.SelStart := 20;\n"
                           "Write(IntToStr(Ord(S.Paragraph.Alignment)) + ' ' + IntToStr(Ord(S.Paragraph.Numbering)) + ' ' +\n"
                           "  IntToStr(S.Paragraph.FirstIndent) + ' ' + IntToStr(S.Paragraph.LeftIndent) + ' ');\n"
                           "S.SelStart := 0;\n"
                           "Write(IntToStr(Ord(S.Paragraph.Alignment)) + ' ' + IntToStr(Ord(S.Paragraph.Numbering)) + ' ');\n"
                           "Write(IntToStr(S.FindText('WORLD', 0, 100, [])) + ' ' + IntToStr(S.FindText('WORLD', 0, 100, [stMatchCase])));\n"
                           "S.DefAttributes.Bold := True; S.SelStart := 20; S.SelLength := 1;\n"
                           "Write(' ' + BoolToStr(S.SelAttributes.Bold, True));\n"
                           "S.Free; R.Free;")
                .arg(file),
            QStringLiteral("var R, S: TRichEdit;"));
    EXPECT_EQ(out, QStringLiteral("bold Hello bold world|Second line True 15 Courier New True True False 2 1 30 12 0 0 11 -1 True"));
    EXPECT_TRUE(readFile(QStringLiteral("note.rtf")).startsWith("{\\rtf1"));
}

TEST_F(RichEdit, TabStopsAreSetReadAndKeptInRtfFiles)
{
    const QString file = quoted(path(QStringLiteral("tabs.rtf")));
    const QString out = run(QStringLiteral("R := TRichEdit.Create(nil);\n"
                                           "R.Lines.Add('Total'#9'12'); R.Lines.Add('Plain');\n"
                                           "R.SelStart := 2; R.Paragraph.TabCount := 2;\n"
                                           "R.Paragraph.Tab[0] := 120; R.Paragraph.Tab[1] := 200;\n"
                                           "R.Lines.SaveToFile(%1);\n"
                                           "S := TRichEdit.Create(nil); S.Lines.LoadFromFile(%1);\n"
                                           "S.SelStart := 1;\n"
                                           "Write(IntToStr(S.Paragraph.TabCount) + ' ' + IntToStr(S.Paragraph.Tab[0]) + ' ' +\n"
                                           "  IntToStr(S.Paragraph.Tab[1]) + ' ');\n"
                                           "S.SelStart := 10; Write(IntToStr(S.Paragraph.TabCount) + ' ');\n"
                                           "S.SelStart := 0; S.Paragraph.TabCount := 99; Write(IntToStr(S.Paragraph.TabCount) + ' ');\n"
                                           "try S.Paragraph.Tab[32] := 5; except Write('refused'); end;\n"
                                           "S.Free; R.Free;")
                                .arg(file),
                            QStringLiteral("var R, S: TRichEdit;"));
    EXPECT_EQ(out, QStringLiteral("2 120 200 0 32 refused"));
}

TEST_F(RichEdit, PlainTextReadsAndWritesTheTextAsItIs)
{
    writeFile(QStringLiteral("in.rtf"), "{\\rtf1 \\b Bold\\b0\\par}");
    const QString out = run(QStringLiteral("R := TRichEdit.Create(nil);\n"
                                           "R.Lines.LoadFromFile(%1); Write(R.Lines[0] + '|');\n"
                                           "R.PlainText := True; R.Lines.LoadFromFile(%1); Write(R.Lines[0]);\n"
                                           "R.Lines.SaveToFile(%2); R.Free;")
                                .arg(quoted(path(QStringLiteral("in.rtf"))), quoted(path(QStringLiteral("out.txt")))),
                            QStringLiteral("var R: TRichEdit;"));
    EXPECT_EQ(out, QStringLiteral("Bold|{\\rtf1 \\b Bold\\b0\\par}"));
    EXPECT_TRUE(readFile(QStringLiteral("out.txt")).contains("{\\rtf1 \\b Bold\\b0\\par}"));
    writeFile(QStringLiteral("cut.rtf"), "{\\rtf1 {\\b Bold");
    EXPECT_FALSE(runProgram(QStringLiteral("var R: TRichEdit;\nbegin R := TRichEdit.Create(nil);\n"
                                           "R.Lines.LoadFromFile(%1); end.")
                                .arg(quoted(path(QStringLiteral("cut.rtf"))))));
    EXPECT_TRUE(boxText().contains(QStringLiteral("ends before its groups close"))) << boxText().toStdString();
}

} // namespace
