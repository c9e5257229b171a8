// The TComPort members whose arguments the component model cannot carry:
// a byte array and a string list to fill.
#include "script/functions/FunctionFamilies.h"

#include "platform/rtl/Strings.h"
#include "script/ComPort.h"

namespace zentra::functions {

void registerComPortMembers(pascal::Engine& engine)
{
    auto* cls = const_cast<pascal::ClassInfo*>(engine.findClass(u"TCOMPORT"));
    if (!cls)
        return;
    cls->addMethod(u"function WriteBytes(arr: array of byte): Integer", [](pascal::CallContext& c) {
        QByteArray bytes;
        if (c.args[0].type == pascal::VT::Array)
            for (const pascal::Value& b : c.args[0].arr()->items)
                bytes.append(char(pascal::toInt(b)));
        auto* port = static_cast<TComPort*>(static_cast<vcl::TPersistent*>(c.instance));
        try {
            return pascal::Value::integer(port->WriteBytes(bytes));
        } catch (const EComPort& e) {
            throw pascal::ScriptError(e.what(), "EComPort");
        }
    });
    cls->addMethod(u"procedure GetComPorts(Ports: TStrings)", [](pascal::CallContext& c) {
        auto& ports = libraryObject<rtl::TStrings>(c, 0, u"TSTRINGS");
        ports.Clear();
        for (const QString& name : TComPort::GetComPorts())
            ports.Add(name.toStdU16String());
        return pascal::Value();
    });
}

} // namespace zentra::functions
