// The component model as scripts see it: properties both ways, enumeration
// constants, methods, events the script installs, and objects that go away.
#include "BridgeFixture.h"

#include "platform/vcl/Memo.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Reflection.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Types.h"

namespace {

struct PropertyCase {
    const char* object;
    const char* path;
    const char* expression;
    const char* text; // the published text afterwards
};

const PropertyCase kProperties[] = {
    {"Button1", "Caption", "'Go'", "Go"},
    {"Edit1", "Text", "'abc'", "abc"},
    {"Edit1", "Visible", "False", "False"},
    {"Label1", "Font.Style", "[fsBold, fsItalic]", "[fsBold,fsItalic]"},
    {"Edit1", "Color", "clRed", "255"},
    {"Button1", "Left", "17", "17"},
    {"Label1", "Alignment", "taCenter", "taCenter"},
};

} // namespace

TEST_F(Bridge, ScriptSetsAndReadsBackPublishedProperties)
{
    for (const PropertyCase& c : kProperties) {
        SCOPED_TRACE(std::string(c.object) + "." + c.path);
        const QString target = QString::fromLatin1(c.object) + '.' + QString::fromLatin1(c.path);
        run(u16(QStringLiteral("begin %1 := %2; end.").arg(target, QString::fromLatin1(c.expression))));
        EXPECT_EQ(published(component(QString::fromLatin1(c.object)), QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.text));
        const pascal::Value same =
            engine.evaluate(u16(QStringLiteral("%1 = %2").arg(target, QString::fromLatin1(c.expression))));
        EXPECT_TRUE(pascal::toBool(same));
    }
}

TEST_F(Bridge, EnumerationNamesAreConstantsWithTheModelsOrdinals)
{
    run(u"begin end.");
    const std::pair<const char*, const char*> names[] = {
        {"TAlign", "alClient"}, {"TFontStyle", "fsStrikeOut"}, {"TFormBorderStyle", "bsDialog"}, {"TAlignment", "taCenter"}};
    for (const auto& [type, name] : names) {
        SCOPED_TRACE(name);
        const vcl::EnumType* enumType = vcl::findEnumType(QString::fromLatin1(type));
        ASSERT_NE(enumType, nullptr);
        const auto ordinal = enumType->valueOf(QString::fromLatin1(name));
        ASSERT_TRUE(ordinal.has_value());
        EXPECT_EQ(pascal::toInt(engine.evaluate(u"Ord(" + u16(QLatin1String(name)) + u")")), *ordinal);
    }
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"clRed")), vcl::clRed);
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"clBtnFace")), vcl::clBtnFace);
}

TEST_F(Bridge, NestedObjectIsTheSameHandleEachTime)
{
    run(u"begin end.");
    EXPECT_TRUE(pascal::toBool(engine.evaluate(u"Label1.Font = Label1.Font")));
    EXPECT_FALSE(pascal::toBool(engine.evaluate(u"Label1.Font = Edit1.Font")));
}

TEST_F(Bridge, StringListPropertyIsTheControlsOwnList)
{
    auto* memo = add<vcl::TMemo>(QStringLiteral("Memo1"));
    run(u"var Kept: TStrings;\nprocedure Touch;\nbegin\n  Kept.Add('x');\nend;\n"
        u"begin\n  Kept := Memo1.Lines;\n  Memo1.Lines.Add('one');\n  Memo1.Lines.Add('two');\n  Memo1.Lines.Delete(0);\nend.");
    ASSERT_EQ(memo->Lines()->Count(), 1);
    EXPECT_EQ(engine.evaluate(u"Memo1.Lines[0]").strRef(), u"two");
    delete memo; // its list goes with it
    try {
        engine.callFunction(u"Touch", {});
        ADD_FAILURE() << "the list of a freed memo is still usable";
    } catch (const pascal::RuntimeError& e) {
        EXPECT_NE(std::string(e.what()).find("freed"), std::string::npos) << e.what();
    }
}

TEST_F(Bridge, ScreenListsTheFormAndHandsOutTheSameObject)
{
    run(u"var Found: Integer;\nvar i: Integer;\nbegin\n  Found := -1;\n"
        u"  for i := 0 to Screen.FormCount - 1 do\n    if Screen.Forms(i) = Form1 then Found := i;\nend.");
    const vcl::TScreen* screen = vcl::TScreen::Instance();
    int index = -1;
    for (int i = 0; i < screen->FormCount(); ++i)
        if (screen->Forms(i) == &form)
            index = i;
    ASSERT_GE(index, 0);
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"Found")), index);
}

TEST_F(Bridge, OnClickAssignedByNameOrAddressCallsTheProcedureWithSender)
{
    for (const char16_t* assignment : {u"'Clicked'", u"@Clicked"}) {
        SCOPED_TRACE(pascal::toUtf8(assignment));
        run(u"var Log: string;\n"
            u"procedure Clicked(Sender: TObject);\n"
            u"begin\n  if Sender = Button1 then Log := Log + 'B' else Log := Log + '?';\nend;\n"
            u"begin\n  Button1.OnClick := " + std::u16string(assignment) + u";\n  Button1.Click;\nend.");
        EXPECT_EQ(engine.evaluate(u"Log").strRef(), u"B");
        button->Click(); // the host firing the event reaches the script as well
        EXPECT_EQ(engine.evaluate(u"Log").strRef(), u"BB");
    }
    EXPECT_TRUE(eventErrors.empty());
}

TEST_F(Bridge, HandlerSeesTypedArgumentsAndWritesBackVarOnes)
{
    run(u"procedure KeyDown(Sender: TObject; var Key: Word; Shift: TShiftState);\n"
        u"begin\n  if ssCtrl in Shift then Key := Key + 1000 else Key := 0;\nend;\n"
        u"procedure KeyPress(Sender: TObject; var Key: Char);\n"
        u"begin\n  if Key = 'a' then Key := 'Z';\nend;\n"
        u"begin\n  Edit1.OnKeyDown := 'KeyDown';\n  Edit1.OnKeyPress := @KeyPress;\nend.");
    ASSERT_TRUE(edit->OnKeyDown);
    ASSERT_TRUE(edit->OnKeyPress);
    const struct {
        vcl::TShiftState shift;
        int key;
        int after;
    } keys[] = {{vcl::setOf({vcl::ssCtrl}), 65, 1065}, {vcl::setOf({vcl::ssShift}), 65, 0}, {0, 13, 0}};
    for (const auto& k : keys) {
        int key = k.key;
        edit->OnKeyDown(edit, key, k.shift);
        EXPECT_EQ(key, k.after) << k.key << " with shift " << k.shift;
    }
    const std::pair<QChar, QChar> chars[] = {{u'a', u'Z'}, {u'b', u'b'}};
    for (const auto& [typed, after] : chars) {
        QChar key = typed;
        edit->OnKeyPress(edit, key);
        EXPECT_EQ(key, after) << QString(typed).toStdString();
    }
    EXPECT_TRUE(eventErrors.empty()) << eventErrors.front();
}

TEST_F(Bridge, ClearedEventNoLongerCallsTheScript)
{
    run(u"var Count: Integer;\nprocedure Clicked(Sender: TObject);\nbegin\n  Count := Count + 1;\nend;\n"
        u"begin\n  Button1.OnClick := 'Clicked';\n  Button1.Click;\n  Button1.OnClick := '';\n  Button1.Click;\nend.");
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"Count")), 1);
}

TEST_F(Bridge, FailureInAHandlerIsReportedAndTheEventReturns)
{
    run(u"procedure Clicked(Sender: TObject);\nbegin\n  RaiseException('handler broke');\nend;\n"
        u"begin\n  Button1.OnClick := 'Clicked';\nend.");
    button->Click();
    ASSERT_EQ(eventErrors.size(), 1u);
    EXPECT_NE(eventErrors[0].find("handler broke"), std::string::npos);
}

TEST_F(Bridge, DestroyedComponentIsAScriptErrorNotACrash)
{
    for (const char16_t* use : {u"Edit2.Text := 'x'", u"Edit2.SetFocus", u"if Edit2.Visible then"}) {
        SCOPED_TRACE(pascal::toUtf8(use));
        vcl::TEdit* victim = add<vcl::TEdit>(QStringLiteral("Edit2"));
        run(u"procedure Touch;\nbegin\n  " + std::u16string(use) + u";\nend;\nbegin end.");
        delete victim;
        try {
            engine.callFunction(u"Touch", {});
            ADD_FAILURE() << "no error";
        } catch (const pascal::RuntimeError& e) {
            EXPECT_NE(std::string(e.what()).find("freed"), std::string::npos) << e.what();
        }
    }
}

TEST_F(Bridge, ComponentModelFailureIsAScriptErrorWithPosition)
{
    engine.clear();
    bridge.registerComponentModel();
    bridge.addForm(&form);
    engine.lines() = u"begin\n  Button1.Name := 'Edit1';\nend.";
    ASSERT_TRUE(engine.compile()) << engine.errorMsg();
    try {
        engine.execute();
        ADD_FAILURE() << "duplicate name accepted";
    } catch (const pascal::RuntimeError& e) {
        EXPECT_EQ(e.pos.line, 2);
    }
    EXPECT_EQ(button->Name(), QStringLiteral("Button1"));
}
