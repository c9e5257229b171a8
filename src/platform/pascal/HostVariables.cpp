#include "platform/pascal/HostVariables.h"

#include "platform/pascal/Engine.h"
#include "platform/rtl/FormatSettings.h"

namespace pascal {

namespace {

using rtl::FormatSettings;

// One formatting field, reached as a global and as a member of FormatSettings.
struct Field {
    const char16_t* name;
    const char16_t* typeName;
    Value (*get)(const FormatSettings&);
    void (*set)(FormatSettings&, const Value&);
};

Value chr(char16_t c) { return Value::chr(c); }
Value str(const std::u16string& s) { return Value::str(s); }

#define CHAR_FIELD(F) \
    {u## #F, u"Char", [](const FormatSettings& s) { return chr(s.F); }, \
     [](FormatSettings& s, const Value& v) { s.F = toChar(v); }}
#define STRING_FIELD(F) \
    {u## #F, u"String", [](const FormatSettings& s) { return str(s.F); }, \
     [](FormatSettings& s, const Value& v) { s.F = toStr(v); }}
#define INT_FIELD(F) \
    {u## #F, u"Integer", [](const FormatSettings& s) { return Value::integer(s.F); }, \
     [](FormatSettings& s, const Value& v) { s.F = static_cast<int>(toInt(v)); }}

const Field kFields[] = {
    CHAR_FIELD(DecimalSeparator), CHAR_FIELD(ThousandSeparator), CHAR_FIELD(DateSeparator),
    CHAR_FIELD(TimeSeparator), CHAR_FIELD(ListSeparator), STRING_FIELD(ShortDateFormat),
    STRING_FIELD(LongDateFormat), STRING_FIELD(ShortTimeFormat), STRING_FIELD(LongTimeFormat),
    STRING_FIELD(TimeAMString), STRING_FIELD(TimePMString), STRING_FIELD(CurrencyString),
    INT_FIELD(CurrencyFormat), INT_FIELD(NegCurrFormat), INT_FIELD(CurrencyDecimals),
    INT_FIELD(TwoDigitYearCenturyWindow),
};

#undef CHAR_FIELD
#undef STRING_FIELD
#undef INT_FIELD

// FormatSettings as an object: its members are the process-wide settings.
struct FormatSettingsObject {};
FormatSettingsObject formatSettingsObject;

} // namespace

void registerHostVariables(Engine& engine)
{
    engine.addVariable(
        u"RandSeed", u"Integer", [](CallContext& c) { return Value::integer(c.engine.randSeed()); },
        [](CallContext& c) {
            c.engine.setRandSeed(toInt(c.args[0]));
            return Value();
        });
    ClassInfo& settings = engine.addClass(u"TFormatSettings", u"TObject");
    for (const Field& f : kFields) {
        engine.addVariable(
            f.name, f.typeName, [get = f.get](CallContext&) { return get(rtl::formatSettings()); },
            [set = f.set](CallContext& c) {
                set(rtl::formatSettings(), c.args[0]);
                return Value();
            });
        settings.addProperty(
            f.name, f.typeName,
            [get = f.get](void*, const ClassInfo*, const std::u16string&) { return get(rtl::formatSettings()); },
            [set = f.set](void*, const ClassInfo*, const std::u16string&, const Value& v) {
                set(rtl::formatSettings(), v);
            });
    }
    // a function rather than a named object: the handle belongs in the table
    // of the engine that runs the script, not in this one's
    engine.addMethod(u"function FormatSettings: TFormatSettings", [&settings](CallContext& c) {
        HandleTable& handles = c.engine.handles();
        const uint32_t known = handles.find(&formatSettingsObject);
        return Value::object(known ? known : handles.add(&formatSettingsObject, &settings));
    });
}

} // namespace pascal
