// Keys and clicks a user gives to a loaded project reach the script through
// the host's default handlers, and what the script changes takes effect:
// a replaced key, a numbers-only edit, a memo refusing Enter, a page control
// keeping its page.
#include "controls/PageControls.h"
#include "controls/TdbEdit.h"
#include "controls/TdbMemo.h"
#include "support/ScriptedProject.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* const kForms = R"(<?xml version="1.0" encoding="UTF-8"?>
<main>
  <frmMain Caption="Routed" Width="400" Height="300">
    <TdbEdit Name="edQty" NumbersOnly="True" Left="8" Top="8" Width="80" Height="21" dbOnKeyPress="QtyKey"/>
    <TdbEdit Name="edCode" Left="100" Top="8" Width="80" Height="21" dbOnKeyPress="QtyKey"/>
    <TdbMemo Name="meNotes" Left="8" Top="40" Width="200" Height="60" dbOnKeyDown="NotesKeyDown"/>
    <TdbPageControl Name="pcPages" Left="8" Top="110" Width="300" Height="120" dbOnChanging="PageChanging">
      <TdbTabSheet Name="tsFirst" Caption="First" PageIndex="0"/>
      <TdbTabSheet Name="tsSecond" Caption="Second" PageIndex="1"/>
    </TdbPageControl>
  </frmMain>
</main>
)";

const char* const kScript = R"(var Log: string;
procedure QtyKey(Sender: TObject; var Key: Char);
begin
  Log := Log + IntToStr(Ord(Key)) + ' ';
  if Key = '-' then Key := '+';
end;
procedure NotesKeyDown(Sender: TObject; var Key: Word; Shift, Alt, Ctrl: Boolean);
begin
  if Key = 13 then
  begin
    Key := 0;
    Log := Log + 'enter refused ';
  end;
end;
procedure PageChanging(Sender: TObject; var AllowChange: Boolean);
begin
  AllowChange := False;
  Log := Log + 'page kept ';
end;
begin
end.
)";

struct Routed : testsupport::ScriptedProjectTest<> {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(writeProject(kForms, kScript));
        ASSERT_NO_FATAL_FAILURE(loadProject());
        host.Show();
    }
    std::u16string log() { return pascal::toStr(script.engine().evaluate(u"Log")); }
};

TEST_F(Routed, KeyPressReachesTheScriptWhichMayReplaceTheKey)
{
    auto* code = control<zentra::controls::TdbEdit>("edCode");
    ASSERT_TRUE(code);
    QTest::keyClicks(code->Widget(), QStringLiteral("x-"));
    EXPECT_EQ(log(), u"120 45 ");
    EXPECT_EQ(code->Text(), QStringLiteral("x+"));
}

TEST_F(Routed, NumbersOnlyEditNeverHandsTheScriptALetter)
{
    auto* qty = control<zentra::controls::TdbEdit>("edQty");
    ASSERT_TRUE(qty);
    QTest::keyClicks(qty->Widget(), QStringLiteral("5a"));
    EXPECT_EQ(log().rfind(u"53 ", 0), 0u) << pascal::toUtf8(log());
    EXPECT_EQ(log().find(u"97"), std::u16string::npos) << pascal::toUtf8(log());
    EXPECT_EQ(qty->Text(), QStringLiteral("5"));
}

TEST_F(Routed, KeyDownSetToZeroKeepsEnterOutOfTheMemo)
{
    auto* memo = control<zentra::controls::TdbMemo>("meNotes");
    ASSERT_TRUE(memo);
    QTest::keyClicks(memo->Widget(), QStringLiteral("ab"));
    QTest::keyClick(memo->Widget(), Qt::Key_Return);
    QTest::keyClicks(memo->Widget(), QStringLiteral("c"));
    EXPECT_EQ(log(), u"enter refused ");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(memo->Widget())->toPlainText(), QStringLiteral("abc"));
}

TEST_F(Routed, RefusedPageChangeKeepsThePage)
{
    auto* pages = control<zentra::controls::TdbPageControl>("pcPages");
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->ActivePageIndex(), 0);
    QTabBar* bar = pages->TabWidget()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(log(), u"page kept ");
    EXPECT_EQ(pages->ActivePageIndex(), 0);
}

} // namespace
