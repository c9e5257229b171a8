#include "script/StandardLibrary.h"

#include "platform/pascal/Engine.h"
#include "script/ColorsAndClipboard.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/vcl/Types.h"

#include <QString>

namespace zentra {

namespace {

using pascal::Value;

struct IntConst {
    const char16_t* name;
    int64_t value;
};

// Virtual-key codes under their Windows names and values.
const IntConst kVirtualKeys[] = {
    {u"VK_LBUTTON", 0x01}, {u"VK_RBUTTON", 0x02}, {u"VK_CANCEL", 0x03}, {u"VK_MBUTTON", 0x04},
    {u"VK_XBUTTON1", 0x05}, {u"VK_XBUTTON2", 0x06}, {u"VK_BACK", 0x08}, {u"VK_TAB", 0x09}, {u"VK_CLEAR", 0x0C},
    {u"VK_RETURN", 0x0D}, {u"VK_SHIFT", 0x10}, {u"VK_CONTROL", 0x11}, {u"VK_MENU", 0x12}, {u"VK_PAUSE", 0x13},
    {u"VK_CAPITAL", 0x14}, {u"VK_KANA", 0x15}, {u"VK_HANGUL", 0x15}, {u"VK_JUNJA", 0x17}, {u"VK_FINAL", 0x18},
    {u"VK_HANJA", 0x19}, {u"VK_KANJI", 0x19}, {u"VK_CONVERT", 0x1C}, {u"VK_NONCONVERT", 0x1D},
    {u"VK_ACCEPT", 0x1E}, {u"VK_MODECHANGE", 0x1F}, {u"VK_ESCAPE", 0x1B}, {u"VK_SPACE", 0x20},
    {u"VK_PRIOR", 0x21}, {u"VK_NEXT", 0x22}, {u"VK_END", 0x23}, {u"VK_HOME", 0x24}, {u"VK_LEFT", 0x25},
    {u"VK_UP", 0x26}, {u"VK_RIGHT", 0x27}, {u"VK_DOWN", 0x28}, {u"VK_SELECT", 0x29}, {u"VK_PRINT", 0x2A},
    {u"VK_EXECUTE", 0x2B}, {u"VK_SNAPSHOT", 0x2C}, {u"VK_INSERT", 0x2D}, {u"VK_DELETE", 0x2E},
    {u"VK_HELP", 0x2F}, {u"VK_LWIN", 0x5B}, {u"VK_RWIN", 0x5C}, {u"VK_APPS", 0x5D}, {u"VK_SLEEP", 0x5F},
    {u"VK_NUMPAD0", 0x60}, {u"VK_NUMPAD1", 0x61}, {u"VK_NUMPAD2", 0x62}, {u"VK_NUMPAD3", 0x63},
    {u"VK_NUMPAD4", 0x64}, {u"VK_NUMPAD5", 0x65}, {u"VK_NUMPAD6", 0x66}, {u"VK_NUMPAD7", 0x67},
    {u"VK_NUMPAD8", 0x68}, {u"VK_NUMPAD9", 0x69}, {u"VK_MULTIPLY", 0x6A}, {u"VK_ADD", 0x6B},
    {u"VK_SEPARATOR", 0x6C}, {u"VK_SUBTRACT", 0x6D}, {u"VK_DECIMAL", 0x6E}, {u"VK_DIVIDE", 0x6F},
    {u"VK_F1", 0x70}, {u"VK_F2", 0x71}, {u"VK_F3", 0x72}, {u"VK_F4", 0x73}, {u"VK_F5", 0x74}, {u"VK_F6", 0x75},
    {u"VK_F7", 0x76}, {u"VK_F8", 0x77}, {u"VK_F9", 0x78}, {u"VK_F10", 0x79}, {u"VK_F11", 0x7A},
    {u"VK_F12", 0x7B}, {u"VK_F13", 0x7C}, {u"VK_F14", 0x7D}, {u"VK_F15", 0x7E}, {u"VK_F16", 0x7F},
    {u"VK_F17", 0x80}, {u"VK_F18", 0x81}, {u"VK_F19", 0x82}, {u"VK_F20", 0x83}, {u"VK_F21", 0x84},
    {u"VK_F22", 0x85}, {u"VK_F23", 0x86}, {u"VK_F24", 0x87}, {u"VK_NUMLOCK", 0x90}, {u"VK_SCROLL", 0x91},
    {u"VK_LSHIFT", 0xA0}, {u"VK_RSHIFT", 0xA1}, {u"VK_LCONTROL", 0xA2}, {u"VK_RCONTROL", 0xA3},
    {u"VK_LMENU", 0xA4}, {u"VK_RMENU", 0xA5}, {u"VK_BROWSER_BACK", 0xA6}, {u"VK_BROWSER_FORWARD", 0xA7},
    {u"VK_VOLUME_MUTE", 0xAD}, {u"VK_VOLUME_DOWN", 0xAE}, {u"VK_VOLUME_UP", 0xAF},
    {u"VK_MEDIA_NEXT_TRACK", 0xB0}, {u"VK_MEDIA_PREV_TRACK", 0xB1}, {u"VK_MEDIA_STOP", 0xB2},
    {u"VK_MEDIA_PLAY_PAUSE", 0xB3}, {u"VK_OEM_1", 0xBA}, {u"VK_OEM_PLUS", 0xBB}, {u"VK_OEM_COMMA", 0xBC},
    {u"VK_OEM_MINUS", 0xBD}, {u"VK_OEM_PERIOD", 0xBE}, {u"VK_OEM_2", 0xBF}, {u"VK_OEM_3", 0xC0},
    {u"VK_OEM_4", 0xDB}, {u"VK_OEM_5", 0xDC}, {u"VK_OEM_6", 0xDD}, {u"VK_OEM_7", 0xDE}, {u"VK_OEM_8", 0xDF},
    {u"VK_OEM_102", 0xE2}, {u"VK_PROCESSKEY", 0xE5}, {u"VK_ATTN", 0xF6}, {u"VK_CRSEL", 0xF7},
    {u"VK_EXSEL", 0xF8}, {u"VK_EREOF", 0xF9}, {u"VK_PLAY", 0xFA}, {u"VK_ZOOM", 0xFB}, {u"VK_NONAME", 0xFC},
    {u"VK_PA1", 0xFD}, {u"VK_OEM_CLEAR", 0xFE},
};

// Old names of two standard colours.
const IntConst kColorAliases[] = {{u"clLtGray", vcl::clSilver}, {u"clDkGray", vcl::clGray}};

// Ordinals of TMsgDlgBtn, as the dialog functions register it.
enum DlgButton { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,
                 mbClose };

struct ButtonSet {
    const char16_t* name;
    std::initializer_list<DlgButton> buttons;
};

const ButtonSet kButtonSets[] = {
    {u"mbYesNo", {mbYes, mbNo}},
    {u"mbYesNoCancel", {mbYes, mbNo, mbCancel}},
    {u"mbYesAllNoAllCancel", {mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel}},
    {u"mbOKCancel", {mbOK, mbCancel}},
    {u"mbAbortRetryIgnore", {mbAbort, mbRetry, mbIgnore}},
    {u"mbAbortIgnore", {mbAbort, mbIgnore}},
};

QString qs(const Value& v) { return QString::fromStdU16String(pascal::toStr(v)); }

// Lower case, then a capital at the start of every word (a letter that does
// not follow a letter or an apostrophe).
std::u16string nameCase(const QString& text)
{
    QString result = text.toLower();
    bool inWord = false;
    for (QChar& c : result) {
        if (c.isLetter()) {
            if (!inWord)
                c = c.toUpper();
            inWord = true;
        } else {
            inWord = c == QLatin1Char('\'');
        }
    }
    return result.toStdU16String();
}

} // namespace

void registerStandardLibrary(pascal::Engine& engine)
{
    for (const IntConst& c : kVirtualKeys)
        engine.addConst(c.name, u"Integer", Value::integer(c.value));
    for (const IntConst& c : kColorAliases)
        engine.addConst(c.name, u"Integer", Value::integer(c.value));
    for (const ButtonSet& s : kButtonSets) {
        Value set = Value::emptySet();
        for (DlgButton b : s.buttons)
            set.set()->bits.set(b);
        engine.addConst(s.name, u"TMsgDlgButtons", set);
    }

    // The search options of a rich edit's FindText.
    engine.addEnum(u"TSearchType", u"stWholeWord, stMatchCase");
    engine.addEnumSet(u"TSearchTypes", u"TSearchType");

    engine.addMethod(u"function ValidInt(cInt: string): Boolean", [](pascal::CallContext& c) {
        long long v = 0;
        return Value::boolean(rtl::TryStrToInt64(pascal::toStr(c.args[0]), v));
    });
    engine.addMethod(u"function ValidFloat(cFlt: string): Boolean", [](pascal::CallContext& c) {
        double v = 0;
        return Value::boolean(rtl::TryStrToFloat(pascal::toStr(c.args[0]), v));
    });
    engine.addMethod(u"function ValidDate(cDate: string): Boolean", [](pascal::CallContext& c) {
        rtl::TDateTime v = 0;
        return Value::boolean(rtl::TryStrToDate(pascal::toStr(c.args[0]), v));
    });
    engine.addMethod(u"function NameCase(const s: string): string",
                     [](pascal::CallContext& c) { return Value::str(nameCase(qs(c.args[0]))); });
    registerColorsAndClipboard(engine);
}

} // namespace zentra
