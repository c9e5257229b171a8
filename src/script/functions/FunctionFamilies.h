#pragma once
// The families of script functions and the helpers their handlers share.
#include "script/functions/ScriptFunctions.h"

#include "platform/rtl/TObject.h"

#include <QString>

#include <memory>

namespace zentra::functions {

FunctionTable databaseFunctions(ScriptBridge& bridge);
FunctionTable fileFunctions();
FunctionTable pictureFunctions();
FunctionTable networkFunctions();
FunctionTable textFunctions();
FunctionTable systemFunctions(ScriptBridge& bridge);

// The classes the functions hand out or take.
void registerDataSetClasses(pascal::Engine& engine);
// TField and its typed descendants (TIntegerField, TStringField, ...).
void registerFieldClasses(pascal::Engine& engine);
// TClientDataSet with TFieldDefs and TFieldDef: a data set held in memory.
void registerClientDataSet(pascal::Engine& engine);
void registerRegExpClass(pascal::Engine& engine);
void registerRegistryClass(pascal::Engine& engine);
// TRegistryIniFile: the INI members over the key store TRegistry uses.
void registerRegistryIniFile(pascal::Engine& engine);
void registerConnectionClasses(pascal::Engine& engine);
// The report, its datasets and export filters, and the report's object classes.
void registerReportClasses(pascal::Engine& engine);
void registerSearchObjClass(pascal::Engine& engine);
void registerWordClass(pascal::Engine& engine);
// TGIFImage and LoadPicture, after the component model (frames come from its pictures).
void registerGifImageClass(pascal::Engine& engine);
void registerMailClasses(pascal::Engine& engine);
void registerSmsClasses(pascal::Engine& engine);
// After the component model is published: TComPort's byte and list members.
void registerComPortMembers(pascal::Engine& engine);

// Arguments as the declared types want them; a value that does not convert
// is a script error.
QString text(const pascal::CallContext& c, int i);
qint64 integer(const pascal::CallContext& c, int i);
double real(const pascal::CallContext& c, int i);
bool flag(const pascal::CallContext& c, int i);

pascal::Value textValue(const QString& s);
// A file or folder name argument as the file system knows it: "\\" between
// folders and any letter case accepted (rtl::findPathIgnoringCase).
QString filePath(const pascal::CallContext& c, int i);

// The library object (string list, stream) behind an object argument of
// class `upperClass` or a descendant; a script error for nil or another class.
void* objectArgument(const pascal::CallContext& c, int i, const char16_t* upperClass);

// The handle of an object the script reaches through another (an item of a
// list): the handle it already has, or a new one that keeps the object alive.
pascal::Value heldObject(pascal::Engine& engine, const std::shared_ptr<rtl::TObject>& object, const char16_t* upperClass);

// The library object a member is called on (the `instance` of a handler).
template <class T>
T& self(void* instance)
{
    auto* object = dynamic_cast<T*>(static_cast<rtl::TObject*>(instance));
    if (!object)
        throw pascal::ScriptError("Invalid class typecast", "EInvalidCast");
    return *object;
}

// A new script object of the constructor's class, owned by its handle.
template <class T>
pascal::Value newScriptObject(const pascal::CallContext& c, std::shared_ptr<T> object)
{
    void* instance = static_cast<rtl::TObject*>(object.get());
    return pascal::Value::object(c.engine.handles().add(instance, c.cls, std::shared_ptr<void>(object, instance)));
}

template <class T>
T& libraryObject(const pascal::CallContext& c, int i, const char16_t* upperClass)
{
    auto* object = dynamic_cast<T*>(static_cast<rtl::TObject*>(objectArgument(c, i, upperClass)));
    if (!object)
        throw pascal::ScriptError("Invalid class typecast", "EInvalidCast");
    return *object;
}

} // namespace zentra::functions
