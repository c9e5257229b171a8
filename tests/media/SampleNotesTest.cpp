// The sample's customer notes, headless: a new note starts as a centred bold
// heading with the customer's name over a bulleted list, and is saved as RTF.
#include "app/ProjectRun.h"

#include "platform/document/RichText.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

namespace {

const char* const kProbe = R"(
var
  NotesTimer: TTimer;

procedure NotesProbe(Sender: TObject);
begin
  NotesTimer.Enabled := False;
  NotesEditor := TRichEdit.Create(frmMain);
  NotesEditor.Parent := frmMain;
  NotesStart('Ann O''Brien', '555-01');
  NotesEditor.SelText := 'wants a catalogue';
  NotesEditor.Lines.SaveToFile(ExtractFilePath(Application.ExeName) + 'probe-note.rtf');
  frmMain.Close;
end;

begin
  NotesTimer := TTimer.Create(frmMain);
  NotesTimer.Interval := 1;
  NotesTimer.OnTimer := @NotesProbe;
end.
)";

TEST(SampleNotes, ANewNoteHasAHeadingAndABulletedList)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    p.copyFrom(QStringLiteral(ZENTRA_SOURCE_ROOT "/examples/sample"));
    ASSERT_TRUE(p.addProbeUnit("'Notes.pas'", QStringLiteral("NotesProbe.pas"), kProbe))
        << "the sample's script no longer names its notes unit";

    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile file(p.path() + QStringLiteral("probe-note.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << r.err.toStdString();
    QTextDocument note;
    QString error;
    ASSERT_TRUE(document::readRtf(file.readAll(), note, &error)) << error.toStdString();
    // Lines.Add leaves the text ending with a line break: an empty last paragraph.
    ASSERT_EQ(note.blockCount(), 5) << note.toPlainText().toStdString();
    EXPECT_TRUE(note.lastBlock().text().isEmpty());
    EXPECT_EQ(note.lastBlock().textList(), nullptr);
    const QTextBlock heading = note.firstBlock();
    EXPECT_EQ(heading.text(), QStringLiteral("Notes about Ann O'Brien"));
    EXPECT_TRUE(heading.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_GE(heading.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(heading.textList(), nullptr);
    const QStringList points{QStringLiteral("Phone: 555-01"), QStringLiteral("Wishes: wants a catalogue"),
                             QStringLiteral("Next step: ")};
    for (int i = 0; i < 3; ++i) {
        const QTextBlock point = note.findBlockByNumber(i + 1);
        EXPECT_EQ(point.text(), points[i]);
        ASSERT_NE(point.textList(), nullptr) << i;
        EXPECT_EQ(point.textList()->format().style(), QTextListFormat::ListDisc);
    }
}

} // namespace
