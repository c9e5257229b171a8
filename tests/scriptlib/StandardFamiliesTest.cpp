// The standard class families as scripts use them: the abstract base classes
// in declarations and `is` tests, the string grid's options, objects and
// row and column lists, the labeled edit, and action lists.
#include "ScriptedClasses.h"

#include "platform/vcl/ActionList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/HeaderControl.h"
#include "platform/vcl/LabeledEdit.h"
#include "platform/vcl/StringGrid.h"
#include "script/functions/LibraryClasses.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

struct Families : ScriptedClasses {
    bool wasHeadless = false;
    void SetUp() override
    {
        ScriptedClasses::SetUp();
        wasHeadless = vcl::isHeadless();
        vcl::setHeadless(true);
    }
    void TearDown() override { vcl::setHeadless(wasHeadless); }
};

struct FamilyCase {
    const char16_t* cls;  // created as C
    const char16_t* base; // B: base, assigned C
    const char16_t* body; // works through B
    const char16_t* check;
};

const FamilyCase kFamilies[] = {
    {u"TEdit", u"TCustomEdit", u"B.Text := 'abc'; B.SelectAll;",
     u"(C.Text = 'abc') and (C.SelLength = 3) and (C is TCustomEdit) and not (C is TCustomMemo)"},
    {u"TMemo", u"TCustomEdit", u"B.Text := 'line';",
     u"(C.Lines[0] = 'line') and (C is TCustomMemo) and not (C is TEdit)"},
    {u"TRichEdit", u"TCustomMemo", u"B.Lines.Add('x');",
     u"(C.Lines[0] = 'x') and (C is TCustomRichEdit) and (C is TCustomEdit)"},
    {u"TComboBox", u"TCustomComboBox", u"B.Items.Add('a'); B.Items.Add('b'); B.ItemIndex := 1;",
     u"(C.Text = 'b') and (C is TCustomComboBox) and not (C is TCustomListBox)"},
    {u"TListBox", u"TCustomListBox", u"B.Items.Add('a'); B.Items.Add('b'); B.ItemIndex := 1;",
     u"(C.ItemIndex = 1) and (C is TCustomListBox)"},
    {u"TCheckListBox", u"TCustomListBox", u"B.Items.Add('a');", u"(C.Items.Count = 1) and (C is TListBox)"},
    {u"TForm", u"TCustomForm", u"B.Caption := 'Totals';", u"(C.Caption = 'Totals') and (C is TCustomForm)"},
    {u"TPanel", u"TCustomControl", u"B.Width := 57;",
     u"(C.Width = 57) and (C is TCustomPanel) and not (C is TCustomGrid)"},
    {u"TStringGrid", u"TCustomGrid", u"B.ColCount := 4;",
     u"(C.ColCount = 4) and (C is TCustomDrawGrid) and (C is TCustomControl)"},
    {u"TLabel", u"TCustomLabel", u"B.Caption := 'Name';", u"(C.Caption = 'Name') and (C is TGraphicControl)"},
    {u"TCheckBox", u"TButtonControl", u"TCustomCheckBox(B).Checked := True;",
     u"C.Checked and (C is TCustomCheckBox) and not (C is TCustomButton)"},
    {u"TButton", u"TCustomButton", u"B.Caption := 'Go';", u"(C.Caption = 'Go') and (C is TButtonControl)"},
    {u"TTreeView", u"TCustomTreeView", u"B.Items.Add(nil, 'root');", u"C.Items.Count = 1"},
    {u"TPageControl", u"TCustomTabControl", u"", u"(C is TCustomTabControl) and not (C is TCustomControl)"},
};

TEST_F(Families, AbstractBasesHoldTheirFamilyAndReachTheInstancesMembers)
{
    for (const FamilyCase& c : kFamilies) {
        SCOPED_TRACE(pascal::toUtf8(c.cls));
        run(u"var C: " + std::u16string(c.cls) + u"; B: " + c.base + u";\nbegin\n  C := " + c.cls
            + u".Create(Form1);\n  C.Parent := Form1;\n  B := C;\n  " + c.body + u"\nend.");
        EXPECT_TRUE(holds(c.check)) << pascal::toUtf8(c.check);
        delete qobject_cast<vcl::TComponent*>(bridge.toVariant(engine.evaluate(u"C")).value<QObject*>());
    }
}

TEST_F(Families, AbstractBasesCannotBeCreatedFromForms)
{
    for (const char* name : {"TCustomEdit", "TCustomForm", "TCustomControl", "TCustomListBox", "TCustomComboBox"}) {
        const vcl::ClassInfo* info = vcl::findClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        EXPECT_FALSE(info->create) << name;
    }
}

TEST_F(Families, CommonDialogsRunThroughTheirBase)
{
    run(u"var D: TCommonDialog; Log: string;\n"
        u"begin\n  D := TFontDialog.Create(Form1);\n  if not D.Execute then Log := 'cancelled';\n"
        u"  D := TReplaceDialog.Create(Form1);\nend.");
    EXPECT_EQ(text(u"Log"), u"cancelled");
    EXPECT_TRUE(holds(u"(D is TCommonDialog) and (D is TFindDialog) and not (D is TOpenDialog)"));
    // The picture dialogs start with the picture formats as their filter.
    run(u"var O: TOpenPictureDialog; S: TSavePictureDialog;\n"
        u"begin\n  O := TOpenPictureDialog.Create(Form1);\n  S := TSavePictureDialog.Create(Form1);\nend.");
    EXPECT_TRUE(holds(u"(O is TOpenDialog) and (S is TSaveDialog) and (O.Filter = S.Filter)"));
    EXPECT_TRUE(holds(u"(Pos('*.png', O.Filter) > 0) and (Pos('*.jpg', O.Filter) > 0) and not O.Execute"));
}

TEST_F(Families, StringGridOptionsReachTheTable)
{
    run(u"var G: TStringGrid;\nbegin\n  G := TStringGrid.Create(Form1);\n  G.Parent := Form1;\n"
        u"  G.Options := G.Options + [goEditing, goRowSelect, goTabs, goRowMoving] - [goVertLine, goHorzLine];\n"
        u"end.");
    auto* grid = qobject_cast<vcl::TStringGrid*>(bridge.toVariant(engine.evaluate(u"G")).value<QObject*>());
    ASSERT_NE(grid, nullptr);
    QTableWidget* table = grid->Table();
    EXPECT_NE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(table->tabKeyNavigation());
    EXPECT_TRUE(table->verticalHeader()->sectionsMovable());
    EXPECT_FALSE(table->showGrid());
    EXPECT_TRUE(holds(u"(goRangeSelect in G.Options) and not (goColMoving in G.Options)"));

    grid->SetOptions(vcl::setOf({vcl::goFixedVertLine}));
    EXPECT_EQ(grid->Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->Table()->selectionBehavior(), QAbstractItemView::SelectItems);
    delete grid;
}

TEST_F(Families, StringGridObjectsRowsAndColumns)
{
    run(u"var G: TStringGrid; O: TStringList;\nbegin\n  G := TStringGrid.Create(Form1);\n"
        u"  G.ColCount := 3; G.RowCount := 3;\n"
        u"  G.Rows[1].CommaText := 'a,b,c';\n"
        u"  G.Cols[0].Add('z');\n"
        u"  O := TStringList.Create;\n  G.Objects[2, 2] := O;\n"
        u"end.");
    EXPECT_EQ(text(u"G.Cells[0, 1] + G.Cells[1, 1] + G.Cells[2, 1]"), u"abc");
    EXPECT_EQ(text(u"G.Cells[0, 0]"), u"z");
    EXPECT_EQ(text(u"G.Cols[1].CommaText"), u",b,");
    EXPECT_TRUE(holds(u"(G.Objects[2, 2] = O) and (G.Objects[0, 0] = nil) and (G.Rows[2].Objects[2] = O)"));
    EXPECT_TRUE(holds(u"G.Rows[1].Count = 3"));

    // A full line takes nothing more, and indexes outside the grid are list errors.
    EXPECT_NE(failure(u"var G: TStringGrid;\nbegin\n  G := TStringGrid.Create(Form1); G.ColCount := 2;\n"
                      u"  G.Rows[0].CommaText := 'a,b';\n  G.Rows[0].Add('c');\nend."),
              "");
    const std::string outside = failure(u"var G: TStringGrid;\nbegin\n  G := TStringGrid.Create(Form1);\n"
                                        u"  G.Cols[9].Add('x');\nend.");
    EXPECT_NE(outside.find("out of range"), std::string::npos) << outside;
}

TEST_F(Families, StringGridFindsTheCellUnderAPoint)
{
    run(u"var G: TStringGrid; C, R: Integer;\nbegin\n  G := TStringGrid.Create(Form1);\n  G.Parent := Form1;\n"
        u"  G.DefaultColWidth := 50; G.DefaultRowHeight := 20;\n"
        u"  G.MouseToCell(75, 45, C, R);\nend.");
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"C")), 1);
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"R")), 2);
    run(u"var G: TStringGrid; C, R: Integer;\nbegin\n  G := TStringGrid.Create(Form1);\n  G.Parent := Form1;\n"
        u"  G.ColCount := 2; G.DefaultColWidth := 50;\n  G.MouseToCell(200, 5, C, R);\nend.");
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"C")), -1);
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"R")), -1);
}

TEST_F(Families, LabeledEditKeepsItsLabelBesideIt)
{
    run(u"var E: TLabeledEdit;\nbegin\n  E := TLabeledEdit.Create(Form1);\n  E.Parent := Form1;\n"
        u"  E.EditLabel.Caption := 'Name';\n  E.SetBounds(100, 50, 120, 24);\n  E.Text := 'Ann';\nend.");
    auto* edit = qobject_cast<vcl::TLabeledEdit*>(bridge.toVariant(engine.evaluate(u"E")).value<QObject*>());
    ASSERT_NE(edit, nullptr);
    vcl::TLabel* label = edit->EditLabel();
    EXPECT_EQ(label->Parent(), &form);
    EXPECT_EQ(label->Left(), 100);
    EXPECT_EQ(label->Top() + label->Height() + edit->LabelSpacing(), 50);

    run(u"var E: TLabeledEdit;\nbegin\n  E := TLabeledEdit(Form1.Components[Form1.ComponentCount - 1]);\n"
        u"  E.LabelPosition := lpLeft;\n  E.Visible := False;\nend.");
    EXPECT_EQ(label->Left() + label->Width() + edit->LabelSpacing(), 100);
    EXPECT_FALSE(label->Visible());
    EXPECT_TRUE(holds(u"E.EditLabel.Caption = 'Name'"));
}

TEST_F(Families, ActionsRunTheirHandlersAndKeepTheirGroupChecked)
{
    run(u"var L: TActionList; A, B: TAction; Log: string;\n"
        u"procedure Ran(Sender: TObject);\nbegin\n  Log := Log + TAction(Sender).Caption + ';';\nend;\n"
        u"procedure Disable(Sender: TObject);\nbegin\n  TAction(Sender).Enabled := Log = '';\nend;\n"
        u"begin\n  L := TActionList.Create(Form1);\n  A := TAction.Create(L);\n  A.Caption := 'Save';\n"
        u"  A.OnExecute := @Ran;\n  A.OnUpdate := @Disable;\n"
        u"  B := TAction.Create(Form1);\n  B.ActionList := L;\n  B.Caption := 'Print';\n"
        u"  A.GroupIndex := 1; B.GroupIndex := 1; B.AutoCheck := True;\n"
        u"  A.Checked := True;\n"
        u"  if A.Execute then Log := Log + 'first;';\n"
        u"  if not A.Execute then Log := Log + 'refused;';\n"
        u"  B.Execute;\nend.");
    EXPECT_EQ(text(u"Log"), u"Save;first;refused;");
    EXPECT_TRUE(holds(u"(L.ActionCount = 2) and (B.Index = 1) and B.Checked and not A.Checked"));
}

TEST_F(Families, ActionsLinkedToButtonsAndMenuItemsAreReachedByIndex)
{
    run(u"var L: TActionList; A, B: TAction; M: TMenuItem; Log: string;\n"
        u"procedure Ran(Sender: TObject);\nbegin\n  Log := Log + TAction(Sender).Caption + ';';\nend;\n"
        u"begin\n  L := TActionList.Create(Form1);\n  A := TAction.Create(L);\n  A.Caption := 'Save';\n"
        u"  A.OnExecute := @Ran;\n  B := TAction.Create(L);\n  B.Caption := 'Print';\n  B.OnExecute := @Ran;\n"
        u"  M := TMenuItem.Create(Form1);\n  M.Action := L.Actions[1];\n"
        u"  Button1.Action := A;\n  A.Hint := 'Stores it';\n  Button1.Click;\n  M.Click;\n"
        u"  L[0].Enabled := False;\n  Button1.Click;\nend.");
    EXPECT_EQ(text(u"Log"), u"Save;Print;");
    EXPECT_TRUE(holds(u"(Button1.Caption = 'Save') and (Button1.Hint = 'Stores it') and not Button1.Enabled"));
    EXPECT_TRUE(holds(u"(M.Caption = 'Print') and (M.Action = B) and (L.ActionCount = 2)"));
    EXPECT_NE(failure(u"var L: TActionList;\nbegin\n  L := TActionList.Create(Form1);\n  L.Actions[0].Execute;\nend.")
                  .find("List index out of bounds"),
              std::string::npos);
}

TEST_F(Families, ValueListHeaderAndCoolBarsFromScripts)
{
    run(u"var V: TValueListEditor; H: THeaderControl; C: TCoolBar; S: TStatusBar; Row: Integer; Log: string;\n"
        u"procedure Clicked(HeaderControl: THeaderControl; Section: THeaderSection);\n"
        u"begin\n  Log := Log + Section.Text + ';';\nend;\n"
        u"begin\n  V := TValueListEditor.Create(Form1);\n  V.Parent := Form1;\n"
        u"  V.Strings.Add('city=Lyon');\n  V.Values['zip'] := '69001';\n  V.Keys[1] := 'town';\n"
        u"  V.TitleCaptions[0] := 'Field';\n"
        u"  if V.FindRow('ZIP', Row) then Log := Log + 'zip at ' + IntToStr(Row) + ';';\n"
        u"  V.InsertRow('country', 'FR', True);\n  V.DeleteRow(1);\n"
        u"  H := THeaderControl.Create(Form1);\n  H.Parent := Form1;\n  H.OnSectionClick := @Clicked;\n"
        u"  H.Sections.Add.Text := 'Name';\n  H.Sections[0].Width := 80;\n"
        u"  C := TCoolBar.Create(Form1);\n  C.Parent := Form1;\n  C.Bands.Add.Control := Edit1;\n"
        u"  C.Bands[0].Text := 'Find';\n"
        u"  S := TStatusBar.Create(Form1);\n  S.Parent := Form1;\n  S.Panels.Add.Text := 'ready';\n"
        u"  S.Panels[0].Width := 120;\nend.");
    EXPECT_TRUE(holds(u"(V.Strings.Count = 2) and (V.Strings[0] = 'zip=69001') and (V.Strings[1] = 'country=FR')"));
    EXPECT_TRUE(holds(u"(V.Cells[0, 0] = 'Field') and (V.RowCount = 3) and (V.Keys[2] = 'country')"));
    EXPECT_TRUE(holds(u"(H.Sections.Count = 1) and (H.Sections[0].Width = 80)"));
    EXPECT_TRUE(holds(u"(C.Bands[0].Control = Edit1) and (Edit1.Parent = C)"));
    EXPECT_TRUE(holds(u"(S.Panels[0].Text = 'ready') and (S.Panels.Items(0).Width = 120)"));
    EXPECT_EQ(text(u"Log"), u"zip at 2;");
    auto* header = qobject_cast<vcl::THeaderControl*>(bridge.toVariant(engine.evaluate(u"H")).value<QObject*>());
    ASSERT_TRUE(header);
    header->OnSectionClick(header, header->Sections()->Items(0));
    EXPECT_EQ(text(u"Log"), u"zip at 2;Name;");
    EXPECT_NE(failure(u"var S: TStatusBar;\nbegin\n  S := TStatusBar.Create(Form1);\n  S.Panels[3].Text := 'x';\nend.")
                  .find("List index out of bounds"),
              std::string::npos);
}

TEST_F(Families, ModalFormsOfEveryDeclaredClassAnswerAtOnceHeadless)
{
    run(u"var F: TForm; C: TCustomForm; Shown: Integer; R1, R2, R3: Integer;\n"
        u"procedure Showing(Sender: TObject);\nbegin\n  Shown := Shown + 1;\n"
        u"  if Shown = 2 then TForm(Sender).ModalResult := mrYes;\nend;\n"
        u"begin\n  F := TForm.Create(nil);\n  F.OnShow := @Showing;\n  C := F;\n"
        u"  R1 := F.ShowModal;\n  R2 := C.ShowModal;\n  R3 := Form1.ShowModal;\n  F.Free;\nend.");
    EXPECT_TRUE(holds(u"(Shown = 2) and (R1 = mrCancel) and (R2 = mrYes) and (R3 = mrCancel)"));
    EXPECT_FALSE(form.Widget()->isVisible());
}

TEST_F(Families, CollectionsKeepTheirItemsInOrderWithLastingIds)
{
    engine.clear();
    bridge.registerComponentModel();
    zentra::functions::registerCollectionClasses(engine);
    engine.lines() =
        u"var C: TCollection; A, B, X: TCollectionItem; Log: string;\n"
        u"begin\n  C := TCollection.Create(nil);\n"
        u"  A := C.Add; B := C.Add; X := C.Insert(0);\n  B.DisplayName := 'second';\n"
        u"  Log := IntToStr(C.Count) + ' ' + IntToStr(X.Index) + IntToStr(A.Index) + IntToStr(B.Index) + ' '"
        u" + IntToStr(B.ID);\n"
        u"  B.Index := 0;\n  Log := Log + ' ' + IntToStr(C[0].ID) + ' ' + C.FindItemID(1).DisplayName;\n"
        u"  A.Free;\n  Log := Log + ' ' + IntToStr(C.Count);\n"
        u"  C.Delete(0);\n  if B.Collection = nil then Log := Log + ' left';\n"
        u"  if X.Collection = C then Log := Log + ' kept';\nend.";
    ASSERT_TRUE(engine.compile()) << engine.errorMsg() << " at " << engine.errorPos();
    engine.execute();
    EXPECT_EQ(text(u"Log"), u"3 012 1 1 second 2 left kept");
    EXPECT_THROW(engine.evaluate(u"C[5]"), pascal::RuntimeError);
}

// Classes as values: an item class handed to the collection, and components
// made through a class reference with their owner argument, of a runtime class
// and of a script class overriding the virtual constructor.
TEST_F(Families, ClassNamesAndClassReferencesOfRuntimeClasses)
{
    engine.clear();
    bridge.registerComponentModel();
    zentra::functions::registerCollectionClasses(engine);
    engine.lines() =
        u"type TMyPart = class(TComponent)\n  public Made: Integer;\n"
        u"  constructor Create(AOwner: TComponent); override;\nend;\n"
        u"var C: TCollection; K: TComponentClass; B, Owner: TComponent; Log: string;\n"
        u"constructor TMyPart.Create(AOwner: TComponent);\n"
        u"begin\n  inherited Create(AOwner);\n  Made := 5;\n  Name := 'mine';\nend;\n"
        u"begin\n  C := TCollection.Create(TCollectionItem);\n  C.Add; C.Add;\n"
        u"  Owner := TComponent.Create(nil);\n"
        u"  K := TButton;\n  B := K.Create(Owner);\n  B.Name := 'btnMade';\n"
        u"  Log := IntToStr(C.Count) + ' ' + B.ClassName + ' ' + K.ClassName + ' ' + IntToStr(Owner.ComponentCount);\n"
        u"  if (B is TButton) and (K = TButton) and K.InheritsFrom(TControl) then Log := Log + ' ok';\n"
        u"  K := TMyPart;\n  B := K.Create(Owner);\n"
        u"  Log := Log + ' ' + B.ClassName + ' ' + IntToStr(TMyPart(B).Made) + ' ' + B.Name + ' '\n"
        u"    + IntToStr(Owner.ComponentCount);\nend.";
    ASSERT_TRUE(engine.compile()) << engine.errorMsg() << " at " << engine.errorPos();
    engine.execute();
    EXPECT_EQ(text(u"Log"), u"2 TButton TButton 1 ok TMyPart 5 mine 2");
}

} // namespace
