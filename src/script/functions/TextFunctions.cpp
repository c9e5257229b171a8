// The script's text, number, date, encoding and cipher functions.
#include "script/functions/FunctionFamilies.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringFunctions.h"
#include "platform/rtl/Streams.h"
#include "script/lib/TextFunctions.h"
#include "util/RC5.h"
#include "util/uCurrencyToWords.h"

#include <cmath>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

std::u16string u16(const CallContext& c, int i)
{
    return pascal::toStr(c.args[i]);
}

char16_t character(const CallContext& c, int i)
{
    return pascal::toChar(c.args[i]);
}

using TextFunction = QString (*)(const QString&);

pascal::CallHandler textFunction(TextFunction f)
{
    return [f](CallContext& c) { return textValue(f(text(c, 0))); };
}

using StreamCipher = bool (*)(rtl::TStream&, std::u16string_view);

pascal::CallHandler streamCipher(StreamCipher f)
{
    return [f](CallContext& c) { return Value::boolean(f(libraryObject<rtl::TStream>(c, 0, u"TSTREAM"), u16(c, 1))); };
}

using FileCipher = bool (*)(std::u16string_view, std::u16string_view);

pascal::CallHandler fileCipher(FileCipher f)
{
    return [f](CallContext& c) { return Value::boolean(f(u16(c, 0), u16(c, 1))); };
}

using Words = std::u16string (*)(double, std::u16string_view, int, bool);

pascal::CallHandler amountInWords(Words f)
{
    return [f](CallContext& c) {
        return Value::str(f(real(c, 0), u16(c, 1), static_cast<int>(integer(c, 2)), flag(c, 3)));
    };
}

Value StrToCurrency(CallContext& c)
{
    const double amount = scriptlib::StrToCurrency(text(c, 0), QChar(character(c, 1)), QChar(character(c, 2)));
    return Value::currency(std::llround(amount * 10000));
}

Value WeekOfTheYear2(CallContext& c)
{
    int year = 0;
    const int week = rtl::WeekOfTheYear(real(c, 0), year);
    c.args[1] = Value::integer(year);
    return Value::integer(week);
}

// The project engine evaluates the expression, so it may use the script's
// routines and variables. The engine cannot compile an expression while the
// script runs, so a call from inside the script is evaluated by an engine of
// its own over the same registrations: the runtime's functions, constants and
// objects, without the script's own routines and variables.
Value Calculator(CallContext& c)
{
    const std::u16string expression = u16(c, 0);
    try {
        return c.engine.evaluate(expression);
    } catch (const pascal::RuntimeError& e) {
        if (std::string_view(e.what()).find("while the script runs") == std::string_view::npos)
            throw;
    }
    pascal::Engine scratch;
    scratch.setParent(&c.engine);
    scratch.lines() = u"begin end.";
    if (!scratch.compile())
        throw pascal::ScriptError(scratch.errorMsg());
    return scratch.evaluate(expression);
}

Value ObjectToInt(CallContext& c)
{
    const Value& v = c.args[0];
    return Value::integer(v.type == pascal::VT::Object ? v.i : v.isNullish() ? 0 : pascal::toInt(v));
}

} // namespace

FunctionTable textFunctions()
{
    return {
        {u"function StrToMD5 (s: string): string", textFunction(scriptlib::StrToMD5)},
        {u"function EncodeString(const Input: string): string", textFunction(scriptlib::EncodeString)},
        {u"function DecodeString(const Input: string): string", textFunction(scriptlib::DecodeString)},
        {u"function EncryptFileRC5(FileName: string; Key: string): boolean", fileCipher(util::EncryptFileRC5)},
        {u"function DecryptFileRC5(FileName: string; Key: string): boolean", fileCipher(util::DecryptFileRC5)},
        {u"function EncryptStreamRC5(Stream: TStream; Key: string): boolean", streamCipher(util::EncryptStreamRC5)},
        {u"function DecryptStreamRC5(Stream: TStream; Key: string): boolean", streamCipher(util::DecryptStreamRC5)},
        {u"function EncryptRC5(Text: string; Key: string): string",
         [](CallContext& c) { return Value::str(util::EncryptRC5(u16(c, 0), u16(c, 1))); }},
        {u"function DecryptRC5(Text: string; Key: string): string",
         [](CallContext& c) { return Value::str(util::DecryptRC5(u16(c, 0), u16(c, 1))); }},
        {u"function ToWords(value: real; currencyName: string = 'usd'; qDec: integer = 2; Fraction: boolean = false): "
         u"string",
         amountInWords(util::ToWords)},
        {u"function ToWordsRu(value: real; currencyName: string = 'rub'; qDec: integer = 2; Fraction: boolean = "
         u"false): string",
         amountInWords(util::ToWordsRu)},
        {u"function StrToCurrency(s: string; DecimalSeparator: Char = '.'; ThousandSeparator: Char = ','): Currency",
         StrToCurrency},
        {u"function DecimalSeparator: string",
         [](CallContext&) { return Value::str(std::u16string(1, rtl::formatSettings().DecimalSeparator)); }},
        {u"function RGB(r, g, b: Byte): TColor",
         [](CallContext& c) {
             return Value::integer(scriptlib::RGB(integer(c, 0) & 0xFF, integer(c, 1) & 0xFF, integer(c, 2) & 0xFF));
         }},
        {u"function Calculator(const Expression: string): variant", Calculator},
        {u"function ObjectToInt(Object: TObject): integer", ObjectToInt},
        {u"function WeekOfTheYear2 (const AValue: TDateTime; var AYear: Word): Word", WeekOfTheYear2},
    };
}

} // namespace zentra::functions
