// TRichEdit on screen: the document the widget shows holds the formatting
// that scripts, files and the user's keys give the text, and the widget
// draws it (a bullet is painted, an indent moves the text).
#include "../scripthost/BridgeFixture.h"

#include "platform/document/RichText.h"
#include "platform/vcl/RichEdit.h"
#include "script/Printer.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QImage>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>

namespace {

struct RichEditWidget : Bridge {
    vcl::TRichEdit* notes = nullptr;
    QTemporaryDir folder;

    void SetUp() override
    {
        Bridge::SetUp();
        notes = add<vcl::TRichEdit>(QStringLiteral("Notes"));
        notes->SetBounds(0, 0, 400, 300);
        ASSERT_NE(widget(), nullptr) << "a rich edit needs an editor that lays out paragraph formats";
    }
    QTextEdit* widget() const { return qobject_cast<QTextEdit*>(notes->Widget()); }
    QTextDocument& shown() const { return *widget()->document(); }
    std::u16string path(const QString& name) const { return u16(folder.filePath(name)); }
    std::u16string quotedPath(const QString& name) const { return u"'" + path(name) + u"'"; }

    // The left-most column of dark pixels within the block's line, and
    // where the block's text starts.
    std::pair<int, int> inkAndTextStart(int blockNumber)
    {
        // Drawn first: the widget lays the text out for it.
        const QImage image = widget()->viewport()->grab().toImage();
        const QRect caret = widget()->cursorRect(QTextCursor(shown().findBlockByNumber(blockNumber)));
        int ink = -1;
        for (int x = 0; x < image.width() && ink < 0; ++x)
            for (int y = caret.top(); y <= caret.bottom() && y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128) {
                    ink = x;
                    break;
                }
        return {ink, caret.left()};
    }
};

QString family(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// The character format at a position (of the character after it).
QTextCharFormat charAt(QTextDocument& doc, int position)
{
    QTextCursor c(&doc);
    c.setPosition(position + 1);
    return c.charFormat();
}

TEST_F(RichEditWidget, WhatAScriptSetsIsWhatTheWidgetShows)
{
    run(u"begin\n"
        u"  Notes.Lines.Add('Heading'); Notes.Lines.Add('First point'); Notes.Lines.Add('Second point');\n"
        u"  Notes.Lines.Add('Closing words');\n"
        u"  Notes.SelStart := 0; Notes.SelLength := 7;\n"
        u"  Notes.SelAttributes.Bold := True; Notes.SelAttributes.Size := 16; Notes.SelAttributes.Color := clNavy;\n"
        u"  Notes.SelAttributes.Name := 'Courier New'; Notes.Paragraph.Alignment := taCenter;\n"
        u"  Notes.SelStart := 9; Notes.SelLength := 15; Notes.Paragraph.Numbering := nsBullet;\n"
        u"  Notes.SelStart := 41; Notes.SelLength := 0;\n"
        u"  Notes.Paragraph.FirstIndent := 40; Notes.Paragraph.LeftIndent := 10; Notes.Paragraph.RightIndent := 25;\n"
        u"  Notes.SelText := 'Kind ';\n"
        u"end.");
    QTextDocument& doc = shown();
    ASSERT_EQ(doc.blockCount(), 5) << doc.toPlainText().toStdString();
    const QTextBlock heading = doc.findBlockByNumber(0);
    EXPECT_TRUE(heading.blockFormat().alignment() & Qt::AlignHCenter);
    const QTextCharFormat bold = charAt(doc, 2);
    EXPECT_GE(bold.fontWeight(), QFont::Bold);
    EXPECT_EQ(bold.fontPointSize(), 16);
    EXPECT_EQ(bold.foreground().color(), QColor(0, 0, 0x80));
    EXPECT_EQ(family(bold), QStringLiteral("Courier New"));
    EXPECT_LT(charAt(doc, 9).fontWeight(), QFont::Bold);
    for (int n : {1, 2}) {
        const QTextList* list = doc.findBlockByNumber(n).textList();
        ASSERT_NE(list, nullptr) << n;
        EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
        EXPECT_EQ(list, doc.findBlockByNumber(1).textList()) << "one list, not two";
    }
    EXPECT_EQ(doc.findBlockByNumber(3).textList(), nullptr);
    const QTextBlockFormat closing = doc.findBlockByNumber(3).blockFormat();
    EXPECT_EQ(closing.leftMargin(), 50);
    EXPECT_EQ(closing.textIndent(), -10);
    EXPECT_EQ(closing.rightMargin(), 25);
    EXPECT_EQ(doc.findBlockByNumber(3).text(), QStringLiteral("Closing Kind words"));
    // The model the script reads is the document shown.
    EXPECT_EQ(notes->Lines()->Get(1), u"First point");
    EXPECT_EQ(notes->Paragraph()->RightIndent(), 25);
}

TEST_F(RichEditWidget, TheWidgetPaintsBulletsAndIndents)
{
    run(u"begin Notes.Lines.Add('Point'); Notes.Lines.Add('Plain'); end.");
    const auto [plainInk, plainStart] = inkAndTextStart(0);
    ASSERT_GE(plainInk, plainStart - 1) << "no ink before the text of a plain paragraph";

    run(u"begin Notes.SelStart := 0; Notes.Paragraph.Numbering := nsBullet; end.");
    const auto [bulletInk, bulletStart] = inkAndTextStart(0);
    EXPECT_GT(bulletStart, plainStart + 10) << "a list item's text starts further right";
    EXPECT_GE(bulletInk, 0);
    EXPECT_LT(bulletInk, bulletStart - 2) << "the bullet is painted before the text";

    run(u"begin Notes.SelStart := 7; Notes.Paragraph.FirstIndent := 60; end.");
    const auto [indentedInk, indentedStart] = inkAndTextStart(1);
    EXPECT_GE(indentedStart, plainStart + 60);
    EXPECT_GE(indentedInk, indentedStart - 1);

    run(u"begin Notes.SelStart := 0; Notes.Paragraph.Numbering := nsNone; end.");
    const auto [removedInk, removedStart] = inkAndTextStart(0);
    EXPECT_EQ(removedStart, plainStart);
    EXPECT_GE(removedInk, removedStart - 1);
}

// A file as word processors write it, with what the widget must show.
const QByteArray kLetter =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\pard\\qc\\b\\fs32 Visit report\\b0\\fs20\\par\r\n"
    "\\pard{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}\\li720\\fi-360 Prices \\cf1 agreed\\cf0\\par\r\n"
    "{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}\\li720\\fi-360 Delivery in May\\par\r\n"
    "\\pard{\\*\\pn\\pnlvlbody\\pndec}\\ri1440 Call back\\par\r\n"
    "\\pard\\tqr\\tx4320\\tx5760\\f1 Total\\tab 12\\tab x\\par\r\n"
    "}\r\n";

TEST_F(RichEditWidget, AnRtfFileLoadedShowsItsFormattingAndSavesItAgain)
{
    QFile file(folder.filePath(QStringLiteral("letter.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kLetter);
    file.close();
    run(u"begin Notes.Lines.LoadFromFile(" + quotedPath(QStringLiteral("letter.rtf")) + u"); end.");
    QTextDocument& doc = shown();
    ASSERT_EQ(doc.blockCount(), 5) << doc.toPlainText().toStdString();
    EXPECT_TRUE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_GE(charAt(doc, 1).fontWeight(), QFont::Bold);
    EXPECT_EQ(charAt(doc, 1).fontPointSize(), 16);
    const int agreed = doc.findBlockByNumber(1).position() + 7;
    EXPECT_EQ(charAt(doc, agreed).foreground().color(), QColor(Qt::red));
    ASSERT_NE(doc.findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(doc.findBlockByNumber(1).textList(), doc.findBlockByNumber(2).textList());
    EXPECT_EQ(doc.findBlockByNumber(1).textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().leftMargin(), 48);
    // The bullets stand in the paragraph's own hanging indent, as the file
    // places them, not one list indent further in.
    EXPECT_EQ(doc.findBlockByNumber(1).textList()->format().indent(), 0);
    EXPECT_EQ(doc.findBlockByNumber(3).textList()->format().indent(), 1);
    ASSERT_NE(doc.findBlockByNumber(3).textList(), nullptr);
    EXPECT_EQ(doc.findBlockByNumber(3).textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(doc.findBlockByNumber(3).blockFormat().rightMargin(), 96);
    const QList<QTextOption::Tab> tabs = doc.findBlockByNumber(4).blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0].position, 288);
    EXPECT_EQ(tabs[0].type, QTextOption::RightTab);
    EXPECT_EQ(tabs[1].type, QTextOption::LeftTab);
    EXPECT_EQ(family(charAt(doc, doc.findBlockByNumber(4).position())), QStringLiteral("Courier New"));

    // Saved by the script and loaded into a second editor: the same document.
    const QByteArray written = document::writeRtf(doc);
    run(u"begin Notes.Lines.SaveToFile(" + quotedPath(QStringLiteral("again.rtf")) + u");\n"
        u"  Notes.Clear; Notes.Lines.LoadFromFile(" + quotedPath(QStringLiteral("again.rtf")) + u"); end.");
    EXPECT_EQ(document::writeRtf(shown()), written);
    EXPECT_EQ(shown().findBlockByNumber(4).blockFormat().tabPositions().size(), 2);
}

TEST_F(RichEditWidget, KeysTypeAndFormatTheTextAsTheModelKeepsIt)
{
    QTextEdit* editor = widget();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("plain "));
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("bold"));
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral(" it"));
    QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("item"));
    QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);

    QTextDocument& doc = shown();
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("plain bold it\nitem"));
    EXPECT_LT(charAt(doc, 0).fontWeight(), QFont::Bold);
    EXPECT_GE(charAt(doc, 6).fontWeight(), QFont::Bold);
    EXPECT_FALSE(charAt(doc, 6).fontItalic());
    EXPECT_TRUE(charAt(doc, 11).fontItalic());
    EXPECT_LT(charAt(doc, 11).fontWeight(), QFont::Bold);
    EXPECT_TRUE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(charAt(doc, 14).fontItalic());
    ASSERT_NE(doc.findBlockByNumber(1).textList(), nullptr);
    EXPECT_TRUE(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignLeft);

    // The script reads what the keys did, and a file keeps it.
    run(u"var Log: string;\nbegin\n"
        u"  Notes.SelStart := 7; Notes.SelLength := 1;\n"
        u"  if Notes.SelAttributes.Bold then Log := 'bold ';\n"
        u"  Notes.SelStart := 15; if Notes.Paragraph.Numbering = nsBullet then Log := Log + 'bullet';\n"
        u"  Notes.Lines.SaveToFile(" + quotedPath(QStringLiteral("keys.rtf")) + u");\n"
        u"  Notes.Text := ''; Notes.Lines.LoadFromFile(" + quotedPath(QStringLiteral("keys.rtf")) + u");\n"
        u"  Notes.SelStart := 7; Notes.SelLength := 1;\n"
        u"  if Notes.SelAttributes.Bold then Log := Log + ' kept';\n"
        u"  Notes.Lines.Add(Log);\n"
        u"end.");
    EXPECT_EQ(notes->Lines()->Get(2), u"bold bullet kept");
    EXPECT_NE(shown().findBlockByNumber(1).textList(), nullptr);

    // Backspace at the start of a list item takes it out of the list where
    // it stands: the indent that keeps it there is the paragraph's, in the
    // script's view and in the file.
    QTextCursor itemStart(shown().findBlockByNumber(1));
    editor->setTextCursor(itemStart);
    QTest::keyClick(editor, Qt::Key_Backspace);
    ASSERT_EQ(shown().findBlockByNumber(1).textList(), nullptr);
    run(u"var Log: string;\nbegin\n"
        u"  Notes.SelStart := 15; Log := IntToStr(Ord(Notes.Paragraph.Numbering)) + ' ' + IntToStr(Notes.Paragraph.FirstIndent);\n"
        u"  Notes.Lines.SaveToFile(" + quotedPath(QStringLiteral("out.rtf")) + u");\n"
        u"  Notes.Lines.LoadFromFile(" + quotedPath(QStringLiteral("out.rtf")) + u");\n"
        u"  Notes.SelStart := 15; Log := Log + ' ' + IntToStr(Notes.Paragraph.FirstIndent);\n"
        u"  Notes.Lines.Add(Log);\n"
        u"end.");
    EXPECT_EQ(notes->Lines()->Get(notes->Lines()->Count() - 1), u"0 40 40");
    notes->Clear();

    // Formatted text pasted from elsewhere keeps what a file keeps: the bold
    // word and the bullet, not the picture.
    auto* pasted = new QMimeData;
    pasted->setHtml(QStringLiteral("<ul><li>from <b>web</b><img src=\"data:image/png;base64,iVBORw0KGgo=\"></li></ul>"));
    pasted->setText(QStringLiteral("from web"));
    QGuiApplication::clipboard()->setMimeData(pasted);
    run(u"begin Notes.SelStart := 0; Notes.PasteFromClipboard; end.");
    EXPECT_TRUE(shown().toPlainText().startsWith(QStringLiteral("from web"))) << shown().toPlainText().toStdString();
    EXPECT_FALSE(shown().toPlainText().contains(QChar::ObjectReplacementCharacter));
    EXPECT_GE(charAt(shown(), 6).fontWeight(), QFont::Bold);
    EXPECT_NE(shown().firstBlock().textList(), nullptr);

    // Read-only text takes neither typing nor formatting keys.
    notes->SetReadOnly(true);
    const QByteArray before = document::writeRtf(doc);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("x"));
    EXPECT_EQ(document::writeRtf(doc), before);
}

TEST_F(RichEditWidget, EventsLimitsWrappingAndPrinting)
{
    // Each event leaves a letter in Log, each step a bar.
    run(u"var Log: string;\n"
        u"procedure Changed(Sender: TObject); begin Log := Log + 'c'; end;\n"
        u"procedure Moved(Sender: TObject); begin Log := Log + 's'; end;\n"
        u"begin\n"
        u"  Notes.Lines.Add('Hello world');\n"
        u"  Notes.OnChange := @Changed; Notes.OnSelectionChange := @Moved;\n"
        u"  Notes.SelStart := 0; Notes.SelLength := 5; Log := Log + '|';\n"
        u"  Notes.SelAttributes.Bold := True; Log := Log + '|';\n"
        u"  Notes.SelLength := 5; Log := Log + '|';\n"
        u"  Notes.MaxLength := 8;\n"
        u"end.");
    const QString log = bridge.toVariant(engine.evaluate(u"Log")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^s+\\|c+\\|\\|c+$")).match(log).hasMatch()) << log.toStdString();
    EXPECT_EQ(shown().toPlainText(), QStringLiteral("Hello wo"));
    EXPECT_GE(charAt(shown(), 0).fontWeight(), QFont::Bold) << "cutting to MaxLength keeps the formatting";
    run(u"begin Notes.Lines.Add('more'); end.");
    EXPECT_EQ(shown().toPlainText().size(), 8);

    run(u"begin Notes.WordWrap := False; Notes.ScrollBars := ssBoth; end.");
    EXPECT_EQ(widget()->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(widget()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(widget()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    run(u"begin Notes.WordWrap := True; Notes.ScrollBars := ssNone; end.");
    EXPECT_EQ(widget()->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(widget()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const QString pdf = folder.filePath(QStringLiteral("notes.pdf"));
    zentra::TPrinter::instance().SetOutputFileName(pdf);
    run(u"begin Notes.Print('Customer notes'); end.");
    zentra::TPrinter::instance().SetOutputFileName(QString());
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    QStringEncoder utf16(QStringEncoder::Utf16BE);
    const QByteArray title = utf16.encode(QStringLiteral("Customer notes"));
    EXPECT_TRUE(bytes.contains(title))
        << "the caption is the document's title";
}

} // namespace
