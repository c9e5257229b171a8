// The standard classes, constants and functions of the script dialect's
// modules as scripts use them: each class created with Create(Owner), its
// main properties set and read back and its main event fired; the constants
// against their documented values; bad indexes as script errors.
#include "BridgeFixture.h"

#include "platform/vcl/CheckListBox.h"
#include "platform/vcl/CommonDialogs.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/RadioGroup.h"
#include "platform/vcl/RangeControls.h"
#include "platform/vcl/Shapes.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/TabControl.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

namespace {

// The fixture forces headless mode for every test and puts back the previous global setting
// afterwards, so dialogs such as TPrintDialog.Execute return at once without a screen.
struct Standard : Bridge {
    bool wasHeadless = false;
    void SetUp() override
    {
        Bridge::SetUp();
        wasHeadless = vcl::isHeadless();
        vcl::setHeadless(true);
    }
    void TearDown() override { vcl::setHeadless(wasHeadless); }

    // The expression is evaluated against the engine's current program, so it must be called after
    // run or failure has compiled one.
    bool holds(const std::u16string& expression) { return pascal::toBool(engine.evaluate(expression)); }
    // Runs a program that must stop with a script error; returns it.
    std::optional<pascal::RuntimeError> failure(const std::u16string& program)
    {
        // The engine is cleared and the component model and Form1 registered again before
        // compiling, so class names such as TStringGrid and the name Form1 resolve in the new
        // program.
        engine.clear();
        bridge.registerComponentModel();
        bridge.addForm(&form);
        engine.lines() = program;
        // The program must compile, so that the error caught below comes from execution, not from
        // compilation.
        EXPECT_TRUE(engine.compile()) << engine.errorMsg() << " at " << engine.errorPos();
        try {
            engine.execute();
        } catch (const pascal::RuntimeError& e) {
            return e;
        }
        // No error at all yields nullopt, which the caller's ASSERT turns into a failure.
        return std::nullopt;
    }
};

// Handlers the cases assign; each leaves a trace in Log.
const char16_t* const kHandlers =
    u"procedure Fired(Sender: TObject);\nbegin\n  Log := Log + 'fired;';\nend;\n"
    u"procedure SelectCell(Sender: TObject; ACol, ARow: Integer; var CanSelect: Boolean);\n"
    u"begin\n  Log := Log + 'select ' + IntToStr(ACol) + ',' + IntToStr(ARow) + ';';\n  CanSelect := ACol <> 2;\nend;\n"
    u"procedure Stepped(Sender: TObject; Button: TUDBtnType);\n"
    u"begin\n  if Button = btNext then Log := Log + 'next;' else Log := Log + 'prev;';\nend;\n"
    u"procedure Painted(Sender: TObject);\n"
    u"begin\n  TPaintBox(Sender).Canvas.Brush.Color := clRed;\n  TPaintBox(Sender).Canvas.FillRect(0, 0, 4, 4);\n"
    u"  Log := Log + 'painted;';\nend;\n";

// One standard class to create, the statements that configure it, and a Boolean expression that
// must hold once the script and the optional user action have run.
struct ClassCase {
    const char16_t* cls;
    const char16_t* body;  // runs after "C := <cls>.Create(Form1)"
    const char16_t* check; // must hold afterwards
    // What a user (or the screen) does that the script cannot: nothing when null.
    void (*user)(vcl::TComponent* created) = nullptr;
};

// Worked cases: TRadioGroup logs once for ItemIndex := 1 and again when the user clicks button 0,
// giving ItemIndex 0 and 'fired;fired;'; TStringGrid logs 'select 1,2;' for Row := 2, then 'select
// 2,2;' for the user's move, which SelectCell refuses, so Col stays 1; TUpDown at 8 with Increment
// 4 steps to 12 and is held at Max 10; TDrawGrid's RowCount of 5 is never set by the script.
const ClassCase kClasses[] = {
    {u"TSpeedButton", u"C.Parent := Form1; C.GroupIndex := 1; C.Caption := '&Bold'; C.OnClick := @Fired; C.Click;",
     u"C.Down and (C.Caption = '&Bold') and (Log = 'fired;')"},
    {u"TBevel", u"C.Parent := Form1; C.Shape := bsTopLine; C.Style := bsRaised;",
     u"(C.Shape = bsTopLine) and (C.Style = bsRaised)"},
    {u"TShape", u"C.Parent := Form1; C.Shape := stCircle; C.Brush.Color := clRed; C.Pen.Width := 3;",
     u"(C.Shape = stCircle) and (C.Brush.Color = clRed) and (C.Pen.Width = 3)"},
    {u"TPaintBox", u"C.Parent := Form1; C.Width := 20; C.Height := 10; C.OnPaint := @Painted;",
     u"(Log = 'painted;') and (C.Canvas.Pixels[1, 1] = clRed)",
     [](vcl::TComponent* c) { static_cast<vcl::TPaintBox*>(c)->Paint(); }},
    {u"TRadioGroup",
     u"C.Parent := Form1; C.Caption := 'Size'; C.Items.Add('Small'); C.Items.Add('Large'); C.Columns := 2;"
     u" C.OnClick := @Fired; C.ItemIndex := 1;",
     u"(C.ItemIndex = 0) and (C.Items.Count = 2) and (C.Columns = 2) and (Log = 'fired;fired;')",
     [](vcl::TComponent* c) { static_cast<vcl::TRadioGroup*>(c)->Button(0)->click(); }},
    {u"TCheckListBox",
     u"C.Parent := Form1; C.Items.Add('a'); C.Items.Add('b'); C.Checked[1] := True; C.OnClickCheck := @Fired;"
     u" C.MultiSelect := True; C.Selected[1] := True;",
     u"C.Checked[0] and C.Checked[1] and (C.State[1] = cbChecked) and C.Selected[1] and not C.Selected[0]"
     u" and (Log = 'fired;')",
     [](vcl::TComponent* c) { static_cast<vcl::TCheckListBox*>(c)->List()->item(0)->setCheckState(Qt::Checked); }},
    {u"TStringGrid",
     u"C.Parent := Form1; C.ColCount := 3; C.RowCount := 4; C.Cells[2, 3] := 'x'; C.ColWidths[1] := 80;"
     u" C.OnSelectCell := @SelectCell; C.Row := 2;",
     u"(C.Cells[2, 3] = 'x') and (C.Cells[0, 0] = '') and (C.ColWidths[1] = 80) and (C.Row = 2) and (C.Col = 1)"
     u" and (Log = 'select 1,2;select 2,2;')",
     // The user's move to a refused cell goes back.
     [](vcl::TComponent* c) { static_cast<vcl::TStringGrid*>(c)->Table()->setCurrentCell(2, 2); }},
    {u"TDrawGrid", u"C.Parent := Form1; C.ColCount := 2; C.FixedCols := 0; C.RowHeights[0] := 30;",
     u"(C.ColCount = 2) and (C.FixedCols = 0) and (C.RowHeights[0] = 30) and (C.RowCount = 5)"},
    {u"TRichEdit", u"C.Parent := Form1; C.Lines.Add('Hello World'); C.PlainText := True;",
     u"C.PlainText and (C.FindText('world', 0, 100, []) = 6) and (C.FindText('world', 0, 100, [stMatchCase]) = -1)"},
    {u"TDataSource", u"C.AutoEdit := False; C.DataSet := nil;", u"(not C.AutoEdit) and C.Enabled and (C.DataSet = nil)"},
    {u"TToolBar",
     u"C.Parent := Form1; C.ShowCaptions := True; B := TToolButton.Create(C); B.Parent := C; B.Caption := 'Save';"
     u" B.Style := tbsCheck; B.OnClick := @Fired; B.Click;",
     u"(C.ButtonCount = 1) and (C.Buttons[0] = B) and B.Down and (B.Index = 0) and (Log = 'fired;')"},
    {u"TUpDown", u"C.Parent := Form1; C.Max := 10; C.Increment := 4; C.Position := 8; C.OnClick := @Stepped;",
     u"(C.Position = 10) and (Log = 'next;')",
     [](vcl::TComponent* c) { static_cast<vcl::TUpDown*>(c)->Step(vcl::btNext); }},
    {u"TScrollBar", u"C.Parent := Form1; C.Max := 50; C.OnChange := @Fired; C.Position := 20;",
     u"(C.Position = 20) and (C.Max = 50) and (Log = 'fired;')"},
    {u"TColorBox", u"C.Parent := Form1; C.Selected := clRed;",
     u"(C.Selected = clRed) and (C.ColorNames[C.ItemIndex] = 'clRed') and (C.Colors[0] = clBlack)"},
    {u"TStaticText", u"C.Parent := Form1; C.Caption := 'Total'; C.BorderStyle := sbsSunken;",
     u"(C.Caption = 'Total') and (C.BorderStyle = sbsSunken)"},
    {u"TTabControl",
     u"C.Parent := Form1; C.Tabs.Add('One'); C.Tabs.Add('Two'); C.OnChange := @Fired; C.TabIndex := 1;",
     u"(C.TabIndex = 0) and (C.Tabs.Count = 2) and (Log = 'fired;')",
     [](vcl::TComponent* c) { static_cast<vcl::TTabControl*>(c)->TabBar()->setCurrentIndex(0); }},
    {u"TPrintDialog", u"C.Copies := 2; C.ToPage := 3; Ok := C.Execute;",
     u"(not Ok) and (C.Copies = 2) and (C.ToPage = 3) and (C.PrintRange = prAllPages)"},
    {u"TPrinterSetupDialog", u"Ok := C.Execute;", u"not Ok"},
    {u"TFindDialog", u"C.FindText := 'abc'; C.Options := [frDown, frMatchCase]; C.OnFind := @Fired; Ok := C.Execute;",
     u"(not Ok) and (C.FindText = 'abc') and (frFindNext in C.Options) and (frMatchCase in C.Options)"
     u" and (Log = 'fired;')",
     [](vcl::TComponent* c) { static_cast<vcl::TFindDialog*>(c)->Press(vcl::frFindNext); }},
    {u"TReplaceDialog", u"C.ReplaceText := 'x'; C.OnReplace := @Fired;",
     u"(C.ReplaceText = 'x') and (frReplaceAll in C.Options) and not (frFindNext in C.Options) and (Log = 'fired;')",
     [](vcl::TComponent* c) { static_cast<vcl::TReplaceDialog*>(c)->Press(vcl::frReplaceAll); }},
};

TEST_F(Standard, ScriptsCreateEachStandardClassSetItAndGetItsEvent)
{
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(pascal::toUtf8(c.cls));
        const std::u16string cls(c.cls);
        // Every case shares one declaration list, so the C++ side can read C, B, Ok and Log by
        // name no matter which class is tested.
        run(u"var C: " + cls + u"; B: TToolButton; Ok: Boolean; Log: string;\n" + kHandlers + u"begin\n  C := "
            + cls + u".Create(Form1);\n  " + c.body + u"\nend.");
        // The script variable C is converted back through the bridge to the C++ component it
        // holds.
        vcl::TComponent* created = qobject_cast<vcl::TComponent*>(bridge.toVariant(engine.evaluate(u"C")).value<QObject*>());
        ASSERT_NE(created, nullptr);
        // Create(Form1) must make the fixture's form the owner, and the class name reported by
        // classInfo must equal the scripted class name.
        EXPECT_EQ(created->Owner(), &form);
        EXPECT_EQ(created->classInfo().name, QString::fromStdU16String(cls));
        if (c.user)
            c.user(created);
        // For TCheckListBox, Checked[1] is set before OnClickCheck is assigned, so only the user's
        // check of item 0 adds 'fired;'.
        EXPECT_TRUE(holds(c.check)) << pascal::toUtf8(c.check) << "\nLog: " << pascal::toUtf8(pascal::toStr(engine.evaluate(u"Log")));
        delete created;
    }
    // gtest evaluates the streamed message only when the expectation fails, so front() is reached
    // only when eventErrors is not empty.
    EXPECT_TRUE(eventErrors.empty()) << eventErrors.front();
}

TEST_F(Standard, ConstantsHaveTheirDocumentedValues)
{
    // An empty program is compiled only so that the constants can be evaluated against it.
    run(u"begin end.");
    // clScrollBar and clMenuBar go through int32_t, so they are expected as negative numbers; for
    // example, 0xFF000000 becomes -16777216.
    const std::pair<const char16_t*, int64_t> constants[] = {
        {u"VK_BACK", 8},       {u"VK_TAB", 9},        {u"VK_RETURN", 13},    {u"VK_SHIFT", 16},
        {u"VK_CONTROL", 17},   {u"VK_MENU", 18},      {u"VK_ESCAPE", 27},    {u"VK_SPACE", 32},
        {u"VK_PRIOR", 33},     {u"VK_END", 35},       {u"VK_LEFT", 37},      {u"VK_DOWN", 40},
        {u"VK_INSERT", 45},    {u"VK_DELETE", 46},    {u"VK_NUMPAD0", 96},   {u"VK_NUMPAD9", 105},
        {u"VK_MULTIPLY", 106}, {u"VK_DIVIDE", 111},   {u"VK_F1", 112},       {u"VK_F12", 123},
        {u"VK_F24", 135},      {u"VK_NUMLOCK", 144},  {u"VK_LSHIFT", 160},   {u"VK_OEM_PLUS", 187},
        {u"VK_OEM_7", 222},    {u"clLtGray", 0xC0C0C0}, {u"clDkGray", 0x808080},
        {u"clScrollBar", int64_t(int32_t(0xFF000000))}, {u"clMenuBar", int64_t(int32_t(0xFF00001E))},
        {u"varEmpty", 0},      {u"varInteger", 3},    {u"varDouble", 5},     {u"varDate", 7},
        {u"varBoolean", 11},   {u"varVariant", 12},   {u"varString", 0x100}, {u"varArray", 0x2000},
    };
    for (const auto& [name, value] : constants)
        EXPECT_EQ(pascal::toInt(engine.evaluate(name)), value) << pascal::toUtf8(name);
    // Each button-set constant must equal the set literal of its elements, compared by the
    // script's own set equality.
    const std::pair<const char16_t*, const char16_t*> sets[] = {
        {u"mbYesNo", u"[mbYes, mbNo]"},
        {u"mbYesNoCancel", u"[mbYes, mbNo, mbCancel]"},
        {u"mbYesAllNoAllCancel", u"[mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel]"},
        {u"mbOKCancel", u"[mbOK, mbCancel]"},
        {u"mbAbortRetryIgnore", u"[mbAbort, mbRetry, mbIgnore]"},
        {u"mbAbortIgnore", u"[mbAbort, mbIgnore]"},
    };
    for (const auto& [name, elements] : sets)
        EXPECT_TRUE(holds(std::u16string(name) + u" = " + elements)) << pascal::toUtf8(name);
}

TEST_F(Standard, ButtonSetConstantsWorkInMessageDialogs)
{
    std::vector<vcl::MessageRequest> boxes;
    // The interceptor records every message box and answers with the box's default result, so no
    // dialog is shown.
    const vcl::MessageInterceptor previous = vcl::setMessageInterceptor([&](const vcl::MessageRequest& r) {
        boxes.push_back(r);
        return r.defaultResult;
    });
    run(u"var Answer: Integer;\nbegin\n  Answer := MessageDlg('Save?', mtConfirmation, mbYesNoCancel, 0);\nend.");
    // The previous interceptor is restored before the assertions, so an ASSERT that returns early
    // cannot leave this one installed.
    vcl::setMessageInterceptor(previous);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].buttons, vcl::MsgButtons::YesNoCancel);
    // The default answer of a Yes/No/Cancel box is taken to be mrCancel, which is what MessageDlg
    // must return here.
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"Answer")), vcl::mrCancel);
}

TEST_F(Standard, ValidationAndNameFunctions)
{
    run(u"begin end.");
    // ValidInt accepts hex with a '$' prefix but rejects a decimal point and a value too large for
    // an integer; the date case builds 29 February 2024 through DateToStr, so it round-trips
    // whatever format DateToStr writes.
    const std::pair<const char16_t*, bool> checks[] = {
        {u"ValidInt('42')", true},         {u"ValidInt('-7')", true},         {u"ValidInt('$FF')", true},
        {u"ValidInt('4x')", false},        {u"ValidInt('')", false},          {u"ValidInt('1.5')", false},
        {u"ValidInt('99999999999999999999999')", false},
        {u"ValidFloat('1.5')", true},      {u"ValidFloat('-2')", true},       {u"ValidFloat('1e3')", true},
        {u"ValidFloat('abc')", false},     {u"ValidFloat('')", false},
        {u"ValidDate(DateToStr(EncodeDate(2024, 2, 29)))", true},
        {u"ValidDate('no date')", false},  {u"ValidDate('')", false},
    };
    for (const auto& [expression, expected] : checks)
        EXPECT_EQ(holds(expression), expected) << pascal::toUtf8(expression);
    // NameCase capitalises after a hyphen but not after an apostrophe, as O'neil shows, and
    // handles Cyrillic letters as well.
    const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"NameCase('jOHN smith')", u"John Smith"},
        {u"NameCase('anne-marie o''neil')", u"Anne-Marie O'neil"},
        {u"NameCase('иван петров')", u"Иван Петров"},
        {u"NameCase('')", u""},
    };
    for (const auto& [expression, expected] : names)
        EXPECT_EQ(pascal::toStr(engine.evaluate(expression)), std::u16string(expected)) << pascal::toUtf8(expression);
}

TEST_F(Standard, MenuShortcutsReadAndWriteAsText)
{
    run(u"begin end.");
    // Ord('S') is 0x53, so ssCtrl contributes 0x4000 to the shortcut value 0x4053.
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"ShortCut(Ord('S'), [ssCtrl])")), 0x4053);
    const std::pair<const char16_t*, const char16_t*> texts[] = {
        {u"ShortCutToText(ShortCut(VK_F5, [ssShift]))", u"Shift+F5"},
        {u"ShortCutToText(ShortCut(Ord('N'), [ssCtrl, ssAlt]))", u"Ctrl+Alt+N"},
        {u"ShortCutToText(0)", u""},
    };
    for (const auto& [expression, expected] : texts)
        EXPECT_EQ(pascal::toStr(engine.evaluate(expression)), std::u16string(expected)) << pascal::toUtf8(expression);
    // Text is parsed without regard to case, while an unknown modifier such as Hyper, or empty
    // text, yields 0.
    EXPECT_TRUE(holds(u"TextToShortCut('ctrl+s') = ShortCut(Ord('S'), [ssCtrl])"));
    EXPECT_TRUE(holds(u"TextToShortCut('Shift+Ctrl+Del') = ShortCut(VK_DELETE, [ssShift, ssCtrl])"));
    EXPECT_TRUE(holds(u"TextToShortCut('Hyper+S') = 0"));
    EXPECT_TRUE(holds(u"TextToShortCut('') = 0"));
}

TEST_F(Standard, MenuItemsAreInsertedRemovedAndFound)
{
    // A and B are added, then C is inserted at 0, giving C, A, B; removing A leaves C, B, which
    // the loop joins into Order.
    run(u"var Menu: TPopupMenu; A, B, C: TMenuItem; Order: string; i: Integer;\nbegin\n"
        u"  Menu := TPopupMenu.Create(Form1);\n"
        u"  A := TMenuItem.Create(Menu); A.Caption := 'A'; Menu.Items.Add(A);\n"
        u"  B := TMenuItem.Create(Menu); B.Caption := 'B'; Menu.Items.Add(B);\n"
        u"  C := TMenuItem.Create(Menu); C.Caption := 'C'; Menu.Items.Insert(0, C);\n"
        u"  Menu.Items.Remove(A);\n"
        u"  for i := 0 to Menu.Items.Count - 1 do Order := Order + Menu.Items[i].Caption;\nend.");
    EXPECT_EQ(pascal::toStr(engine.evaluate(u"Order")), u"CB");
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"Menu.Items.IndexOf(B)")), 1);
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"Menu.Items.IndexOf(A)")), -1);
    // A removed item no longer has a parent menu item.
    EXPECT_TRUE(holds(u"A.Parent = nil"));
}

TEST_F(Standard, BadIndexesAreScriptErrorsWithTheirLine)
{
    // Each statement indexes past what exists: the checklist box, toolbar and menu are empty, so
    // even index 0 of L.Selected and T.Buttons is out of range.
    const char16_t* const statements[] = {
        u"G.Cells[5, 0] := 'x'",
        u"S := G.Cells[0, -1]",
        u"G.ColWidths[9] := 3",
        u"G.Row := 99",
        u"L.Checked[3] := True",
        u"if L.ItemEnabled[-1] then S := 'x'",
        u"T.Buttons[0].Caption := 'x'",
        u"Menu.Items.Delete(5)",
        u"Menu.Items.Insert(7, TMenuItem.Create(Menu))",
        u"S := IntToStr(CB.Colors[999])",
        u"L.Selected[0] := True",
    };
    for (const char16_t* statement : statements) {
        SCOPED_TRACE(pascal::toUtf8(statement));
        // Each statement gets its own freshly compiled program, so an error from one cannot affect
        // the next.
        const auto e = failure(
            u"var G: TStringGrid; L: TCheckListBox; T: TToolBar; Menu: TPopupMenu; CB: TColorBox; S: string;\n"
            u"begin\n  G := TStringGrid.Create(Form1); L := TCheckListBox.Create(Form1); T := TToolBar.Create(Form1);"
            u" Menu := TPopupMenu.Create(Form1); CB := TColorBox.Create(Form1);\n  "
            + std::u16string(statement) + u";\nend.");
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->pos.line, 4) << e->what();
    }
}

} // namespace
