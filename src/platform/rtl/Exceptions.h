#pragma once
// The exception classes of the runtime library. Each carries its Delphi class
// name and a UTF-16 message so the interpreter can raise the same-named
// exception in the script; what() gives the message in UTF-8.
#include <stdexcept>
#include <string>

#include "platform/rtl/Utf.h"

namespace rtl {

class Exception : public std::runtime_error {
public:
    Exception(std::u16string message, const char* className = "Exception")
        : std::runtime_error(toUtf8(message)), message_(std::move(message)), className_(className) {}
    const std::u16string& message() const { return message_; }
    // The Delphi class name, e.g. "EConvertError".
    const char* className() const { return className_; }

private:
    std::u16string message_;
    const char* className_;
};

#define ZENTRA_RTL_EXCEPTION(Name, Base)                                                           \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        explicit Name(std::u16string message, const char* className = #Name)                        \
            : Base(std::move(message), className) {}                                               \
    };

ZENTRA_RTL_EXCEPTION(EConvertError, Exception)
ZENTRA_RTL_EXCEPTION(EListError, Exception)
ZENTRA_RTL_EXCEPTION(EStringListError, Exception)
ZENTRA_RTL_EXCEPTION(EStreamError, Exception)
ZENTRA_RTL_EXCEPTION(EFOpenError, EStreamError)
ZENTRA_RTL_EXCEPTION(EFCreateError, EStreamError)
ZENTRA_RTL_EXCEPTION(EReadError, EStreamError)
ZENTRA_RTL_EXCEPTION(EWriteError, EStreamError)
ZENTRA_RTL_EXCEPTION(EIniFileException, Exception)

#undef ZENTRA_RTL_EXCEPTION

} // namespace rtl
