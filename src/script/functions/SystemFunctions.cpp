// The script's operating-system and user-interface functions.
#include "script/functions/FunctionFamilies.h"

#include "app/state/AppState.h"
#include "platform/vcl/Control.h"
#include "script/ApplicationObject.h"
#include "script/ChartClasses.h"
#include "script/ScriptBridge.h"
#include "script/lib/Hint.h"
#include "script/lib/MessageBoxes.h"
#include "script/lib/SystemFunctions.h"
#include "script/lib/WindowFunctions.h"

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

int number(const CallContext& c, int i)
{
    return static_cast<int>(integer(c, i));
}

Value GetCursorPos(CallContext& c)
{
    int x = 0, y = 0;
    scriptlib::GetCursorPos(x, y);
    c.args[0] = Value::integer(x);
    c.args[1] = Value::integer(y);
    return {};
}

pascal::CallHandler ShowHint(ScriptBridge& bridge)
{
    return [&bridge](CallContext& c) {
        auto* control = qobject_cast<vcl::TControl*>(bridge.toVariant(c.args[0]).value<QObject*>());
        if (!control || !control->Widget())
            throw pascal::ScriptError("ShowHint needs a control", "EInvalidCast");
        scriptlib::ShowHint(control->Widget(), text(c, 1), number(c, 2), number(c, 3));
        return Value();
    };
}

// The project counts as a program of its own: ParamStr(0) is its program
// path, the rest are the arguments the user gave after the runtime's own.
QString ParamStr(int index)
{
    if (index == 0)
        return projectProgramPath();
    return index > 0 ? appState().scriptArguments.value(index - 1) : QString();
}

} // namespace

FunctionTable systemFunctions(ScriptBridge& bridge)
{
    return {
        {u"function GetUserName: string", [](CallContext&) { return textValue(scriptlib::GetUserName()); }},
        {u"function GetComputerName: string", [](CallContext&) { return textValue(scriptlib::GetComputerName()); }},
        {u"function GetEnvironmentVariable(const VarName: string): string",
         [](CallContext& c) { return textValue(scriptlib::GetEnvironmentVariable(text(c, 0))); }},
        {u"function ParamStr(Index: Integer): string",
         [](CallContext& c) { return textValue(ParamStr(number(c, 0))); }},
        {u"function ParamCount: Integer",
         [](CallContext&) { return Value::integer(appState().scriptArguments.size()); }},
        {u"function GetTickCount: cardinal", [](CallContext&) { return Value::integer(scriptlib::GetTickCount()); }},
        {u"procedure Sleep(milliseconds: integer)",
         [](CallContext& c) { scriptlib::Sleep(number(c, 0)); return Value(); }},
        {u"function GetHardDiskSerial(DriveLetter: string): string",
         [](CallContext& c) { return textValue(scriptlib::GetHardDiskSerial(text(c, 0))); }},
        {u"function ChangeKeyboardLayout(Lang: integer): Boolean",
         [](CallContext& c) { return Value::boolean(scriptlib::ChangeKeyboardLayout(number(c, 0))); }},
        {u"procedure ClipboardSet(text: string)",
         [](CallContext& c) { scriptlib::ClipboardSet(text(c, 0)); return Value(); }},
        {u"function ClipboardGet: string", [](CallContext&) { return textValue(scriptlib::ClipboardGet()); }},
        {u"procedure MessageBeep(TypeSound: integer)",
         [](CallContext& c) { scriptlib::MessageBeep(number(c, 0)); return Value(); }},
        {u"procedure Beep(Freq, Duration: integer)",
         [](CallContext& c) { scriptlib::Beep(number(c, 0), number(c, 1)); return Value(); }},
        {u"function PlaySound(FileName: string): boolean",
         [](CallContext& c) { return Value::boolean(scriptlib::PlaySound(text(c, 0))); }},
        {u"function MessageBox(const Text, Caption: string; Flags: Longint): Integer",
         [](CallContext& c) { return Value::integer(scriptlib::MessageBox(text(c, 0), text(c, 1), number(c, 2))); }},
        {u"function MessageDlgTimeOut(Msg, Caption: string; Flags: integer; Milliseconds: integer)",
         [](CallContext& c) {
             return Value::integer(scriptlib::MessageDlgTimeOut(text(c, 0), text(c, 1), number(c, 2), number(c, 3)));
         }},
        {u"procedure ShowHint(Ctrl: TControl; Msg: string; x: integer = -1; y: integer = -1)", ShowHint(bridge)},
        {u"function FindWindow(ClassName, WindowName: string): integer",
         [](CallContext& c) { return Value::integer(scriptlib::FindWindow(text(c, 0), text(c, 1))); }},
        {u"function SetParent(hWndChild, hWndNewParent: integer): integer",
         [](CallContext& c) { return Value::integer(scriptlib::SetParent(number(c, 0), number(c, 1))); }},
        {u"function SetWindowPos(hWnd: integer; hWndInsertAfter: integer; X, Y, cx, cy: Integer; uFlags: integer): "
         u"boolean",
         [](CallContext& c) {
             return Value::boolean(scriptlib::SetWindowPos(number(c, 0), number(c, 1), number(c, 2), number(c, 3),
                                                           number(c, 4), number(c, 5), number(c, 6)));
         }},
        {u"function SetWindowLong(hWnd: Integer; nIndex: Integer; dwNewLong: Integer): Integer",
         [](CallContext& c) {
             return Value::integer(scriptlib::SetWindowLong(number(c, 0), number(c, 1), number(c, 2)));
         }},
        {u"function GetWindowLong(hWnd: Integer; nIndex: Integer): Integer",
         [](CallContext& c) { return Value::integer(scriptlib::GetWindowLong(number(c, 0), number(c, 1))); }},
        {u"function PostMessage(hWnd, Msg, wParam, lParam: integer): integer",
         [](CallContext& c) {
             return Value::integer(scriptlib::PostMessage(number(c, 0), number(c, 1), number(c, 2), number(c, 3)));
         }},
        {u"procedure GetCursorPos(var X, Y: integer)", GetCursorPos},
        {u"function KillTask(ExeFileName: string): Integer",
         [](CallContext& c) { return Value::integer(scriptlib::KillTask(text(c, 0))); }},
        {u"procedure Translate(NameMessage: string; Value: string)",
         [](CallContext& c) { scriptlib::Translate(text(c, 0), text(c, 1)); return Value(); }},
        {u"procedure ChartPreview(AOwner: TComponent; TeePanel: TCustomTeePanel)", chartPreview},
    };
}

} // namespace zentra::functions
