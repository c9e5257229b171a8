#pragma once
// The toolkit's abstract base classes (TCustomEdit, TCustomForm,
// TCustomListBox, ...). They have no instances of their own: each sits in
// the reflection chain between a concrete class and its ancestor, so scripts
// can declare a variable of that type and test `is TCustomEdit`.
//
// Such a class publishes the members that every concrete class of its family
// has (TCustomEdit: those TEdit and TMemo share, in TEdit's order); each
// forwards to the same-named member of the instance's own class, so a
// TCustomEdit variable holding a memo reads the memo's Text.
#include "platform/vcl/Reflection.h"

#include <vector>

namespace vcl {

// The table of the abstract class of that name (see CustomClasses.cpp for
// the list); its members are filled once every concrete class is built.
const ClassInfo& customClassInfo(QStringView name);
// Gives the abstract classes the members their families share among
// `classes` and registers them; called once when the standard classes are built.
void completeCustomClasses(const std::vector<const ClassInfo*>& classes);

} // namespace vcl
