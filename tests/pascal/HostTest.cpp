// The host interface: registrations, calls in both directions, handles, Evaluate.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using pascal::CallContext;
using pascal::ClassInfo;
using pascal::Engine;
using pascal::Value;

namespace {

struct FakeButton {
    std::u16string caption;
    int64_t width = 10;
    std::map<int64_t, std::u16string> items;
    std::u16string onClick;
    int clicks = 0;
};

// A small host: a button class whose instances the host or the script creates.
class FakeHost {
public:
    Engine engine;
    FakeButton button;
    std::vector<std::unique_ptr<FakeButton>> created;

    FakeHost()
    {
        ClassInfo& cls = engine.addClass(u"TFakeButton", u"TObject");
        cls.addConstructor(u"constructor Create(ACaption: String)", [this](CallContext& c) {
            created.push_back(std::make_unique<FakeButton>());
            created.back()->caption = pascal::toStr(c.args[0]);
            return Value::object(c.engine.handles().add(created.back().get(), c.cls));
        });
        cls.destroy = [this](void* inst) {
            for (auto& b : created)
                if (b.get() == inst) b.reset();
        };
        cls.addProperty(
            u"Caption", u"String", [](void* i, const ClassInfo*, const std::u16string&) { return Value::str(self(i).caption); },
            [](void* i, const ClassInfo*, const std::u16string&, const Value& v) { self(i).caption = pascal::toStr(v); });
        cls.addProperty(
            u"Width", u"Integer", [](void* i, const ClassInfo*, const std::u16string&) { return Value::integer(self(i).width); },
            [](void* i, const ClassInfo*, const std::u16string&, const Value& v) { self(i).width = pascal::toInt(v); });
        cls.addMethod(u"procedure Click", [this](CallContext& c) {
            FakeButton& b = self(c.instance);
            b.clicks++;
            if (!b.onClick.empty()) {
                std::vector<Value> args{Value::object(c.engine.handles().find(c.instance))};
                c.engine.callFunction(b.onClick, args);
            }
            return Value();
        });
        cls.addMethod(u"function Measure(Factor: Integer; var Rest: Integer): Integer", [](CallContext& c) {
            FakeButton& b = self(c.instance);
            c.args[1] = Value::integer(b.width % pascal::toInt(c.args[0]));
            return Value::integer(b.width / pascal::toInt(c.args[0]));
        });
        cls.addDefaultProperty(u"Items", {u"Integer"}, u"String", [](CallContext& c) {
            FakeButton& b = self(c.instance);
            if (c.name == u"ITEMS.SET") {
                b.items[pascal::toInt(c.args[0])] = pascal::toStr(c.args[1]);
                return Value();
            }
            return Value::str(b.items[pascal::toInt(c.args[0])]);
        });
        cls.addEvent(u"OnClick", [](void* i, const std::u16string&, const std::u16string& proc) { self(i).onClick = proc; });
        engine.addObject(u"Button1", &button, &cls);
        engine.addEnum(u"TMode", u"mdOff, mdOn, mdAuto");
        engine.addConst(u"MaxItems", u"Integer", Value::integer(99));
        engine.addMethod(u"procedure SplitPair(const S: String; var Left, Right: String)", [](CallContext& c) {
            std::u16string s = pascal::toStr(c.args[0]);
            size_t eq = s.find(u'=');
            c.args[1] = Value::str(s.substr(0, eq));
            c.args[2] = Value::str(eq == std::u16string::npos ? std::u16string() : s.substr(eq + 1));
            return Value();
        });
        engine.addMethod(u"function Twice(X: Integer = 21): Integer",
                         [](CallContext& c) { return Value::integer(pascal::toInt(c.args[0]) * 2); });
    }

    static FakeButton& self(void* i) { return *static_cast<FakeButton*>(i); }
};

TEST(Host, PropertiesMethodsAndDefaultProperty)
{
    FakeHost h;
    ScriptRun r = runScript(h.engine,
                            "var rest: Integer;\n"
                            "begin\n"
                            "  Button1.Caption := 42;\n"            // a number assigned to a text property
                            "  Button1.Width := Button1.Width * 3;\n"
                            "  Button1.Click;\n"
                            "  Button1[2] := 'two';\n"
                            "  Button1.Items[3] := 'three';\n"
                            "  WriteLn(Button1.Measure(7, rest), ' ', rest, ' ', Button1[3], Button1.Items[2]);\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(h.button.caption, u"42");
    EXPECT_EQ(h.button.width, 30);
    EXPECT_EQ(h.button.clicks, 1);
    EXPECT_EQ(r.output, "4 2 threetwo\n");
}

// Every kind of argument reaches a `var` parameter intact, whether or not
// the routine has locals of its own (locals once overwrote the argument).
TEST(Host, VarParametersOfEveryKindWithAndWithoutLocals)
{
    for (const char* locals : {"", "var x: String; n: Integer; t: TObject;"}) {
        FakeHost h;
        std::string header = std::string(locals);
        ScriptRun r = runScript(
            h.engine,
            "type TPoint = record X, Y: Integer; end;\n"
            "procedure Host(var c: TFakeButton); " + header + " begin if c = nil then WriteLn('nil') else WriteLn(c.Caption); end;\n"
            "procedure Obj(var o: TFakeButton); " + header + " begin WriteLn(o.Caption); o := nil; end;\n"
            "procedure Rec(var p: TPoint); " + header + " begin p.X := p.X + 1; end;\n"
            "procedure Arr(var a: array of Integer); " + header + " begin a[1] := 7; end;\n"
            "procedure Str(var s: String); " + header + " begin s := s + '!'; end;\n"
            "procedure Int(var i: Integer); " + header + " begin Inc(i); end;\n"
            "var b: TFakeButton; p: TPoint; a: array of Integer; s: String; i: Integer;\n"
            "begin\n"
            "  Button1.Caption := 'host'; Host(Button1);\n"
            "  b := TFakeButton.Create('made'); Obj(b); WriteLn(b = nil);\n"
            "  p.X := 1; Rec(p); SetLength(a, 2); Arr(a); s := 'hi'; Str(s); i := 41; Int(i);\n"
            "  WriteLn(p.X, ' ', a[1], ' ', s, ' ', i);\n"
            "end.");
        ASSERT_TRUE(r.compiled) << r.compileError;
        EXPECT_EQ(r.runtimeError, "") << locals;
        EXPECT_EQ(r.output, "host\nmade\nTRUE\n2 7 hi! 42\n") << locals;
    }
}

// A NULL column reads as '' in text, 0 in numbers and False in conditions.
TEST(Host, NullReadsAsEmptyZeroAndFalse)
{
    FakeHost h;
    h.engine.addMethod(u"function SQLExecute(const Sql: String): Variant", [](CallContext&) { return Value::null(); });
    ScriptRun r = runScript(h.engine,
                            "var s: String; i: Integer; f: Double; b: Boolean;\n"
                            "begin\n"
                            "  s := SQLExecute('x'); i := SQLExecute('x'); f := SQLExecute('x'); b := SQLExecute('x');\n"
                            "  WriteLn('[', s, '] ', i, ' ', f:0:1, ' ', b);\n"
                            "  if SQLExecute('x') = '' then WriteLn('empty text');\n"
                            "  if SQLExecute('x') = 0 then WriteLn('zero');\n"
                            "  WriteLn('Total: ' + SQLExecute('x'), '|', SQLExecute('x') + 5);\n"
                            "  Button1.Caption := SQLExecute('x'); WriteLn('[', Button1.Caption, ']', VarIsNull(SQLExecute('x')));\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "[] 0 0.0 FALSE\nempty text\nzero\nTotal: |5\n[]TRUE\n");
}

TEST(Host, GlobalFunctionsEnumsAndConstants)
{
    FakeHost h;
    ScriptRun r = runScript(h.engine,
                            "var a, b: String; m: TMode;\n"
                            "begin\n"
                            "  SplitPair('key=value', a, b);\n"
                            "  m := mdAuto;\n"
                            "  WriteLn(a, '|', b, ' ', Ord(m), ' ', MaxItems, ' ', Twice, ' ', Twice(5));\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output, "key|value 2 99 42 10\n");
}

TEST(Host, EventsTakeProcedureNamesAndClear)
{
    FakeHost h;
    ScriptRun r = runScript(h.engine,
                            "procedure Clicked(Sender: TObject);\n"
                            "begin WriteLn('clicked ', TFakeButton(Sender).Caption); end;\n"
                            "begin\n"
                            "  Button1.Caption := 'B1';\n"
                            "  Button1.OnClick := @Clicked;\n"
                            "  Button1.Click;\n"
                            "  Button1.OnClick := nil;\n"
                            "  Button1.Click;\n"
                            "  Button1.OnClick := 'Clicked';\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "clicked B1\n");
    EXPECT_EQ(h.button.onClick, u"Clicked");
}

TEST(Host, ScriptCreatedObjectsAreHandlesAndFreedOnesFailCleanly)
{
    FakeHost h;
    size_t before = h.engine.handles().liveCount();
    ScriptRun r = runScript(h.engine,
                            "var b: TFakeButton;\n"
                            "begin\n"
                            "  b := TFakeButton.Create('made');\n"
                            "  WriteLn(b.Caption, ' ', Assigned(b));\n"
                            "  b.Free;\n"
                            "  WriteLn(Assigned(b));\n"
                            "  WriteLn(b.Caption);\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output, "made TRUE\nFALSE\n");
    EXPECT_EQ(r.runtimeError, "Object has been freed");
    EXPECT_EQ(r.runtimeLine, 7);
    ASSERT_EQ(h.created.size(), 1u);
    EXPECT_EQ(h.created[0], nullptr);
    EXPECT_EQ(h.engine.handles().liveCount(), before);
}

TEST(Host, UnknownMemberOfKnownClassIsCompileError)
{
    FakeHost h;
    ScriptRun r = runScript(h.engine, "var b: TFakeButton;\nbegin\n  b.Colour := 1;\nend.");
    EXPECT_FALSE(r.compiled);
    EXPECT_EQ(r.compileError, "Undeclared identifier: 'Colour'");
    EXPECT_EQ(r.compilePos, "3:3");
}

TEST(Host, CallFunctionPassesArgumentsAndWritesBackVarParameters)
{
    FakeHost h;
    ScriptRun r = runScript(h.engine,
                            "var Total: Integer;\n"
                            "function Add(a, b: Integer): Integer; begin Result := a + b; Total := Total + Result; end;\n"
                            "procedure Cancel(Sender: TObject; var CanGo: Boolean; var Note: String);\n"
                            "begin CanGo := False; Note := Note + '!'; end;\n"
                            "begin Total := 100; end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    std::vector<Value> args{Value::integer(2), Value::str("3")};
    EXPECT_EQ(pascal::toInt(h.engine.callFunction(u"add", args)), 5);

    std::vector<Value> cancel{Value::object(0), Value::boolean(true), Value::str("hey")};
    EXPECT_EQ(h.engine.callFunction1(u"Cancel", cancel).type, pascal::VT::Null);
    EXPECT_FALSE(pascal::toBool(cancel[1]));
    EXPECT_EQ(pascal::toStr(cancel[2]), u"hey!");

    std::vector<Value> none;
    EXPECT_EQ(h.engine.callFunction(u"NoSuchProc", none).type, pascal::VT::Null);
    // globals keep their values between calls
    EXPECT_EQ(pascal::toInt(h.engine.evaluate(u"Total")), 105);
    EXPECT_EQ(pascal::toInt(h.engine.evaluate(u"Add(Total, 1) * 2")), 212);
    EXPECT_EQ(pascal::toStr(h.engine.evaluate(u"Button1.Caption + 'x'")), u"x");
}

TEST(Host, RuntimeErrorInCalledRoutineReachesHostAndEngineStaysUsable)
{
    FakeHost h;
    ScriptRun r = runScript(h.engine,
                            "procedure Bad; begin RaiseException('inside'); end;\n"
                            "function Good: Integer; begin Result := 7; end;\n"
                            "begin end.");
    ASSERT_TRUE(r.compiled);
    std::vector<Value> none;
    try {
        h.engine.callFunction(u"Bad", none);
        FAIL() << "no error";
    } catch (const pascal::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "inside");
        EXPECT_EQ(e.pos.line, 1);
    }
    EXPECT_EQ(pascal::toInt(h.engine.callFunction(u"Good", none)), 7);
}

TEST(Host, ErrorsInsideCallbacksAndHostFunctionsAreScriptExceptions)
{
    FakeHost h;
    h.engine.addMethod(u"procedure Explode", [](CallContext&) -> Value { throw std::out_of_range("host failure"); });
    ScriptRun r = runScript(h.engine,
                            "procedure Clicked(Sender: TObject); begin RaiseException('from handler'); end;\n"
                            "function Ok: Integer; begin Result := 1; end;\n"
                            "begin\n"
                            "  Button1.OnClick := 'Clicked';\n"
                            "  try Button1.Click; except WriteLn('1 ', ExceptionMessage); end;\n"
                            "  try Explode; except WriteLn('2 ', ExceptionMessage); end;\n"
                            "  Button1.Click;\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output, "1 from handler\n2 host failure\n");
    EXPECT_EQ(r.runtimeError, "from handler");
    EXPECT_EQ(r.runtimeLine, 1);
    std::vector<Value> none;
    EXPECT_EQ(pascal::toInt(h.engine.callFunction(u"Ok", none)), 1) << "engine stays usable";
}

TEST(Host, ParentEngineRegistrationsAreVisible)
{
    Engine parent;
    parent.addMethod(u"function Shared: String", [](CallContext&) { return Value::str("from parent"); });
    Engine child;
    child.setParent(&parent);
    ScriptRun r = runScript(child, "begin WriteLn(Shared); end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.output, "from parent\n");
}

// A child engine's named objects live in its parent's handle table; once the
// child is gone, a new object at the same address must not be found under
// the old entry (with the old object's class).
TEST(Host, ChildEngineTakesItsNamedObjectsWithIt)
{
    Engine parent;
    ClassInfo& parentClass = parent.addClass(u"TParentThing", u"TObject");
    int place = 0;
    {
        Engine child;
        child.setParent(&parent);
        child.addObject(u"Thing1", &place, &parentClass);
        ASSERT_NE(parent.handles().find(&place), 0u);
    }
    EXPECT_EQ(parent.handles().find(&place), 0u);
}

TEST(Host, EvaluateReportsBadExpressions)
{
    FakeHost h;
    runScript(h.engine, "var x: Integer; begin x := 3; end.");
    EXPECT_EQ(pascal::toInt(h.engine.evaluate(u"x * x + MaxItems")), 108);
    EXPECT_THROW(h.engine.evaluate(u"x +"), pascal::RuntimeError);
    EXPECT_THROW(h.engine.evaluate(u"unknownThing"), pascal::RuntimeError);
    EXPECT_EQ(pascal::toInt(h.engine.evaluate(u"x")), 3);
}

} // namespace

TEST(Host, CastToADescendantClassReachesItsMembers)
{
    FakeHost h;
    ClassInfo& wide = h.engine.addClass(u"TWideButton", u"TFakeButton");
    wide.addProperty(u"Span", u"Integer", [](void* i, const ClassInfo*, const std::u16string&) {
        return Value::integer(FakeHost::self(i).width * 2);
    });
    h.engine.addObject(u"Wide1", &h.button, &wide);
    ScriptRun r = runScript(h.engine,
                            "var b: TFakeButton;\n"
                            "begin\n"
                            "  b := Wide1;\n"
                            "  WriteLn(TWideButton(b).Span);\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "20\n");
}

namespace {

// A method of a script object bound to a host event runs with its object,
// and once the object is freed the event fails as a script error.
TEST(Host, ScriptMethodsHandleHostEvents)
{
    FakeHost h;
    ScriptRun r = runScript(h.engine,
                            "type\n"
                            "  TCounter = class\n"
                            "    Clicks: Integer;\n"
                            "    procedure Clicked(Sender: TObject);\n"
                            "  end;\n"
                            "procedure TCounter.Clicked(Sender: TObject);\n"
                            "begin\n"
                            "  Inc(Clicks);\n"
                            "  WriteLn('click ', Clicks, ' on ', TFakeButton(Sender).Caption);\n"
                            "end;\n"
                            "var c: TCounter;\n"
                            "begin\n"
                            "  c := TCounter.Create;\n"
                            "  Button1.Caption := 'B1';\n"
                            "  Button1.OnClick := c.Clicked;\n"
                            "  Button1.Click;\n"
                            "  Button1.Click;\n"
                            "  c.Free;\n"
                            "  try\n"
                            "    Button1.Click;\n"
                            "  except\n"
                            "    on E: Exception do WriteLn(E.Message);\n"
                            "  end;\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "click 1 on B1\nclick 2 on B1\nObject has been freed\n");
    EXPECT_EQ(h.button.clicks, 3);
}

} // namespace

namespace {

// A script class over a host class that keeps state: the host object is
// made with the arguments of `inherited Create`, its members work on the
// script object, the script's own fields live beside it, and Free releases
// each host object exactly once.
TEST(Host, ScriptClassCarriesTheStateOfItsHostClass)
{
    FakeHost h;
    auto* cls = const_cast<ClassInfo*>(h.engine.findClass(u"TFAKEBUTTON"));
    int destroyed = 0;
    cls->destroy = [&destroyed, free = cls->destroy](void* inst) {
        ++destroyed;
        free(inst);
    };
    ScriptRun r = runScript(h.engine,
                            "type\n"
                            "  TCounter = class(TFakeButton)\n"
                            "    Presses: Integer;\n"
                            "    constructor Create(const ACaption: string);\n"
                            "    procedure Press;\n"
                            "  end;\n"
                            "constructor TCounter.Create(const ACaption: string);\n"
                            "begin\n"
                            "  inherited Create('[' + ACaption + ']');\n"
                            "  Width := 25;\n"
                            "end;\n"
                            "procedure TCounter.Press;\n"
                            "begin\n"
                            "  Inc(Presses);\n"
                            "  Click;\n"
                            "  Items[Presses] := Caption;\n"
                            "end;\n"
                            "procedure Show(B: TFakeButton);\n"
                            "var Rest: Integer;\n"
                            "begin\n"
                            "  WriteLn(B.Caption, ' ', B.Measure(7, Rest), ' ', Rest, ' ', B[2], ' ', B is TCounter);\n"
                            "end;\n"
                            "var c: TCounter;\n"
                            "begin\n"
                            "  c := TCounter.Create('ok');\n"
                            "  c.Press;\n"
                            "  c.Press;\n"
                            "  Show(c);\n"
                            "  WriteLn(c.Presses, ' ', c.ClassParent.ClassName);\n"
                            "  c.Free;\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "[ok] 3 4 [ok] TRUE\n2 TFakeButton\n");
    // one host object made before the constructor ran, one by `inherited Create`
    ASSERT_EQ(h.created.size(), 2u);
    EXPECT_EQ(h.created[0], nullptr);
    EXPECT_EQ(h.created[1], nullptr);
    EXPECT_EQ(destroyed, 2);
}

} // namespace

// A host class as a value: passed as an argument, held in a class reference
// (declared, or named after the class as the runtime's own are), compared, and
// made through the reference with its constructor's arguments.
TEST(Host, ClassReferencesToHostClassesCreateWithArguments)
{
    FakeHost h;
    h.engine.addClass(u"TWideButton", u"TFakeButton");
    ClassInfo& list = h.engine.addClass(u"TFakeList", u"TObject");
    list.addConstructor(u"constructor Create(ItemClass: Variant)", [](CallContext& c) {
        return Value::object(c.engine.handles().add(new int(0), c.cls, std::shared_ptr<void>(new int(0), [](void* p) {
                                                    delete static_cast<int*>(p);
                                                })));
    });
    ScriptRun r = runScript(h.engine,
                            "type TButtons = class of TFakeButton;\n"
                            "var C: TButtons; D: TFakeButtonClass; B: TFakeButton; L: TFakeList; K: TClass;\n"
                            "procedure Show(K: TClass); begin Write(K.ClassName, ' '); end;\n"
                            "begin\n"
                            "  L := TFakeList.Create(TFakeButton);\n"
                            "  Show(TFakeButton); Show(L.ClassType);\n"
                            "  C := TFakeButton;\n"
                            "  B := C.Create('made');\n"
                            "  WriteLn(B.Caption, ' ', B.ClassName, ' ', C = TFakeButton, ' ', C = TWideButton);\n"
                            "  D := TWideButton; K := D;\n"
                            "  B := D.Create('wide');\n"
                            "  WriteLn(B.Caption, ' ', B.ClassName, ' ', B is TFakeButton, ' ', K.InheritsFrom(TFakeButton));\n"
                            "end.");
    ASSERT_TRUE(r.compiled) << r.compileError << " at " << r.compilePos;
    EXPECT_EQ(r.runtimeError, "");
    EXPECT_EQ(r.output, "TFakeButton TFakeList made TFakeButton TRUE FALSE\nwide TWideButton TRUE TRUE\n");
    ASSERT_EQ(h.created.size(), 2u);
    EXPECT_EQ(h.created[1]->caption, u"wide");
}
