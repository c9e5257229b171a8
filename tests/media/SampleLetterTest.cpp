// The sample's letter button, headless: the customer form's fields fill the
// letter template and the letter is written under Letters\.
#include "app/ProjectRun.h"

#include "platform/document/WordDocument.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const char* const kProbe = R"(
var
  LetterTimer: TTimer;

procedure LetterProbe(Sender: TObject);
begin
  LetterTimer.Enabled := False;
  frmCustomer.edtName.Text := 'Ann O''Brien';
  frmCustomer.edtPhone.Text := '555-01';
  frmCustomer.btnLetter.Click;
  frmCustomer.edtName.Text := '';
  frmCustomer.btnLetter.Click;
  frmMain.Close;
end;

begin
  LetterTimer := TTimer.Create(frmMain);
  LetterTimer.Interval := 1;
  LetterTimer.OnTimer := @LetterProbe;
end.
)";

TEST(SampleLetter, TheCustomersDetailsFillTheTemplate)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    p.copyFrom(QStringLiteral(ZENTRA_SOURCE_ROOT "/examples/sample"));
    ASSERT_TRUE(p.addProbeUnit("'Letters.pas'", QStringLiteral("LetterProbe.pas"), kProbe))
        << "the sample's script no longer names its letter unit";

    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList letters = QDir(p.path() + QStringLiteral("Letters")).entryList({QStringLiteral("*.docx")});
    ASSERT_EQ(letters.size(), 1) << r.err.toStdString();
    QString error;
    const auto letter = document::WordDocument::open(p.path() + QStringLiteral("Letters/") + letters[0], &error);
    ASSERT_TRUE(letter) << error.toStdString();
    const QString written = letter->text();
    EXPECT_TRUE(written.contains(QStringLiteral("Dear Ann O'Brien,\r"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Phone: 555-01\r"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QLatin1Char('['))) << written.toStdString();
    // Without a name the user is told so and nothing more is written.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Type the customer's name first."))) << r.err.toStdString();
}

} // namespace
