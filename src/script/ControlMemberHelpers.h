#pragma once
// Shared by the files that add members to the control classes scripts see.
#include "platform/pascal/Engine.h"

#include <QObject>
#include <string>

namespace zentra {

// A registered class, found by name, to add members to.
inline pascal::ClassInfo* scriptClass(pascal::Engine& engine, const char16_t* name)
{
    return const_cast<pascal::ClassInfo*>(engine.findClass(pascal::upper(name)));
}

// The control a member was called on; the bridge hands over QObjects only.
template <class T>
T& self(void* instance)
{
    T* object = qobject_cast<T*>(static_cast<QObject*>(instance));
    if (!object)
        throw pascal::ScriptError("The object is not a " + std::string(T::staticMetaObject.className()));
    return *object;
}

} // namespace zentra
