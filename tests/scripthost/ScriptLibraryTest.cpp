// What scripts build and ask for at run time: forms and controls they create,
// modal shows without a screen, the dialog functions, the runtime's types and
// constants, list members read with brackets, and the errors a careless
// script meets instead of a crash.
#include "BridgeFixture.h"

#include "controls/DateControls.h"
#include "controls/TdbMemo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ListView.h"
#include "script/functions/ScriptFunctions.h"

#include <QCoreApplication>
#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

struct Library : Bridge {
    std::vector<vcl::MessageRequest> boxes;
    vcl::MsgResult answer = vcl::MsgResult::Ok;
    vcl::MessageInterceptor previous;
    bool wasHeadless = false;

    void SetUp() override
    {
        Bridge::SetUp();
        wasHeadless = vcl::isHeadless();
        vcl::setHeadless(true);
        previous = vcl::setMessageInterceptor([this](const vcl::MessageRequest& r) {
            boxes.push_back(r);
            return answer;
        });
    }
    void TearDown() override
    {
        vcl::setMessageInterceptor(previous);
        vcl::setHeadless(wasHeadless);
    }
    std::u16string text(const std::u16string& expression) { return pascal::toStr(engine.evaluate(expression)); }
    int64_t number(const std::u16string& expression) { return pascal::toInt(engine.evaluate(expression)); }
    // Runs a program that must fail; returns the error.
    pascal::RuntimeError failure(const std::u16string& program)
    {
        engine.clear();
        bridge.registerComponentModel();
        bridge.addForm(&form);
        engine.lines() = program;
        EXPECT_TRUE(engine.compile()) << engine.errorMsg() << " at " << engine.errorPos();
        try {
            engine.execute();
        } catch (const pascal::RuntimeError& e) {
            return e;
        }
        ADD_FAILURE() << "the program ran without an error";
        return pascal::RuntimeError("", {}, "", "");
    }
};

const char16_t* const kRuntimeForm =
    u"var F: TForm; B: TButton; E: TEdit; C: TComponent; Log, Found: string; Shown: Integer;\n"
    u"procedure Pressed(Sender: TObject);\n"
    u"begin\n  Log := Log + 'pressed ' + TButton(Sender).Caption + ';';\nend;\n"
    u"procedure Showing(Sender: TObject);\n"
    u"begin\n  Shown := Shown + 1;\n  if Shown = 1 then B.Click;\nend;\n"
    u"begin\n"
    u"  F := TForm.Create(nil);\n  F.Caption := 'Run-time';\n  F.OnShow := @Showing;\n"
    u"  B := TButton.Create(F);\n  B.Parent := F;\n  B.Caption := 'OK';\n  B.ModalResult := mrOk;\n"
    u"  B.OnClick := @Pressed;\n"
    u"  E := TEdit.Create(F);\n  E.Parent := F;\n  E.Name := 'edTyped';\n  E.Text := 'typed';\n"
    u"  C := F.FindComponent('edTyped');\n  Found := TEdit(C).Text;\n"
    u"end.";

TEST_F(Library, RuntimeFormWithControlsShowsModallyAndIsFreed)
{
    run(kRuntimeForm);
    QPointer<QObject> created = static_cast<QObject*>(engine.handles().instance(
        static_cast<uint32_t>(engine.evaluate(u"F").i)));
    ASSERT_TRUE(created);
    EXPECT_EQ(number(u"F.ControlCount"), 2);
    EXPECT_EQ(text(u"F.Controls[1].Name"), u"edTyped");
    EXPECT_EQ(text(u"Found"), u"typed");
    EXPECT_EQ(text(u"F.Components[0].ClassName"), u"TButton");
    EXPECT_TRUE(pascal::toBool(engine.evaluate(u"Screen.Forms[0] <> nil")));

    // The first show presses the OK button from OnShow: its ModalResult ends the show.
    EXPECT_EQ(number(u"F.ShowModal"), 1);
    EXPECT_EQ(text(u"Log"), u"pressed OK;");
    EXPECT_FALSE(pascal::toBool(engine.evaluate(u"F.Visible")));
    // Nothing ends the second show: without a screen it is cancelled at once.
    EXPECT_EQ(number(u"F.ShowModal"), 2);
    EXPECT_EQ(number(u"Shown"), 2);

    engine.evaluate(u"F.Free");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(created) << "a form the script created and freed is still there";
}

TEST_F(Library, DialogsWithoutAScreenGiveTheirCancelAnswer)
{
    run(u"var Asked: string; Got: Boolean; Answer: Integer;\n"
        u"begin\n"
        u"  Asked := 'kept';\n  Got := InputQuery('Name', 'Your name', Asked);\n"
        u"  answer := MessageDlg('Save?', mtConfirmation, [mbYes, mbNo, mbCancel], 0);\n"
        u"  ShowMessage('Hello');\n"
        u"end.");
    EXPECT_EQ(text(u"InputBox('Name', 'Your name', 'nobody')"), u"nobody");
    EXPECT_FALSE(pascal::toBool(engine.evaluate(u"Got")));
    EXPECT_EQ(text(u"Asked"), u"kept");

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Save?"));
    EXPECT_EQ(boxes[0].buttons, vcl::MsgButtons::YesNoCancel);
    EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Question);
    EXPECT_EQ(boxes[0].defaultResult, vcl::MsgResult::Cancel) << "without a screen the box is closed";
    EXPECT_EQ(boxes[1].text, QStringLiteral("Hello"));
    EXPECT_EQ(number(u"Answer"), vcl::mrOk);

    const std::pair<vcl::MsgResult, int> answers[] = {
        {vcl::MsgResult::Yes, vcl::mrYes}, {vcl::MsgResult::No, vcl::mrNo}, {vcl::MsgResult::Cancel, vcl::mrCancel}};
    for (const auto& [given, result] : answers) {
        answer = given;
        EXPECT_EQ(number(u"MessageDlg('Again?', mtWarning, [mbYes, mbNo], 0)"), result);
    }
    EXPECT_EQ(boxes.back().buttons, vcl::MsgButtons::YesNo);
    EXPECT_EQ(boxes.back().defaultResult, vcl::MsgResult::No);
}

TEST_F(Library, RuntimeTypesAndConstantsHaveTheirValues)
{
    run(u"var Opts: TGridOptions;\nbegin\n  Opts := [goHeader, goFooter];\nend.");
    const std::pair<const char16_t*, int64_t> values[] = {
        {u"Ord(goInplaceEditEvents)", 17}, {u"Ord(coTextForCaption)", 14}, {u"Ord(rpoDesigner)", 11},
        {u"Ord(adbGridToExcel)", 11},      {u"Ord(lnChinese_Tradtional)", 53}, {u"Ord(sb1_5)", 1},
        {u"Ord(roIgnorePatternSpace)", 6}, {u"HWND_TOPMOST", -1},          {u"SWP_SHOWWINDOW", 0x40},
        {u"MB_ICONQUESTION", 0x20},        {u"IDTIMEOUT", 32000},          {u"faAnyFile", 511},
        {u"WM_MOUSEWHEEL", 0x20a},         {u"LANG_RUSSIAN", 0x19},        {u"HKEY_CURRENT_USER", 0x80000001LL},
        {u"GWL_EXSTYLE", -20},             {u"mrYes", 6},
    };
    for (const auto& [expression, value] : values)
        EXPECT_EQ(number(expression), value) << pascal::toUtf8(expression);
    EXPECT_TRUE(pascal::toBool(engine.evaluate(u"(goFooter in Opts) and not (goGrid in Opts)")));
}

TEST_F(Library, MediaPlayerKeepsItsFileAndSaysItCannotPlay)
{
    run(u"begin\n  MediaPlayer.FileName := 'ring.wav';\n  try\n    MediaPlayer.Open;\n  except\n  end;\nend.");
    EXPECT_EQ(text(u"MediaPlayer.FileName"), u"ring.wav");
    EXPECT_NE(number(u"MediaPlayer.Error"), 0);
    EXPECT_NE(text(u"MediaPlayer.ErrorMessage").find(u"ring.wav\" does not exist"), std::u16string::npos);
}

struct BadInput {
    const char* what;
    const char16_t* program;
    int line;
    const char* message; // part of the error text
};

const BadInput kBadInput[] = {
    {"member of nil", u"var B: TButton;\nbegin\n  B := nil;\n  B.Caption := 'x';\nend.", 4, ""},
    {"freed twice", u"var B: TButton;\nbegin\n  B := TButton.Create(Form1);\n  B.Free;\n  B.Free;\nend.", 5, "freed"},
    {"unknown member", u"var V: Variant;\nbegin\n  V := Button1;\n  V.NoSuchThing := 1;\nend.", 4, "NOSUCHTHING"},
    {"endless recursion", u"procedure Deeper(N: Integer);\nbegin\n  Deeper(N + 1);\nend;\nbegin\n  Deeper(0);\nend.", 3,
     "Stack overflow"},
    {"parent loop", u"var P: TPanel;\nbegin\n  P := TPanel.Create(Form1);\n  P.Parent := Form1;\n  Form1.Parent := P;\nend.",
     5, "inside itself"},
    {"own parent", u"var B: TButton;\nbegin\n  B := TButton.Create(Form1);\n  B.Parent := B;\nend.", 4, "inside itself"},
    {"owner is no component", u"var L: TStringList;\nbegin\n  L := TStringList.Create;\n  TButton.Create(L);\nend.",
     4, "owner"},
};

TEST_F(Library, CarelessScriptGetsAnErrorWithPositionAndTheFormStillWorks)
{
    for (const BadInput& bad : kBadInput) {
        SCOPED_TRACE(bad.what);
        const pascal::RuntimeError e = failure(bad.program);
        EXPECT_EQ(e.pos.line, bad.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
    run(u"begin\n  Button1.Caption := 'still here';\n  Edit1.Text := Button1.Caption;\nend.");
    EXPECT_EQ(edit->Text(), QStringLiteral("still here"));
}

} // namespace

namespace {

TEST_F(Library, MemoSavesItsLinesAsUtf8WithAByteOrderMark)
{
    add<zentra::controls::TdbMemo>(QStringLiteral("Memo1"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    run(u"begin\n  Memo1.Lines.Add('Grüße');\n  Memo1.Lines.Add('two');\n  Memo1.SaveToFileUTF8('" + u16(file)
        + u"');\nend.");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << bytes.toHex().toStdString();
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Grüße"), QStringLiteral("two")}));
}

TEST_F(Library, CalendarBoldDaysSetsOneBitPerDay)
{
    add<zentra::controls::TdbMonthCalendar>(QStringLiteral("Cal1"));
    run(u"var Info: Cardinal;\nbegin\n  Info := 0;\n  Cal1.BoldDays([1, 3, 31], Info);\nend.");
    EXPECT_EQ(number(u"Info"), (1LL << 0) | (1LL << 2) | (1LL << 30));
}

TEST_F(Library, MouseWheelHandlerSeesFlagsAndPositionAndMayHandleTheWheel)
{
    form.Show();
    run(u"var Seen: string;\n"
        u"procedure Wheel(Sender: TObject; Shift, Alt, Ctrl: Boolean; WheelDelta, X, Y: Integer; var Handled: Boolean);\n"
        u"begin\n  Seen := IntToStr(WheelDelta) + ' ' + BoolToStr(Ctrl, True) + ' ' + IntToStr(X) + ',' + IntToStr(Y);\n"
        u"  Handled := WheelDelta > 0;\nend;\n"
        u"begin\n  Form1.OnMouseWheel := @Wheel;\nend.");
    for (int delta : {120, -120}) {
        QWheelEvent wheel(QPointF(5, 6), QPointF(5, 6), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form.Widget(), &wheel);
        EXPECT_EQ(text(u"Seen"), QStringLiteral("%1 True 5,6").arg(delta).toStdU16String());
        bool handled = false;
        form.OnMouseWheel(&form, 0, delta, 1, 2, handled);
        EXPECT_EQ(handled, delta > 0);
    }
}

} // namespace

namespace {

TEST_F(Library, FileFontAndColourDialogsWithoutAScreenAreCancelled)
{
    run(u"var O: TOpenDialog; S: TSaveDialog; F: TFontDialog; C: TColorDialog; Answers: string;\n"
        u"begin\n"
        u"  O := TOpenDialog.Create(nil);\n  S := TSaveDialog.Create(nil);\n"
        u"  F := TFontDialog.Create(nil);\n  C := TColorDialog.Create(nil);\n"
        u"  C.Color := clRed;\n  F.Font.Name := 'Serif';\n"
        u"  Answers := BoolToStr(O.Execute, True) + BoolToStr(S.Execute, True) + BoolToStr(F.Execute, True)\n"
        u"    + BoolToStr(C.Execute, True);\n"
        u"  O.Free;\n  S.Free;\n  F.Free;\n  C.Free;\n"
        u"end.");
    EXPECT_EQ(text(u"Answers"), u"FalseFalseFalseFalse");
}

} // namespace

namespace {

TEST_F(Library, BitmapCanvasDrawsWithBrushAndPenAndSavesAPicture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drawn.png"));
    run(u"var B: TBitmap; Inside, Outside, Edge, Dot: Integer; W: Integer;\n"
        u"begin\n"
        u"  B := TBitmap.Create;\n  B.Width := 20;\n  B.Height := 10;\n"
        u"  B.Canvas.Brush.Color := clRed;\n  B.Canvas.FillRect(0, 0, 5, 5);\n"
        u"  B.Canvas.Pen.Color := clBlue;\n  B.Canvas.MoveTo(0, 9);\n  B.Canvas.LineTo(19, 9);\n"
        u"  B.Canvas.Pixels[15, 2] := clLime;\n"
        u"  Inside := B.Canvas.Pixels[4, 4];\n  Outside := B.Canvas.Pixels[5, 5];\n"
        u"  Edge := B.Canvas.Pixels[10, 9];\n  Dot := B.Canvas.Pixels[15, 2];\n"
        u"  W := B.Canvas.TextWidth('Wide text') - B.Canvas.TextWidth('W');\n"
        u"  B.SaveToFile('" + u16(file) + u"');\n"
        u"  B.Free;\n"
        u"end.");
    EXPECT_EQ(number(u"Inside"), vcl::clRed);
    EXPECT_EQ(number(u"Outside"), vcl::clWhite);
    EXPECT_EQ(number(u"Edge"), vcl::clBlue);
    EXPECT_EQ(number(u"Dot"), vcl::clLime);
    EXPECT_GT(number(u"W"), 0);
    QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(20, 10));
    EXPECT_EQ(saved.pixelColor(0, 0), QColor(Qt::red));
}

} // namespace

namespace {

TEST_F(Library, ListViewShowsItemsAndSubItemsUnderItsColumns)
{
    run(u"var LV: TListView; Item: TListItem; Picked: string;\n"
        u"begin\n"
        u"  LV := TListView.Create(Form1);\n  LV.Parent := Form1;\n  LV.Name := 'lvPeople';\n"
        u"  LV.ViewStyle := vsReport;\n"
        u"  LV.Columns.Add.Caption := 'Name';\n  LV.Columns.Add.Caption := 'City';\n"
        u"  Item := LV.Items.Add;\n  Item.Caption := 'Ann';\n  Item.SubItems.Add('Oslo');\n"
        u"  Item := LV.Items.Add;\n  Item.Caption := 'Bob';\n  Item.SubItems.Add('Rome');\n"
        u"  LV.ItemIndex := 1;\n  Picked := LV.Selected.Caption + '/' + LV.Items.Item(1).SubItems[0];\n"
        u"  LV.Items.Delete(0);\n"
        u"end.");
    EXPECT_EQ(text(u"Picked"), u"Bob/Rome");
    auto* view = dynamic_cast<vcl::TListView*>(form.FindComponent(QStringLiteral("lvPeople")));
    ASSERT_TRUE(view);
    QTreeWidget* tree = view->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("City"));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Bob"));
    EXPECT_EQ(tree->topLevelItem(0)->text(1), QStringLiteral("Rome"));
    EXPECT_EQ(number(u"LV.Items.Count"), 1);
}

} // namespace

namespace {

TEST_F(Library, MenuBuiltByTheScriptRunsItsItemsHandlers)
{
    run(u"var Menu: TPopupMenu; Item: TMenuItem; Log: string;\n"
        u"procedure Picked(Sender: TObject);\nbegin\n  Log := Log + TMenuItem(Sender).Caption + ';';\nend;\n"
        u"begin\n"
        u"  Menu := TPopupMenu.Create(Form1);\n"
        u"  Item := TMenuItem.Create(Menu);\n  Item.Caption := 'Open';\n  Item.OnClick := @Picked;\n"
        u"  Menu.Items.Add(Item);\n"
        u"  Item := TMenuItem.Create(Menu);\n  Item.Caption := 'Close';\n  Item.OnClick := @Picked;\n"
        u"  Menu.Items.Add(Item);\n"
        u"  Menu.Items[1].Click;\n  Menu.Items.Find('Open').Click;\n"
        u"end.");
    EXPECT_EQ(text(u"Log"), u"Close;Open;");
    EXPECT_EQ(number(u"Menu.Items.Count"), 2);
    const pascal::RuntimeError e = failure(u"var Menu: TMainMenu;\nbegin\n  Menu := TMainMenu.Create(Form1);\n"
                                           u"  Menu.Items[0].Click;\nend.");
    EXPECT_EQ(e.pos.line, 4);
}

} // namespace

namespace {

TEST_F(Library, CalendarAsksTheScriptForEachMonthsBoldDays)
{
    auto* calendar = add<zentra::controls::TdbMonthCalendar>(QStringLiteral("Cal1"));
    run(u"var Asked: string;\n"
        u"procedure MonthInfo(Sender: TObject; Month: Cardinal; var MonthBoldInfo: Cardinal);\n"
        u"begin\n  Asked := Asked + IntToStr(Month) + ';';\n"
        u"  if Month = 3 then Cal1.BoldDays([5, 10], MonthBoldInfo);\nend;\n"
        u"begin\n  Cal1.OnGetMonthInfo := @MonthInfo;\nend.");
    QCalendarWidget* widget = calendar->Calendar();
    widget->setCurrentPage(2024, 3);
    auto bold = [&](int month, int day) {
        return widget->dateTextFormat(QDate(2024, month, day)).fontWeight() == QFont::Bold;
    };
    EXPECT_TRUE(bold(3, 5));
    EXPECT_TRUE(bold(3, 10));
    EXPECT_FALSE(bold(3, 6));
    widget->setCurrentPage(2024, 4);
    EXPECT_FALSE(bold(4, 5));
    EXPECT_EQ(text(u"Asked"), u"3;4;");
}

} // namespace

namespace {

TEST_F(Library, FormHandleTakenBySetWindowPosMakesTheFormTopMost)
{
    engine.clear();
    bridge.registerComponentModel();
    zentra::registerScriptFunctions(engine, bridge);
    engine.lines() = u"var Done: Boolean;\nbegin\n"
                     u"  Done := SetWindowPos(Form1.Handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE or SWP_NOSIZE);\nend.";
    bridge.addForm(&form);
    ASSERT_TRUE(engine.compile()) << engine.errorMsg();
    EXPECT_FALSE(form.Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    engine.execute();
    EXPECT_TRUE(pascal::toBool(engine.evaluate(u"Done")));
    EXPECT_TRUE(form.Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NE(number(u"Form1.Handle"), number(u"Button1.Handle"));
}

} // namespace
