// The script's network and mail functions over the library's back ends.
#include "script/functions/FunctionFamilies.h"

#include "platform/rtl/Strings.h"
#include "script/lib/HttpFunctions.h"
#include "script/lib/NetworkInfo.h"
#include "script/lib/Ping.h"
#include "script/lib/SendMail.h"

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

QStringList linesOf(const rtl::TStrings& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << QString::fromStdU16String(list.Get(i));
    return lines;
}

void append(rtl::TStrings& list, const QStringList& lines)
{
    for (const QString& line : lines)
        list.Add(line.toStdU16String());
}

Value GetAdaptersInfo(CallContext& c)
{
    rtl::TStrings* lists[4];
    for (int i = 0; i < 4; ++i)
        lists[i] = &libraryObject<rtl::TStrings>(c, i, u"TSTRINGS");
    QStringList macs, names, descriptions, types;
    const bool ok = scriptlib::GetAdaptersInfo(macs, names, descriptions, types);
    append(*lists[0], macs);
    append(*lists[1], names);
    append(*lists[2], descriptions);
    append(*lists[3], types);
    return Value::boolean(ok);
}

Value PingEx(CallContext& c)
{
    // AvgMS stays as the script left it unless every request was made.
    const double before = c.args[2].isNullish() ? 0 : real(c, 2);
    double avg = before;
    const bool ok = scriptlib::PingEx(text(c, 0), static_cast<int>(integer(c, 1)), avg);
    if (avg != before)
        c.args[2] = Value::real(avg);
    return Value::boolean(ok);
}

Value SendMail(CallContext& c)
{
    return Value::boolean(scriptlib::SendMail(text(c, 0), text(c, 1), text(c, 2), static_cast<int>(integer(c, 3)),
                                              text(c, 4), text(c, 5), text(c, 6), text(c, 7), text(c, 8)));
}

} // namespace

FunctionTable networkFunctions()
{
    return {
        {u"function OpenURL(Url: string);",
         [](CallContext& c) { scriptlib::OpenURL(text(c, 0)); return Value::integer(0); }},
        {u"function HTTPGet(Url: string; EnableExeption: boolean = False): string",
         [](CallContext& c) { return textValue(scriptlib::HTTPGet(text(c, 0), flag(c, 1))); }},
        {u"function HTTPGetFile(Url: string; SaveToFile: string; EnableExeption: boolean = False): boolean",
         [](CallContext& c) { return Value::boolean(scriptlib::HTTPGetFile(text(c, 0), text(c, 1), flag(c, 2))); }},
        {u"function HTTPPost(Url: string; ASource: TStrings): string",
         [](CallContext& c) {
             return textValue(scriptlib::HTTPPost(text(c, 0), linesOf(libraryObject<rtl::TStrings>(c, 1, u"TSTRINGS"))));
         }},
        {u"function HTTPEncode(const AStr: string): string",
         [](CallContext& c) { return textValue(scriptlib::HTTPEncode(text(c, 0))); }},
        {u"function SendMail(Host, Username, Password: string; Port: integer; FromAddress, Recipient, Subject, Msg: "
         u"string; FileName: string=''): boolean",
         SendMail},
        {u"function Ping(Host: string; RaiseException: boolean = false; Timeout: integer = 1000): boolean",
         [](CallContext& c) {
             return Value::boolean(scriptlib::Ping(text(c, 0), flag(c, 1), static_cast<int>(integer(c, 2))));
         }},
        {u"function PingEx(Host: string; Times: integer; var AvgMS: Double): boolean", PingEx},
        {u"function GetIPAddress: string", [](CallContext&) { return textValue(scriptlib::GetIPAddress()); }},
        {u"function GetAdaptersInfo(var slMac: TStringList; var slFriendlyName: TStringList; var slDescription: "
         u"TStringList; var slType: TStringList): boolean",
         GetAdaptersInfo},
        {u"function GetFirstMacAddress: string", [](CallContext&) { return textValue(scriptlib::GetFirstMacAddress()); }},
    };
}

} // namespace zentra::functions
