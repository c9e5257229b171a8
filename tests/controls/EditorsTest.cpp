#include "app/state/AppState.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbMemo.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Form.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentra::controls;

namespace {

// A form with English number settings, SQLite quoting, and the editors on it.
class Editors : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name};
        static auto* app = new QApplication(argc, argv); // lives to the end of the process
        Q_UNUSED(app);
    }
    void SetUp() override
    {
        saved_ = rtl::formatSettings();
        rtl::formatSettings() = rtl::FormatSettings::invariant();
        zentra::appState().setEngine(false);
        form = new vcl::TForm(nullptr);
    }
    void TearDown() override
    {
        delete form;
        rtl::formatSettings() = saved_;
        zentra::appState().setEngine(false);
    }
    template <class T>
    T* make()
    {
        auto* control = new T(form);
        control->SetParent(form);
        return control;
    }

    vcl::TForm* form = nullptr;

private:
    rtl::FormatSettings saved_;
};

} // namespace

TEST_F(Editors, EditSqlValues)
{
    auto* edit = make<TdbEdit>();
    EXPECT_EQ(edit->sqlValue(), "NULL");
    edit->SetText("O'Brien");
    EXPECT_EQ(edit->sqlValue(), "'O''Brien'");
    zentra::appState().setEngine(true);
    edit->SetText(R"(C:\dir "x")");
    EXPECT_EQ(edit->sqlValue(), R"('C:\\dir \"x\"')");

    edit->SetNumbersOnly(true);
    struct Case { const char* text; const char* sql; };
    for (const Case& c : {Case{"-", "0"}, Case{"", "NULL"}, Case{"12.50", "12.5"}, Case{"abc", "0"}}) {
        edit->SetText(c.text);
        EXPECT_EQ(edit->sqlValue(), c.sql) << c.text;
    }
}

TEST_F(Editors, CurrencyEditShowsFormattedAndEditsBare)
{
    auto* edit = make<TdbEdit>();
    edit->SetdbPrefix("$");
    edit->SetdbSuffix(" USD");
    edit->SetdbThousandSeparator(true);
    edit->SetdbCurrency(true);
    edit->SetValue(1234.5);
    EXPECT_EQ(edit->Text(), "$1,234.50 USD");
    EXPECT_EQ(edit->sqlValue(), "1234.5");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
    EXPECT_EQ(edit->Alignment(), vcl::taRightJustify);

    form->Show();
    edit->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->Text(), "1234.50");
    edit->SetdbAccuracy(0);
    EXPECT_EQ(edit->Text(), "$1,235 USD") << "a setter reformats at once";
}

TEST_F(Editors, CurrencyKeyFilterAndPaste)
{
    auto* edit = make<TdbEdit>();
    edit->SetdbCurrency(true);
    form->Show();
    edit->SetFocus();
    QLineEdit* line = edit->LineEdit();
    QTest::keyClicks(line, "12,5,x-");
    EXPECT_EQ(line->text(), "12.5");
    line->setCursorPosition(0);
    QTest::keyClicks(line, "-");
    EXPECT_EQ(line->text(), "-12.5");

    edit->SetValue(2.5);
    edit->SetDecimalSeparator(";");
    EXPECT_EQ(edit->DecimalSeparator(), ".") << "only a comma or a full stop";
    edit->SetDecimalSeparator(",");
    EXPECT_EQ(edit->DecimalSeparator(), ",");
    EXPECT_EQ(rtl::formatSettings().DecimalSeparator, u',') << "the whole process reads numbers with it";
    EXPECT_EQ(edit->Text(), "2,50");

    line->clear();
    QApplication::clipboard()->setText("1.234,5");
    QTest::keySequence(line, QKeySequence::Paste);
    EXPECT_EQ(line->text(), "1,2345");
    EXPECT_EQ(line->cursorPosition(), 6);
}

TEST_F(Editors, MaskedEditEmptiness)
{
    auto* edit = make<TdbEdit>();
    struct Case { const char* mask; const char* typed; bool empty; };
    for (const Case& c : {Case{"00/00/0000;1;_", "", true}, Case{"00/00/0000;1;_", "12", false},
                          Case{"00/00/0000", "", true}, Case{"00/00/0000;0;_", "", true},
                          Case{"00/00/0000;0;_", "1", false}, Case{"", "", true}, Case{"", "x", false}})
    {
        edit->SetdbEditMask(c.mask);
        edit->LineEdit()->clear();
        edit->LineEdit()->setCursorPosition(0);
        edit->LineEdit()->insert(c.typed);
        EXPECT_EQ(edit->IsEmpty(), c.empty) << c.mask << " / " << c.typed;
    }
    edit->SetdbEditMask("00/00/0000;0;_");
    edit->LineEdit()->clear();
    EXPECT_EQ(edit->sqlValue(), "NULL") << "literals alone are no value";
}

TEST_F(Editors, LinkLookFollowsTheText)
{
    auto* edit = make<TdbEdit>();
    edit->SetParentFont(false);
    edit->Font()->SetColor(vcl::clRed);
    edit->Font()->SetStyle(vcl::setOf({vcl::fsBold}));
    edit->SetText("https://example.org");
    edit->UpdateLinkLook();
    EXPECT_EQ(edit->Cursor(), vcl::crHandPoint);
    EXPECT_EQ(edit->Font()->Color(), vcl::clHotLight);
    EXPECT_EQ(edit->Font()->Style(), vcl::setOf({vcl::fsBold, vcl::fsUnderline}));
    edit->SetText("plain");
    edit->UpdateLinkLook();
    EXPECT_EQ(edit->Cursor(), vcl::crDefault);
    EXPECT_EQ(edit->Font()->Color(), vcl::clRed);
    EXPECT_EQ(edit->Font()->Style(), vcl::setOf({vcl::fsBold}));
}

TEST_F(Editors, MemoAndCheckBoxSqlValues)
{
    auto* memo = make<TdbMemo>();
    EXPECT_EQ(memo->sqlValue(), "NULL");
    memo->SetText("a\nb's");
    EXPECT_EQ(memo->sqlValue(), "'a\r\nb''s'");

    auto* box = make<TdbCheckBox>();
    box->SetAllowGrayed(true);
    struct Case { vcl::TCheckBoxState state; const char* sql; };
    for (const Case& c : {Case{vcl::cbChecked, "1"}, Case{vcl::cbUnchecked, "0"}, Case{vcl::cbGrayed, "NULL"}}) {
        box->SetState(c.state);
        EXPECT_EQ(box->sqlValue(), c.sql);
    }
}

// One line of a megabyte without breaks goes into a memo whole, after and
// before ordinary lines.
TEST_F(Editors, MemoLinesTakeAVeryLongLineWhole)
{
    auto* memo = make<TdbMemo>();
    memo->Lines()->Add(u"first");
    const std::u16string longLine(1 << 20, u'x');
    memo->Lines()->Add(longLine);
    memo->Lines()->Add(u"last");
    QApplication::processEvents();
    ASSERT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Get(0), u"first");
    EXPECT_EQ(memo->Lines()->Get(1), longLine);
    EXPECT_EQ(memo->Lines()->Get(2), u"last");
    EXPECT_EQ(memo->Text(), QStringLiteral("first\n") + QString::fromStdU16String(longLine) + QStringLiteral("\nlast\n"));
}

TEST_F(Editors, ButtonStartsAsASearchAndPicksIconsByExactName)
{
    auto* button = make<TdbButton>();
    EXPECT_EQ(button->dbActionType(), adbSearch);
    EXPECT_EQ(button->dbParentTableId(), -1);
    EXPECT_EQ(button->dbIconName(), "none");
    EXPECT_EQ(button->ImageIndex(), -1);
    button->SetdbIconName("Save");
    EXPECT_EQ(button->ImageIndex(), 8);
    EXPECT_FALSE(button->Button()->icon().isNull());
    button->SetdbIconName("new");
    EXPECT_EQ(button->ImageIndex(), 8);
    EXPECT_EQ(button->dbIconName(), "new");
}

// An edit and an editable combo box hold any text when MaxLength is 0 (Qt's
// own editor stops at 32,767), take no typing beyond a set MaxLength, and never
// cut a text the program set or that was there before the limit.
struct LengthCase {
    const char* name;
    // Makes the control; sets and reads its text, sets its MaxLength, reaches its line editor.
    std::function<vcl::TWinControl*(vcl::TForm*)> make;
    std::function<void(vcl::TWinControl*, const QString&)> setText;
    std::function<QString(vcl::TWinControl*)> text;
    std::function<void(vcl::TWinControl*, int)> setMaxLength;
    std::function<QLineEdit*(vcl::TWinControl*)> editor;
};

class TextLength : public Editors, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(TextLength, HoldsWhatMaxLengthAllows)
{
    const LengthCase& c = GetParam();
    vcl::TWinControl* control = c.make(form);
    control->SetParent(form);
    const QString longText(70000, QLatin1Char('a'));
    c.setText(control, longText);
    EXPECT_EQ(c.text(control).size(), longText.size()) << "no limit";
    QTest::keyClick(c.editor(control), Qt::Key_End);
    QTest::keyClicks(c.editor(control), QStringLiteral("bc"));
    EXPECT_EQ(c.text(control).size(), longText.size() + 2) << "typing with no limit";

    c.setMaxLength(control, 10);
    EXPECT_EQ(c.text(control).size(), longText.size() + 2) << "a smaller limit cuts nothing";
    c.setText(control, QStringLiteral("12345678"));
    QTest::keyClick(c.editor(control), Qt::Key_End);
    QTest::keyClicks(c.editor(control), QStringLiteral("9xyz"));
    EXPECT_EQ(c.text(control), QStringLiteral("123456789x")) << "typing stops at the limit";
    c.setText(control, longText);
    EXPECT_EQ(c.text(control), longText) << "the program's text stays whole";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, TextLength,
    ::testing::Values(
        LengthCase{"Edit", [](vcl::TForm* f) -> vcl::TWinControl* { return new TdbEdit(f); },
                   [](vcl::TWinControl* w, const QString& t) { static_cast<TdbEdit*>(w)->SetText(t); },
                   [](vcl::TWinControl* w) { return static_cast<TdbEdit*>(w)->Text(); },
                   [](vcl::TWinControl* w, int n) { static_cast<TdbEdit*>(w)->SetMaxLength(n); },
                   [](vcl::TWinControl* w) { return static_cast<TdbEdit*>(w)->LineEdit(); }},
        LengthCase{"EditableComboBox",
                   [](vcl::TForm* f) -> vcl::TWinControl* {
                       auto* combo = new TdbComboBox(f);
                       combo->SetStyle(vcl::csDropDown);
                       return combo;
                   },
                   [](vcl::TWinControl* w, const QString& t) { static_cast<TdbComboBox*>(w)->SetText(t); },
                   [](vcl::TWinControl* w) { return static_cast<TdbComboBox*>(w)->Text(); },
                   [](vcl::TWinControl* w, int n) { static_cast<TdbComboBox*>(w)->SetMaxLength(n); },
                   [](vcl::TWinControl* w) { return static_cast<TdbComboBox*>(w)->Combo()->lineEdit(); }}),
    [](const auto& info) { return std::string(info.param.name); });
