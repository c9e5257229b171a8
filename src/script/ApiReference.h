#pragma once
// The script interface a project sees, read from the registrations of an
// engine prepared the way the project script's engine is (its forms aside):
// global functions, classes with their members, enumerations, sets,
// constants and global objects. Printed by "zentra --api".
#include <QString>

namespace zentra {

enum class ApiFormat { Markdown, Json };

// Needs a QApplication: the component model's global objects are widgets.
QString scriptApiReference(ApiFormat format);

} // namespace zentra
