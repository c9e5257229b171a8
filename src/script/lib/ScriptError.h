#pragma once
// The error a library function raises to the script: the interpreter turns
// it into a run-time error of the script carrying the same message.
#include <QString>

#include "platform/rtl/Exceptions.h"

namespace scriptlib {

class ScriptError : public rtl::Exception {
public:
    explicit ScriptError(const QString& message) : rtl::Exception(message.toStdU16String()) {}
    QString text() const { return QString::fromStdU16String(message()); }
};

} // namespace scriptlib
